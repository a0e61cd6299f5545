#pragma once

#include "accounts/system_gestion_compte.h"
#include "engine/clock.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class App;
struct ScoreGame;
namespace engine {
class Clip;
class LineChart;
} // namespace engine

// What the pages show of the stored rows, as plain functions of the values.
namespace mypages {

// A stored cell as shown: texts as they are, whole numbers without a decimal
// point; anything else (a list, null, a missing column) as "".
QString cellText(const QJsonValue& v);
// A stored number; a numeric text reads as its number, anything else as 0.
double cellNumber(const QJsonValue& v);
// Column `i` of a history row; a row that is not a list has empty columns.
QJsonValue column(const QJsonValue& row, int i);

// A table list as stored: a list of tables joined with "," ("2,3,7"), or a text as it is.
QString tablesText(const QJsonValue& tables);
// A table list as a row shows it, in a column too narrow for twelve numbers:
// three or more tables in a row, each one more than the last, read "2 à 13"
// ("2 à 5,7,9"). A text that is not a list of whole numbers stays as it is.
QString tablesShort(const QJsonValue& tables);
// A delay a question as a table shows it: "N s" below 25, else "Illimité".
QString delaiTableText(const QJsonValue& delai);
// The calculation kind in words: "Directs", "À trous", "Directs / À trous".
QString typeCalculText(const QJsonValue& kind);
inline const QString kInfoInvite =
    QStringLiteral("Toucher le graphique pour obtenir des infos sur l'exercice correspondant");

// Badge p (1 to 8) of a badge list: won when its element is there and not 0.
bool badgeWon(const QJsonArray& badges, int p);

} // namespace mypages

// The pupil's own pages: my scores and my badges. Both replace the main menu
// and rebuild it when the pupil quits them.
class MyPages : public QObject {
    Q_OBJECT
  public:
    explicit MyPages(App& app);
    ~MyPages() override;

    // --- My scores: game k is the k-th of the App's games that keep scores.
    void afficheMesScores();
    void chargeMesScores();
    void goEx(int game);
    void fermeScores();
    void exitMesScores();

    // --- My badges
    void afficheMesBadges();
    void chargeMesBadges();
    void recupereInfosBadges();
    void fermeBadges();
    void exitMesBadges();

    // The My account page's entry, called by both pages' account tab once they
    // have removed themselves; until it is set the tab does nothing.
    void setChargeMonCompte(std::function<void()> fn) { chargeMonCompte_ = std::move(fn); }

    // Pages and state while they are shown.
    QPointer<engine::Clip> mesScores, mesBadges;
    QPointer<engine::LineChart> chart;
    // What the pages read of a game's record, by its mode: the history, the
    // best and worst scores (My scores) and the badges (My badges).
    struct GameRecord {
        QJsonArray scores, badges;
        ScoreAndDate best, worst;
    };
    std::map<QString, GameRecord> records;
    GameRecord record(const QString& mode) const;
    // The game whose detail is shown (1 onwards), 0 on the overview.
    int chartEncours = 0;
    // Whether the scroller (the table's, or the badges') is ours to remove.
    bool scrollList = false;
    // Whether the info line is being refreshed on every tick.
    bool infoRunning() const { return infoTick_ != 0; }

  private:
    void placePage(engine::Clip* page);
    void afficheScoresEx(int game);
    void afficheInfo(int game);
    void stopInfo();
    void releaseScores();
    void releaseBadges();
    void removeScroller();
    void rebuildMenu();

    App& app_;
    std::vector<const ScoreGame*> scoreGames_;
    std::function<void()> chargeMonCompte_;
    engine::Clock::Id infoTick_ = 0;
    std::vector<QMetaObject::Connection> scoresConnections_, exConnections_, badgesConnections_;
    QMetaObject::Connection retourConnection_;
};
