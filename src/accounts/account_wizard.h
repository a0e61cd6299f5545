#pragma once

#include "engine/clock.h"

#include "accounts/account_wizard_rules.h"
#include "accounts/avatar_grid.h"
#include "engine/clip.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class App;

namespace engine {
class TextField;
}

// The account creation wizard: a window of five steps (names, password,
// picture, summary, created) over the main menu.
class AccountWizard : public QObject {
    Q_OBJECT
  public:
    explicit AccountWizard(App& app);
    ~AccountWizard() override;

    // The characters the three name fields take, as a character class body.
    static const QString kNameCharacters;
    // The step-1 message for texts as typed; "" when all pass.
    static QString checkEtape1(const QString& nom, const QString& prenom, const QString& classe) {
        return account_wizard::checkEtape1(nom, prenom, classe);
    }

    // Press on the guest's create button.
    void createAccount();
    // Opens the window in state 1 (also from the side panel and the login window).
    void afficheCreateAccount();

    // State 1: checks the names, then moves on to the password.
    void checkEtape1();
    // Prepare states 3, 4 and 5.
    void chooseImageAccount();
    void confirmeCreation();
    void finishCreateAccount();
    // State 4: stores the account and moves on to state 5.
    void addUser();

    // The step-2 keypad and its handlers.
    void initClavierMDP2(engine::Clip* clavier, engine::TextField* field);
    void deleteListenersClavierMDP2(engine::Clip* clavier, engine::TextField* field);
    void appuieTouche2(const engine::PointerEvent& e);
    void appuieBack2(const engine::PointerEvent& e);
    // Click on OK: 4 to 8 digits move on to the picture.
    void valideMDP2();

    // State 5.
    void setAccountDefaut();
    void finishAndUseAccount();
    void closeWindowAccountEnd();
    // States 1 to 4.
    void closeWindowAccount();
    void closeAccountOpenLogin();

    // The window while it is open (or closing); null otherwise.
    QPointer<engine::Clip> windowAccount;
    // The picture grid of the window's picture page.
    const AvatarGrid& grille() const { return grille_; }
    // The names in account-key form, the picture, and the three texts as typed
    // followed by the picture number, for the summary (the password is not copied there).
    QString accountNom, accountPrenom, accountClasse;
    static constexpr double kStepOpenSeconds = 0.3;
    int accountImage = 1;
    QVariantList arrayAccount;
    // Whether the step-5 switch is on "yes".
    bool accountDefaut() const { return defaultOn_; }
    // Whether digits of a password are still held (they are wiped once stored or
    // when the window closes).
    bool holdsPassword() const { return !accountPassword.isEmpty() || !entry_.digits().isEmpty(); }

  private:
    engine::Clip* part(const QString& path) const;
    // A part every wizard window has: a missing one is reported like engine::need.
    engine::Clip* required(const QString& path) const;
    void attach(std::vector<QMetaObject::Connection>& list, engine::Clip* node,
                void (engine::Clip::*signal)(const engine::PointerEvent&), std::function<void()> handler);
    static void release(std::vector<QMetaObject::Connection>& list);
    void releaseAll();
    void typeDigit(engine::Clip* key, QChar digit);
    void pressBack(engine::Clip* key);
    void onKey(int key, const QString& text);
    void lightKey(engine::Clip* key, const QColor& colour, bool label);
    void tintOk(const QColor& colour);
    void showImage(int n);
    void attachEtape3();
    void focusField(const QString& name);
    // Fades the shade out and shrinks the window, then removes both and runs `then`.
    void closeWindow(std::function<void()> then = {});
    void forgetSecrets();
    // Runs `attachButtons` once step `frame` has been on screen for
    // kStepOpenSeconds, so that the second tap of a double tap that moved the
    // wizard on falls on nothing.
    void openStep(int frame, std::function<void()> attachButtons);

    App& app_;
    AvatarGrid grille_;
    engine::Clock::Id stepOpening_ = 0;
    // The names typed before the pupil went to the login window instead: they
    // are there again when he comes back to create his account.
    QStringList keptNames_;
    QPointer<engine::Clip> cache_;
    QPointer<engine::Clip> clavier_;
    QPointer<engine::TextField> pass1_;
    account_wizard::PasswordEntry entry_;
    QString accountPassword;
    bool defaultOn_ = false;
    bool closing_ = false;

    // Handlers by the step that attaches them, so each release is the matching disconnect.
    std::vector<QMetaObject::Connection> windowButtons_; // btAnnuler, btLogin
    std::vector<QMetaObject::Connection> etape1_;        // btContinuer, Enter in the fields
    std::vector<QMetaObject::Connection> clavierMDP2_;   // digit and back keys, physical keyboard
    std::vector<QMetaObject::Connection> okMDP2_;        // toucheOK
    std::vector<QMetaObject::Connection> etape3_;        // btContinuer (the grid keeps its own)
    std::vector<QMetaObject::Connection> etape4_;        // btCreateAccount
    std::vector<QMetaObject::Connection> etape5_;        // btFermer, btUseAccount, btDefaut
};
