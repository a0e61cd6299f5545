#include "support/fixture_gtest.h"

#include "games/target_number/target_number.h"
#include "games/target_number/target_number_rules.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/side_panel.h"

using engine::Clip;

namespace {

// A double tap whose first tap changes what the screen shows: the second tap,
// 0.1 or 0.2 s later, lands on whatever now lies at that place and must choose
// nothing there.
class DoubleTapTest : public GameTest {
  protected:
    void startPupil(QSize size) {
        make({.size = size, .seed = 3});
        auto& sgc = h->app().sgc();
        sgc.addUser("martin", "zoé", "ce2", 3, "1234");
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName("MARTIN", "Zoé", "CE2");
        h->start();
        h->advance(0.5);
    }
    bool shown(const QString& path) const {
        Clip* c = h->find(path);
        return c && c->visibleOnStage();
    }
    // The Target number results, reached by clearing the grid down to its last box.
    void targetNumberResults() {
        ASSERT_TRUE(h->click("menu.bt02"));
        h->advance(0.5);
        ASSERT_TRUE(h->click("option2.btDemarrer"));
        h->ticks(1);
        auto& tn = h->app().gameAs<TargetNumber>(5);
        auto& boxes = tn.arrayBoites;
        ASSERT_EQ(boxes.size(), 100);
        for (int i = 1; i < 100; ++i) {
            boxes[i].etat = target_number::kUsed;
            boxes[i].clip->setVisible(false);
        }
        tn.boitesRestantes = 1;
        tn.createCible();
        ASSERT_TRUE(h->click("nombreCible.boite0"));
        h->advance(1.5);
        ASSERT_TRUE(shown("nombreCible.bilan.btGoBackMenu"));
    }
    void doubleTap(const QString& path, bool finger, double gap) {
        Clip* c = h->find(path);
        ASSERT_NE(c, nullptr) << path.toStdString();
        const QPointF at = h->centreOf(c);
        for (int i = 0; i < 2; ++i) {
            if (i == 1) h->advance(gap);
            finger ? h->tapAt(at) : h->clickAt(at);
        }
        h->advance(1.5);
    }
    // The menu, alone: no game's options, no side panel.
    void expectMenuAlone() {
        EXPECT_EQ(h->app().currentScreen(), 2);
        EXPECT_TRUE(shown("menu.bt01"));
        for (const char* other : {"option1", "option2", "option3", "optionDuo", "optionDuo3", "panneauL"})
            EXPECT_FALSE(shown(QLatin1String(other))) << other << " opened by the second tap";
        EXPECT_FALSE(h->app().sidePanel().menuLateralIsOpen);
    }
};

// On both layouts (what lies under a button differs), by finger and by mouse.
struct Tap {
    QSize size;
    bool finger;
    double gap;
};
std::vector<Tap> taps() {
    std::vector<Tap> out;
    for (QSize size : {QSize(1024, 768), QSize(1366, 768)})
        for (bool finger : {true, false})
            for (double gap : {0.1, 0.2})
                out.push_back({size, finger, gap});
    return out;
}

std::string describe(const Tap& t) {
    return QStringLiteral("%1x%2, %3, %4 s apart")
        .arg(t.size.width())
        .arg(t.size.height())
        .arg(t.finger ? "finger" : "mouse")
        .arg(t.gap)
        .toStdString();
}

} // namespace

TEST_F(DoubleTapTest, ResultsMenuLeadsToTheMenuWithoutOpeningTheCardUnderIt) {
    for (const Tap& t : taps()) {
        SCOPED_TRACE(describe(t));
        startPupil(t.size);
        targetNumberResults();
        doubleTap("nombreCible.bilan.btGoBackMenu", t.finger, t.gap);
        expectMenuAlone();
    }
}

TEST_F(DoubleTapTest, BackFromOptionsReachedByPlayAgainLeavesTheSidePanelShut) {
    for (const Tap& t : taps()) {
        SCOPED_TRACE(describe(t));
        startPupil(t.size);
        targetNumberResults();
        ASSERT_TRUE(h->click("nombreCible.bilan.btPlayAgain"));
        h->advance(1);
        ASSERT_TRUE(shown("option2.btBack"));
        doubleTap("option2.btBack", t.finger, t.gap);
        expectMenuAlone();
    }
}

TEST_F(DoubleTapTest, ProfileOpensItsMenuAndLeavesItOpen) {
    for (const Tap& t : taps()) {
        SCOPED_TRACE(describe(t));
        startPupil(t.size);
        doubleTap("profil", t.finger, t.gap);
        ASSERT_NE(h->app().sidePanel().menuProfil, nullptr);
        EXPECT_TRUE(shown("menuProfil"));
        EXPECT_GT(h->app().sidePanel().menuProfil->alpha(), 0.99);
        // And it still answers a later tap: the second press was held, not lost for good.
        ASSERT_TRUE(h->click("profil"));
        h->advance(1);
        EXPECT_EQ(h->app().sidePanel().menuProfil, nullptr);
    }
}
