#pragma once

#include "accounts/system_gestion_compte.h"
#include "games/common/qr_record.h"

#include <QJsonArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class App;
namespace engine {
class Clip;
}

namespace results {

// A finished solo game as its results screen records it, made by the game
// from its own fields and its pure rules; the pipeline takes it as it is.
struct SoloResult {
    QString mode;            // the game's mode, as its ScoreGame says
    int gameNumber = 0;      // element 0 of the mode's badge list
    double score = 0;        // this game's score
    double bestBefore = 0;   // the best score before this game
    QJsonArray badgesBefore; // the badge list before this game
    QJsonArray row;          // this game's history row
    QList<int> badgesWon;    // by the game's rules, in the order announced
    qr::Record record;       // the settings, level and score the QR code holds
};

} // namespace results

// What every solo results panel does the same way: the QR code, the record
// written to the store, the best-score mark, the new badges and the two
// buttons. One for the App: app.shared<SoloResults>().
class SoloResults : public QObject {
    Q_OBJECT
  public:
    explicit SoloResults(App& app);
    ~SoloResults() override;

    // The pupil's record of a mode before a game: the badge list (nine zeros
    // for a guest), the history with its first row (`historyColumns` zeros
    // put back if it was lost; empty for a guest) and the best score.
    struct Record {
        QJsonArray badges, scores;
        ScoreAndDate best{0, 0};
    };
    Record readRecord(const QString& mode, int historyColumns) const;

    // On a results panel already filled in (holding clipQrCode, highscore and
    // infoBadge): the QR code, then for a pupil the history row and badges in
    // one store write; the new best score and the badges are announced only
    // once the store holds them. Returns whether the game was recorded.
    bool publish(engine::Clip* panel, const results::SoloResult& result);

    // The panel's btGoBackMenu and btPlayAgain: the first press on either
    // detaches both, then runs its callback.
    void attachButtons(engine::Clip* panel, std::function<void()> goBack, std::function<void()> playAgain);
    void detachButtons();

    // The new-badge announcement on a solo results panel: the text of its
    // `infoBadge`, a notification, and the pictures of `nouveaux` (badge
    // numbers 1 to 8, in the order won) popping in one after the other, with
    // the labels of `mode`'s badges.
    void afficheNouveauxBadges(engine::Clip* panel, const QList<int>& nouveaux, const QString& mode = {});

  private:
    App& app_;
    QMetaObject::Connection goBack_, playAgain_;
};
