/*
 * Opens the games' options screens at set window sizes and measures their header, their tiles of
 * past games and their badges pill as they lie on the stage. kScreens says what each screen should
 * show. startAs() makes a new app, as a pupil with a chosen number of past games or as a guest,
 * and has to run before a screen is opened. The tests then look at the panel through box() and
 * shown(). The first screen measured at a size is the reference for the others.
 */
#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "games/common/options_header.h"
#include "shell/app.h"

#include <QJsonArray>

#include <cmath>

using engine::Clip;
using engine::TextField;

namespace {

// What one options screen should show: `rules` and `badges` are its two pills, `tiles` the results
// of past games. Screens 4, 7 and 8 share the panel name "option1", so finding a panel does not
// tell which game has opened.
struct Screen {
    int number;
    const char* panel;
    bool rules, badges, tiles;
};

// The six games' options screens, as their menu buttons lead to them.
const Screen kScreens[] = {{4, "option1", true, true, false},  {5, "option2", true, true, true},
                           {6, "option3", true, true, true},   {7, "option1", true, false, false},
                           {8, "option1", true, false, false}, {9, "optionDuo3", false, false, false}};

class OptionsHeaderTest : public GameTest {
  protected:
    // A pupil logged in at start-up, with `games` past games of each solo game.
    void startAs(QSize size, bool pupil, int games) {
        // The account is made and chosen before h->start(), so the app starts with this pupil
        // already logged in.
        make({.size = size, .seed = 4});
        if (pupil) {
            auto& sgc = h->app().sgc();
            sgc.addUser("martin", "zoé", "ce2", 3, "1234");
            sgc.deleteDefaultUser();
            // The account is asked for by its stored form, not as typed above: "martin" is held as
            // MARTIN, "zoé" as Zoé and "ce2" as CE2.
            sgc.setDefaultUserByName("MARTIN", "Zoé", "CE2");
        }
        h->start();
        if (pupil && games > 0) {
            // The zeros put in first do not count as a game: with `games` at 3, the tiles test
            // expects nbParties to read 3.
            QJsonArray nc{QJsonArray{0, 0, 0, 0}}, d{QJsonArray{0, 0, 0, 0, 0}};
            for (int i = 0; i < games; ++i) {
                // The last value of a row grows with i, here 1200, 1201 and 1202 for three games,
                // so the latest game also has the highest one.
                nc.append(QJsonArray{"05/12/2026", 2, "6 s", 1200 + i});
                d.append(QJsonArray{"05/12/2026", 10, "2", 40, 9000 + i});
            }
            h->app().sgc().updateScores("NC", nc);
            h->app().sgc().updateScores("D", d);
        }
    }
    // Gives an empty rectangle for a clip that is missing or hidden, so a single isEmpty() check
    // covers both.
    QRectF box(const QString& path) {
        Clip* c = h->find(path);
        return c && c->visibleOnStage() ? c->stageBounds() : QRectF();
    }
    // A missing clip counts as not shown. A false result therefore does not tell a hidden piece
    // from a mistyped path.
    bool shown(const QString& path) {
        Clip* c = h->find(path);
        return c && c->visibleOnStage();
    }
};

} // namespace

TEST_F(OptionsHeaderTest, EveryOptionsScreenHasTheSameHeaderAtEverySize) {
    for (QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        startAs(size, true, 3);
        // Sizes are given for a screen 768 high. At 1080 the unit is 1080 / 768 = 1.40625, so a
        // button of 56 must be at least 78.75 pixels high.
        const double unit = size.height() / 768.0;
        // Empty until the first screen fills them. They start afresh for each window size, because
        // the header grows with the height.
        QRectF back0, regle0;
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(QStringLiteral("screen %1 at %2x%3")
                             .arg(s.number)
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
            h->openGame(s.number);
            const QString p = QString::fromLatin1(s.panel);
            ASSERT_TRUE(h->find(p));
            const QRectF back = box(p + ".btBack"), picture = box(p + ".image"), titre = box(p + ".titre");
            ASSERT_FALSE(back.isEmpty());
            ASSERT_FALSE(picture.isEmpty());
            ASSERT_FALSE(titre.isEmpty());
            EXPECT_EQ(shown(p + ".btRegle"), s.rules);
            EXPECT_EQ(shown(p + ".btBadges"), s.badges);
            // One line: the back button, the picture, the title and the pills share their middle.
            const double line = h->find(p + ".btBack")->scenePos().y();
            // A part this screen lacks is passed over here; whether the pills should be there was
            // checked just above.
            for (const char* part : {".image", ".titre", ".btRegle", ".btBadges"})
                if (shown(p + part)) {
                    EXPECT_NEAR(h->find(p + part)->scenePos().y(), line, 0.5) << part;
                }
            EXPECT_LT(back.right(), picture.left());
            EXPECT_LE(picture.right(), titre.left());
            EXPECT_GE(back.height(), 56 * unit);
            // The same place and size on every screen.
            if (back0.isEmpty()) back0 = back;
            EXPECT_NEAR(back.top(), back0.top(), 0.5);
            EXPECT_NEAR(back.left(), back0.left(), 0.5);
            EXPECT_NEAR(back.height(), back0.height(), 0.5);
            if (s.rules) {
                const QRectF regle = box(p + ".btRegle");
                if (regle0.isEmpty()) regle0 = regle;
                // The right edge is compared, and with the equal width below it fixes the left
                // edge too.
                EXPECT_NEAR(regle.right(), regle0.right(), 0.5);
                EXPECT_NEAR(regle.size().width(), regle0.size().width(), 0.5);
                EXPECT_NEAR(regle.size().height(), regle0.size().height(), 0.5);
                EXPECT_GE(regle.height(), 56 * unit);
                if (s.badges) {
                    EXPECT_LT(box(p + ".btBadges").right(), regle.left());
                }
            }
            // Leaving by the back button and letting a second pass keeps one panel from being
            // taken for the next: screens 7 and 8 follow each other and both use "option1".
            ASSERT_TRUE(h->click(p + ".btBack"));
            h->advance(1.0);
        }
    }
}

