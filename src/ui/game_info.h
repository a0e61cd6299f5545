#pragma once

#include <QColor>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Clip;
}

// What each field of a results record holds. A game lists the fields of its
// record in order; the writer and the reader both walk that list.
enum class RecordField {
    Marker,
    Mode,
    Nom,
    Prenom,
    Date,
    NbQuestions, // 10, 20, 30 or 40
    Delai,       // seconds a question: 5 to 25 by 5 (25, no time limit)
    Tables,      // 2 to 13, ascending, joined by ","
    Kind,        // calculation kind 1, 2 or 3
    Note,        // "07 / 10": right answers on two digits, " / ", the questions
    Score,       // a number as qr::numberText writes it
    Level,       // 1 or 2
    DelaiShown,  // "8 s"
    NbDominos,   // 10, 14 or 18
    NbEssais,    // tries, from 1
};
// A record's fields by what they hold, as the record's text gives them.
using RecordValues = QHash<RecordField, QString>;

// How a game's results record is written, read back and shown to the teacher.
struct RecordLayout {
    // Every field of the line in order, the marker and the mode first.
    QList<RecordField> fields;
    // The game's name in the class table and its exports ("Tables").
    QString name;
    // What sets one result apart ("Tables 07 / 10"), its grade in the class
    // table ("07 / 10") and the second line of the pupil's page.
    std::function<QString(const RecordValues&)> title, grade, detail;
    // A rule across fields that each field's own check cannot see (a grade out
    // of another number of questions): the field found wrong, if any.
    std::function<std::optional<RecordField>(const RecordValues&)> wrongField;
};

// The records' layouts of every game described so far, by mode; nullptr for a
// mode no game has. A layout given again for its mode replaces the old one.
void registerRecordLayout(int mode, const RecordLayout& layout);
const RecordLayout* recordLayout(int mode);
QList<int> recordModes();

// One column of a game's table on My scores: its width (of 860 units) and heading.
struct ScoreColumn {
    double width;
    QString heading;
};

// What the pupil's pages, the store and the results record need of a solo
// game that keeps scores.
struct ScoreGame {
    // The store's keys are scores<mode> and badges<mode>; the badge labels and
    // goals are registered under it too.
    QString mode;
    // The game's number in its results record and element 0 of its badge list.
    int number = 0;
    // Columns of a history row (the first row is that many zeros), and which holds the score.
    int historyColumns = 0;
    int scoreColumn = 0;
    // The title on My scores and My badges, and the colour they give the game.
    QString title;
    QColor colour;
    // The chart's colours on My scores: the pair under its line, the line and its
    // dots; an invalid one keeps the chart's own.
    struct Chart {
        QColor low, high, line, dot;
    } chart;
    // The names of its badges on My badges (<name>1 to <name>8), the labels of its
    // score badges 1 to 4 ("20 000 points"), what wins each of the eight ("Fais
    // 20 000 points") and a note shared by its score badges (may be empty).
    struct Badges {
        QString name;
        QStringList labels, goals;
        QString goalsNote;
    } badges;
    // My scores' table: the columns (the game's number first), a row's cells
    // after the number, and the line that describes a game of the chart.
    std::vector<ScoreColumn> columns;
    std::function<QStringList(const QJsonValue& row)> cells;
    std::function<QString(const QJsonValue& row)> infoLine;
    RecordLayout record;
};

// What the screens around a game show of it, handed to the App with the game
// itself: the menu draws its card from it, the pupil's pages, the store and
// the results record read the rest, so that a new game needs no line in their code.
struct GameInfo {
    // The menu's card: which column it joins, its two lines and the colour of its dot.
    bool duo = false;
    QString title, subtitle;
    QColor colour;
    // The card's picture on a square of assets::kGamePictureSize units centred
    // on its origin: the line drawing, which the menu tints, and the coloured
    // fills under it, added on `frame`.
    std::function<QPainterPath()> outline;
    std::function<void(engine::Clip* c, int frame)> fills;
    // A solo game that keeps the pupil's scores and badges.
    std::optional<ScoreGame> scores;
};

// Hands a game's results record layout to the records' reader and its score
// badges' labels and goals to the badge pictures: what the App does as the
// game registers, and what a program without an App does for itself.
void describeScoreGame(const ScoreGame& game);
