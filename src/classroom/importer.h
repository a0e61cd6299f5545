#pragma once

#include "classroom/class_store.h"

#include <QList>
#include <QString>
#include <QStringList>

class QImage;

namespace classroom {

// What became of one line offered to the class.
struct Outcome {
    enum class Kind { Taken, AlreadyThere, Refused, NotStored } kind = Kind::Refused;
    QString line; // as read
    QString text; // for a record: "DURAND Léa — Tables 07 / 10 — 830 points"; else the reason
    bool isNew() const { return kind == Kind::Taken; }
};

// A line read from a code, a picture or a paste: checked, then kept once.
Outcome offer(ClassStore& store, const QString& line);
// Every non-empty line of a paste or a text file.
QList<Outcome> offerText(ClassStore& store, const QString& text);
// Every code of a picture.
QList<Outcome> offerImage(ClassStore& store, const QImage& image);

// A file for the class: a picture (PNG, JPEG, ... by its content) or a text file.
struct FileReading {
    bool readable = false;
    QString error; // why the file could not be read
    bool picture = false;
    QList<Outcome> outcomes;
};
FileReading offerFile(ClassStore& store, const QString& path);

// A line of text safe to print or show: control characters replaced, cut to `max` characters.
QString printable(const QString& s, int max = 80);
// One printed line of the importer for `o`.
QString outcomeText(const Outcome& o);

// `kalkora --importer FICHIER...`: adds what the files hold to the class of the database
// `databaseFile`, prints one line a record; 0 when every file was read and every record
// taken was stored, 1 otherwise, 2 without a file.
int runImporter(const QStringList& files, const QString& databaseFile);
// The same for the files that follow "--importer" on the command line of `argv`, on the
// game's own database (its data folder, as the game finds it); runs before any window exists.
int importerMain(int argc, char** argv);

} // namespace classroom
