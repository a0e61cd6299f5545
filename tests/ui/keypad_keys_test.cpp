// Every keypad a pupil types on has keys of one design, big enough for a
// child's finger on a small screen: the same erase key with its sign and its
// word, and a validate key.
#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "shell/side_panel.h"

#include <QUrl>

#include <functional>

using engine::Clip;

namespace {

// The keypad's path starts from the stage, while the erase and validate names start from the
// keypad. An empty validate name skips the check of that key.
struct Pad {
    const char* name;
    QString path;  // the keypad
    QString erase; // its erase key
    QString validate;
    bool pupil; // logged in, or a guest
    // Called once the game has started. The results of its clicks are not checked, so a step that
    // fails shows up later as a keypad that is not found.
    std::function<void(Harness&)> open;
};

// The default of 1.5 seconds is 90 ticks of virtual time, so it does not slow the run by that
// long.
void wait(Harness& h, double s = 1.5) {
    h.advance(s);
}

// Built once and shared by all sizes. The functions capture nothing and act only on the harness
// they are given, so no state passes from one game to the next.
const std::vector<Pad>& pads() {
    static const std::vector<Pad> all = {
        {"quiz", "exoTables.clavier", "tDelete", "btValider", true,
         [](Harness& h) {
             h.click("menu.bt01"), wait(h);
             h.click("option1.coche7"), h.click("option1.switchNbQuestions.bt01"), wait(h, 0.2);
             h.click("option1.btDemarrer");
         }},
        {"login", "windowLogin.clavier", "toucheBack", "toucheOK", false,
         [](Harness& h) {
             h.click("profil.bt01"), wait(h);
             h.click("windowLogin.cible.compte_0");
         }},
        {"wizard", "windowAccount.clavier", "toucheBack", "toucheOK", false,
         [](Harness& h) {
             h.click("profil.bt02"), wait(h);
             h.type("windowAccount.account_nom", "petit");
             h.type("windowAccount.account_prenom", "noé");
             h.type("windowAccount.account_classe", "ce1");
             h.click("windowAccount.btContinuer");
         }},
        {"my account", "fenPassword.clavier", "toucheBack", "", true,
         [](Harness& h) {
             h.click("btMenu"), wait(h), h.click("panneauL.menuLateral1.btCompte3"), wait(h);
             h.click("MonCompte.btSuppression"), wait(h), h.click("fenConfirm.btContinuer");
         }},
        {"duel", "clavier1", "tDelete", "btValider", true,
         [](Harness& h) {
             h.click("menu.bt04"), wait(h);
             h.click("option1.coche6"), h.click("option1.coche7"), wait(h, 0.2);
             h.click("option1.btDemarrer"), wait(h, 0.3);
             // The longest wait, 330 ticks, because the keypad is looked for only after the duel
             // has got under way.
             h.click("players.btGo"), wait(h, 5.5);
         }},
    };
    return all;
}

// The smaller side decides, so a wide but flat key cannot pass: 120 by 60 counts as 60 and misses
// the 74 asked for.
double shortSide(const Clip* c) {
    const QRectF r = c->stageBounds();
    return std::min(r.width(), r.height());
}

TEST(KeypadKeys, EveryKeypadHasFingerSizedKeysOfOneDesignAtEverySize) {
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        for (const Pad& pad : pads()) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3")
                             .arg(pad.name)
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
            // Each pair of size and keypad gets a new game with its own temporary folder, 3 x 5 =
            // 15 in all, so accounts do not carry over.
            Harness h({.size = size});
            auto& sgc = h.app().sgc();
            sgc.addUser("durand", "léa", "cm1", 5, "1234");
            // The account exists in both cases, but only these keypads open with it as the default
            // user. It is looked up as "DURAND", "Léa", "CM1", not in the lower case passed to
            // addUser().
            if (pad.pupil) {
                sgc.deleteDefaultUser();
                sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
            }
            // Answers true without opening anything, so a link reached through the side panel
            // starts no browser during the test.
            h.app().sidePanel().ouvreLien = [](const QUrl&) { return true; };
            h.start();
            wait(h);
            pad.open(h);
            wait(h);
            Clip* keypad = h.find(pad.path);
            ASSERT_TRUE(keypad);
            for (int d = 0; d <= 9; ++d) {
                // Measures the key's "fond" child, not the whole key, whose bounds could take in
                // other parts.
                Clip* face = keypad->child(QStringLiteral("t%1.fond").arg(d));
                ASSERT_TRUE(face) << d;
                EXPECT_GE(shortSide(face), 74) << "key " << d;
            }
            Clip* erase = keypad->child(pad.erase);
            ASSERT_TRUE(erase);
            EXPECT_GE(shortSide(erase->child("fond")), 74);
            EXPECT_TRUE(erase->child("icone"));
            auto* word = erase->childAs<engine::TextField>("label");
            ASSERT_TRUE(word);
            EXPECT_EQ(word->text(), "Effacer");
            if (!pad.validate.isEmpty()) {
                Clip* ok = keypad->child(pad.validate);
                ASSERT_TRUE(ok);
                EXPECT_GE(shortSide(ok->child("fond")), 74);
            }
        }
    }
}

} // namespace
