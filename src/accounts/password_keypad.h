#pragma once

#include "engine/clip.h"
#include "engine/clock.h"
#include "engine/text_field.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class App;

// The password keypad of the login window and of the password window of the
// account page: ten digits, back and OK. The digits typed live only here, in
// memory: the field shows one "*" per digit, and they are wiped as soon as
// they are no longer needed. The owner attaches its own confirmation to
// presses of `toucheOK`; Enter on a physical keyboard presses it too.
class PasswordKeypad : public QObject {
    Q_OBJECT
  public:
    // The digit a physical key stands for, or -1; the top row of a French
    // keyboard gives its digits without Shift.
    static int digitOfKey(int key, const QString& text);

    explicit PasswordKeypad(App& app);
    ~PasswordKeypad() override;

    // Attaches the digit and back handlers of `clavier` (labels its digit keys)
    // and the physical keyboard; `mdp` is the field that shows the "*".
    void initClavierMDP(engine::Clip* clavier, engine::TextField* mdp);
    // Releases what initClavierMDP attached and wipes the digits.
    void deleteListenersClavierMDP(engine::Clip* clavier);

    // Handlers of a digit key (`touche` is the key "t0" to "t9") and of the back key.
    void appuieTouche(engine::Clip* touche);
    void appuieBack();

    // The keys, OK included, take presses only while enabled and no wait runs; so does the
    // keyboard.
    void setKeysEnabled(bool on);
    bool keysEnabled() const { return keysEnabled_; }

    // Covers the keys for `seconds` of clock time with the seconds left ("attente", its
    // "secondes"): nothing typed is heard until the wait ends. A new wait replaces the old.
    void startWait(double seconds);
    void stopWait();
    bool waiting() const { return waitEnd_ != 0; }

    const QString& typedPassword() const { return password; }
    void clearPassword();
    // Starts the code over: wipes the digits, shows `shown` in the field
    // (the placeholder, or nothing) and gives OK back its own colour.
    void resetField(const QString& shown);
    // Whether the field holds an acceptable number of digits (4 to 8).
    bool readyToConfirm() const;

    static constexpr int kMinDigits = 4;
    static constexpr int kMaxDigits = 8;

  private:
    void onKey(int key, const QString& text);
    void flash(engine::Clip* touche, const QColor& fond, bool label);
    void tintOk(bool ready);
    void applyKeysEnabled();
    void showSecondsLeft();
    QString fieldText() const;

    App& app_;
    QPointer<engine::Clip> clavier_;
    QPointer<engine::TextField> mdp_;
    QString password;
    bool keysEnabled_ = false;
    bool ownerEnabled_ = false; // what the window asked for, whatever the wait
    QPointer<engine::Clip> cover_;
    double waitUntil_ = 0;
    engine::Clock::Id waitEnd_ = 0, waitTick_ = 0;
    std::vector<QMetaObject::Connection> connections_;
};
