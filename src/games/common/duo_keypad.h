#pragma once

#include "engine/tweens.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class App;
namespace engine {
class Clip;
class TextField;
} // namespace engine

// The rules of the two players' keypads, as plain functions.
namespace duo {

// The answer field: "?" until a digit is typed, then one to three digits.
inline const QString kEmptyAnswer = QStringLiteral("?");
inline constexpr int kMaxAnswerDigits = 3;
// The field after typing `digit`, or nothing when a fourth digit is refused.
std::optional<QString> typeDigit(const QString& rep, int digit);
// The field after the delete key, or nothing when "?" is shown.
std::optional<QString> deleteDigit(const QString& rep);

// The keypad as drawn, in its own units: laid on its long side along a
// player's edge, it is 0.85 H long on the screen.
inline constexpr double kClavierWidth = 653, kClavierHeight = 182;
inline constexpr double kWidthOfH = 0.85;
inline constexpr double kHiddenGap = 25;      // pixels beyond the edge when hidden
inline constexpr double kShownMargin = 0.012; // of W, from the edge when shown

// Where a keypad lies on a W x H screen. `k` is the width a turned keypad
// takes on the screen (its own height once scaled); places are centres.
struct KeypadPlaces {
    double scale = 1;
    double k = 0;
    double hiddenX1 = 0, hiddenX2 = 0;
    double shownX1 = 0, shownX2 = 0;
};
KeypadPlaces keypadPlaces(double W, double H);
// Player 1 reads from the left edge (+90 degrees), player 2 from the right (-90).
double rotationFor(int player);

} // namespace duo

namespace assets {
// The keypad Clavier: digit keys t0 to t9 (val, fond), tDelete (fond) and
// btValider, drawn kClavierWidth x kClavierHeight around its centre.
engine::Clip* makeClavier();
} // namespace assets

// The two keypads of the games for two players: player 1's along the left
// edge and player 2's along the right, each turned to face its player, both
// answering taps of several fingers at once. The game tells them where the
// answer is typed and how to lay it out again; the validate key is bound by
// the game, question by question.
class DuoKeypads : public QObject {
    Q_OBJECT
  public:
    static constexpr double kSlideSeconds = 0.3;

    struct Hooks {
        // The answer field of player p (null when his zone is gone).
        std::function<engine::TextField*(int p)> answerField;
        // Called after a key changed player p's answer.
        std::function<void(int p)> relayout;
    };

    DuoKeypads(App& app, Hooks hooks);
    ~DuoKeypads() override;

    // The plain layouts and no keypad altered (a game screen's entry).
    void reset();

    void setClaviers();
    void initClavierDuo();
    void activeClavierDuo(int p);
    void desactiveClavierDuo(int p);
    void appuieToucheDuo(int p, int digit);
    void appuieBackDuo(int p);
    void supprimeListenerClavierDuo();
    // Rebuild player p's keypad in view, its digits in random order; its
    // validate key runs `valider`. The answer typed so far stays.
    void shuffleClavier(int p, const std::function<void()>& valider);
    // Rebuild player p's keypad in view in plain order, validate key unbound.
    void restoreClavier(int p);
    void redrawClaviers(int p);

    // Whether player p's keys take taps (on while a question waits for him).
    void setEnabled(int p, bool on);
    bool enabled(int p) const;
    // The validate key: bound question by question, released at once when
    // it acts so that a double tap validates once.
    void bindValider(int p, const std::function<void()>& handler);
    void releaseValider(int p);
    bool validerBound(int p) const;

    engine::Clip* clavier(int p) const;
    // Takes player p's keypad off the screen (its handlers go with it).
    void removeClavier(int p);
    void removeAll();

    const duo::KeypadPlaces& places() const { return places_; }

    // The digit each key t0 to t9 carries, and whether a bonus altered the keypad.
    QList<int> arrayTouche1, arrayTouche2;
    bool clavier1IsShuffle = false, clavier2IsShuffle = false;
    QList<int>& arrayTouche(int p) { return p == 1 ? arrayTouche1 : arrayTouche2; }
    bool& isShuffle(int p) { return p == 1 ? clavier1IsShuffle : clavier2IsShuffle; }

  private:
    struct Pad {
        QPointer<engine::Clip> clip;
        QList<QMetaObject::Connection> keyLinks;
        QMetaObject::Connection validerLink;
        bool enabled = false;
    };
    Pad& pad(int p) { return pads_[p == 1 ? 0 : 1]; }
    const Pad& pad(int p) const { return pads_[p == 1 ? 0 : 1]; }
    engine::Clip* create(int p, double x, double alpha);
    void bindKeys(int p);
    void releaseKeys(int p);
    void place();

    App& app_;
    Hooks hooks_;
    duo::KeypadPlaces places_;
    std::array<Pad, 2> pads_;
};
