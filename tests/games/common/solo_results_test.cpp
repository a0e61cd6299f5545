/*
 * Checks what happens when a solo game ends: the result is stored, then announced on the results
 * panel and in banners, or refused with an error and no sign of success. The fixture signs in a
 * pupil and hangs one panel under the root; the tests then call SoloResults directly, without
 * playing a game. The same panel serves the three modes in turn, so marks left by one mode must be
 * gone before the next.
 */
#include "games/dominoes/dominoes_info.h"
#include "games/tables_quiz/tables_quiz_info.h"
#include "games/target_number/target_number_info.h"
#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "games/common/solo_results.h"
#include "games/tables_quiz/tables_quiz_assets.h"
#include "shell/main_menu.h"
#include "shell/notifications.h"

#include <QDir>
#include <QFile>

using engine::Clip;
using engine::TextField;

namespace {

class SoloResultsTest : public GameTest {
  protected:
    void SetUp() override {
        make();
        auto& sgc = h->app().sgc();
        sgc.addUser("durand", "léa", "cm1", 5, "1234");
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        h->start();
        h->app().mainMenu().nettoyageMain();
        panel = assets::makeBilanT();
        panel->setName("bilan");
        h->app().root()->addChild(panel);
        // Hidden beforehand, so that seeing it later proves publish showed it.
        panel->child("highscore")->setVisible(false);
    }
    // Texts of the banners now on screen for one kind. They are found among the root's children by
    // name, and the kind is told by the frame they stand on.
    QStringList banners(const char* kind) {
        QStringList out;
        for (Clip* c : h->app().root()->childClips())
            if (c->name() == "Notify" && c->currentFrame() == Notifications::lookOf(kind))
                out << c->childAs<TextField>("texte")->text();
        return out;
    }
    int newBadges() {
        int n = 0;
        for (Clip* c : panel->childClips())
            n += c->name().startsWith("nouveauBadge");
        return n;
    }
    Clip* panel = nullptr;
};

// One game as it is kept in two shapes: the row for the store and the record for the QR code.
struct Mode {
    const char* mode;
    int gameNumber;
    QJsonArray row;
    qr::Record record;
};

const Mode kModes[] = {
    {"T", 1, QJsonArray{"23/12/2026", 20, 10, QJsonArray{2, 3}, 1, "19 / 20", 9000},
     tables_quiz::qrRecordT(20, 10, {2, 3}, {1, 1}, "19 / 20", 9000)},
    {"NC", 2, QJsonArray{"23/12/2026", 2, "6 s", 9000}, target_number::qrRecordNC(2, "6 s", "9000")},
    {"D", 3, QJsonArray{"23/12/2026", QJsonArray{2, 3}, 10, 1, 9000},
     dominoes::qrRecordD({2, 3}, 10, 1, "9000")},
};

results::SoloResult resultOf(const Mode& m) {
    results::SoloResult r;
    r.mode = m.mode;
    r.gameNumber = m.gameNumber;
    r.score = 9000;
    // With no earlier best, 9000 is a new best score.
    r.bestBefore = 0;
    // Index 0 holds the game number and the badges start at index 1, so winning badge 1 must turn
    // the 0 at index 1 into 1.
    r.badgesBefore = QJsonArray{m.gameNumber, 0, 0, 0, 0, 0, 0, 0, 0};
    r.row = m.row;
    r.badgesWon = {1};
    r.record = m.record;
    return r;
}

} // namespace

// One store write holds the row and the badge; the best score and the badge
// are announced once, after it.
TEST_F(SoloResultsTest, AWrittenGameIsRecordedWholeAndAnnounced) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.mode);
        auto& sgc = h->app().sgc();
        // Counted before publishing, so that a row written twice or not at all is noticed.
        const qsizetype rows = sgc.getScores(m.mode).size();
        EXPECT_TRUE(h->app().shared<SoloResults>().publish(panel, resultOf(m)));
        EXPECT_EQ(sgc.getScores(m.mode).size(), rows + 1);
        EXPECT_EQ(sgc.getScores(m.mode).last().toArray(), m.row);
        EXPECT_EQ(sgc.getBadges(m.mode).at(0).toInt(), m.gameNumber);
        EXPECT_EQ(sgc.getBadges(m.mode).at(1).toInt(), 1);
        EXPECT_TRUE(panel->child("highscore")->isVisible());
        EXPECT_EQ(newBadges(), 1);
        EXPECT_TRUE(banners("Success").contains("Nouveau Highscore !"));
        EXPECT_TRUE(banners("Success").contains("Nouveau badge débloqué !"));
        // Puts the panel back as it was; otherwise the next mode would find the best score already
        // visible and count two new badges.
        panel->child("highscore")->setVisible(false);
        for (Clip* c : panel->childClips())
            if (c->name().startsWith("nouveauBadge")) c->destroy();
        h->advance(10); // the banners leave
    }
}

// The store file gone under the running game: the write is refused, said as
// an error, and neither a best score nor a badge is announced as won.
TEST_F(SoloResultsTest, ARefusedWriteIsNotAnnouncedAsSuccess) {
    const QString db = QDir(h->dataDir()).filePath("kalkora.sqlite");
    // SQLite can keep recent writes in the -wal file, with -shm as its shared index, so the
    // companions go with the database.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(db + suffix);
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.mode);
        const QString infoBefore = panel->childAs<TextField>("infoBadge")->text();
        EXPECT_FALSE(h->app().shared<SoloResults>().publish(panel, resultOf(m)));
        EXPECT_FALSE(panel->child("highscore")->isVisible());
        EXPECT_EQ(newBadges(), 0);
        EXPECT_EQ(panel->childAs<TextField>("infoBadge")->text(), infoBefore);
        EXPECT_TRUE(banners("Success").isEmpty());
        EXPECT_FALSE(banners("Error").isEmpty());
        // Lets the error banner leave, so the next mode has to raise its own.
        h->advance(10);
    }
}

// The two results buttons act once, whatever is pressed after.
TEST_F(SoloResultsTest, EachResultsButtonActsOnceAndDetachesTheOther) {
    // The counters alone decide: the second press on the same button and the press on the other
    // one must leave them at 1 and 0.
    int back = 0, again = 0;
    h->app().shared<SoloResults>().attachButtons(
        panel, [&] { ++back; }, [&] { ++again; });
    h->click("bilan.btGoBackMenu");
    h->click("bilan.btGoBackMenu");
    h->click("bilan.btPlayAgain");
    EXPECT_EQ(back, 1);
    EXPECT_EQ(again, 0);
}
