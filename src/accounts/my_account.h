#pragma once

#include "accounts/avatar_grid.h"
#include "accounts/password_keypad.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class App;
namespace engine {
class Clip;
}

// The My account page: the pupil's names and picture, the default account
// switch, and the password, picture and deletion windows. It replaces the
// main menu and rebuilds it when the pupil quits it.
class MyAccount : public QObject {
    Q_OBJECT
  public:
    explicit MyAccount(App& app);
    ~MyAccount() override;

    void afficheMonCompte();
    void chargeMonCompte();

    void appliqueDefaut();
    void supprimeDefaut();

    void suppresionCompte();
    void modificationPassword();
    void modificationImage();

    void fermeCompte();
    void exitMonCompte();

    // The page and its window while they are shown (at most one window at a time).
    QPointer<engine::Clip> monCompte, fenConfirm, fenPassword, fenImage;

    // The picture chosen in the picture window, 1 to 48.
    int imageShown() const { return imageShown_; }
    const AvatarGrid& grille() const { return grille_; }
    // The keypad of the password window; its digits live in memory only.
    const PasswordKeypad& keypad() const { return keypad_; }

  private:
    void showDefaultButton(bool isDefault);
    bool windowOpen() const;
    // Opens `w` over a new shade, `heightShare` of the screen height tall;
    // `ready` runs once it is fully open.
    void openWindow(engine::Clip* w, double heightShare, std::function<void()> ready);
    // Shrinks the open window away, then removes it and its shade and runs `after`.
    void closeWindow(std::function<void()> after = {});
    void releaseWindow();
    void releasePage();
    // What the password window asks for: the account's code before a new one is typed, the new
    // code, or the account's code before the account is erased.
    enum class CodeStep { Current, New, Delete };
    void openCodeWindow(CodeStep step);
    void showCodeStep(CodeStep step);
    void markAsErasure(engine::Clip* bt);
    void showCodeError(const QString& message);
    void validationPassword();
    void validationCode();
    void validationImage();
    void supprimeCompte();

    App& app_;
    PasswordKeypad keypad_;
    AvatarGrid grille_;
    QPointer<engine::Clip> window_; // whichever of the three windows is open
    bool closing_ = false;
    CodeStep codeStep_ = CodeStep::Current;
    int imageShown_ = 1;
    QMetaObject::Connection defaultConnection_;
    std::vector<QMetaObject::Connection> pageConnections_, windowConnections_;
};