TEST_F(OptionsHeaderTest, TilesOfPastGamesAreAlignedAndTheSameOnEveryCard) {
    for (QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        startAs(size, true, 3);
        // Holds the bounds of the tiles and of the first value from the first screen that has
        // tiles; the later ones must match those sizes.
        QList<QRectF> first;
        for (const Screen& s : kScreens) {
            if (!s.tiles) continue;
            SCOPED_TRACE(QStringLiteral("screen %1 at %2x%3")
                             .arg(s.number)
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
            h->openGame(s.number);
            const QString p = QString::fromLatin1(s.panel);
            EXPECT_FALSE(shown(p + ".premierePartie"));
            QList<QRectF> values;
            for (const char* v : {"lastScore", "bestScore", "nbParties"})
                values << box(p + "." + v);
            for (const QRectF& v : values) {
                ASSERT_FALSE(v.isEmpty());
                EXPECT_NEAR(v.center().y(), values[0].center().y(), 0.5);
            }
            // Three, as given to startAs() above. The cast gives null if nbParties is not a
            // TextField, and the test would then crash instead of failing.
            EXPECT_EQ(qobject_cast<TextField*>(h->find(p + ".nbParties"))->text(), "3");
            // Under the scores, their dates, on one line, inside the tiles.
            const QRectF d1 = box(p + ".dateLastScore"), d2 = box(p + ".dateBestScore");
            EXPECT_NEAR(d1.center().y(), d2.center().y(), 0.5);
            EXPECT_GT(d1.top(), values[0].bottom());
            const QRectF tiles = box(p + ".tuiles");
            EXPECT_TRUE(tiles.contains(d1) && tiles.contains(values[2]));
            // Equal gaps: three tiles of one width.
            const double left = values[1].center().x() - values[0].center().x();
            const double right = values[2].center().x() - values[1].center().x();
            EXPECT_NEAR(left, right, 0.5);
            if (first.isEmpty()) first = {tiles, values[0]};
            EXPECT_NEAR(tiles.width(), first[0].width(), 0.5);
            EXPECT_NEAR(tiles.height(), first[0].height(), 0.5);
            ASSERT_TRUE(h->click(p + ".btBack"));
            h->advance(1.0);
        }
        // Still empty if no entry of kScreens had tiles; without this line the test would then
        // pass having checked nothing.
        EXPECT_FALSE(first.isEmpty());
    }
}

TEST_F(OptionsHeaderTest, BeforeAFirstGameAndAsAGuestAnEncouragingLineTakesTheTilesPlace) {
    struct Case {
        const char* who;
        bool pupil;
        QString line;
    };
    const Case cases[] = {{"a new pupil", true, QStringLiteral("Joue ta première partie !")},
                          {"a guest", false, QStringLiteral("Tu joues en invité.")}};
    for (const Case& c : cases) {
        for (const Screen& s : kScreens) {
            if (!s.tiles) continue;
            SCOPED_TRACE(QStringLiteral("%1, screen %2").arg(c.who).arg(s.number).toStdString());
            // Every screen gets an app of its own here, so there is no need to go back to the menu
            // between two of them.
            startAs({1024, 768}, c.pupil, 0);
            h->openGame(s.number);
            const QString p = QString::fromLatin1(s.panel);
            ASSERT_TRUE(shown(p + ".premierePartie"));
            EXPECT_EQ(qobject_cast<TextField*>(h->find(p + ".premierePartie.texte"))->text(), c.line);
            for (const char* v : {"tuiles", "lastScore", "bestScore", "nbParties"})
                EXPECT_FALSE(shown(p + "." + v)) << v;
            // It stands where the tiles would, inside the card.
            EXPECT_TRUE(QRectF(0, 0, 1024, 768).contains(box(p + ".premierePartie")));
        }
    }
    // One game played: the tiles come back.
    startAs({1024, 768}, true, 1);
    h->openGame(5);
    EXPECT_FALSE(shown("option2.premierePartie"));
    EXPECT_TRUE(shown("option2.lastScore"));
}

TEST_F(OptionsHeaderTest, TheBadgesPillOfTargetAndDominoesOpensTheRulesOnTheirBadgesPage) {
    for (const Screen& s : kScreens) {
        if (!s.tiles) continue;
        SCOPED_TRACE(s.number);
        // The pupil has no past games, so the pill has to work while the encouraging line stands
        // in for the tiles.
        startAs({1366, 768}, true, 0);
        h->openGame(s.number);
        ASSERT_TRUE(h->click(QString::fromLatin1(s.panel) + ".btBadges"));
        h->advance(0.5);
        ASSERT_TRUE(h->find("regle"));
        // Frame 3 of "regle" is the badges page. The button pressed next moves the same clip to
        // frame 1, the rules of the game.
        EXPECT_EQ(h->find("regle")->currentFrame(), 3);
        // Its page buttons work as on any page 3, and the close takes it away.
        ASSERT_TRUE(h->click("regle.btRegleJeu"));
        EXPECT_EQ(h->find("regle")->currentFrame(), 1);
        ASSERT_TRUE(h->click("regle.btFermer"));
        h->advance(0.5);
        EXPECT_FALSE(h->find("regle"));
    }
}
