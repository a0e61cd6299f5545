#include "support/fixture_gtest.h"

#include "accounts/system_gestion_compte.h"
#include "engine/text_field.h"
#include "shell/notifications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

QStringList banners(Harness& h, const QString& kind) {
    QStringList out;
    for (engine::Clip* c : h.app().root()->childClips()) {
        if (c->name() == "Notify" && c->currentFrame() == Notifications::lookOf(kind))
            out << c->childAs<engine::TextField>("texte")->text();
    }
    return out;
}

} // namespace

// The accounts file deleted while a pupil plays: his results are not said to be saved, the
// pupil is told at once, and the next start does not find a file the game made up meanwhile.
TEST(AccountStoreApp, FileDeletedUnderTheGameMakesTheNextResultsAnError) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("kalkora.sqlite");
    {
        Harness h({.dataDir = dir.path()});
        auto& sgc = h.app().sgc();
        sgc.addUser("martin", "zoé", "ce2", 3, "1234");
        sgc.setDefaultUserByName("MARTIN", "Zoé", "CE2");
        h.start();
        h.advance(0.5);
        ASSERT_TRUE(h.app().session().currentUserExist);
        ASSERT_TRUE(banners(h, "Error").isEmpty());

        ASSERT_TRUE(QFile::remove(file));
        const QJsonArray row{"23/12/2026", 2, "6 s", 1400};
        EXPECT_FALSE(sgc.updateScoresAndBadges("NC", row, QJsonArray{2, 0, 0, 0, 0, 0, 0, 0, 0}));
        h.advance(0.5);
        const QStringList errors = banners(h, "Error");
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0], "Non enregistré : fichier des comptes déplacé.");
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    Harness again({.dataDir = dir.path()});
    again.start();
    EXPECT_FALSE(again.app().session().currentUserExist);
}

// The folder the game makes for its data is its user's alone, like the file in it; a folder
// that was there before keeps the rights its owner gave it.
TEST(AccountStoreApp, DataFolderIsMadeReadableByItsUserAlone) {
    QTemporaryDir dir;
    const QString existing = QDir(dir.path()).filePath("partage");
    ASSERT_TRUE(QDir().mkpath(existing));
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0755), 0);
    const QString made = QDir(existing).filePath("kalkora/donnees");
    {
        Harness h({.dataDir = made});
        h.app().sgc().addUser("martin", "zoé", "ce2", 3, "1234");
        h.start();
    }
    const auto modeOf = [](const QString& path) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(QDir(existing).filePath("kalkora")), 0700u);
    EXPECT_EQ(modeOf(made), 0700u);
    EXPECT_EQ(modeOf(QDir(made).filePath("kalkora.sqlite")), 0600u);
    EXPECT_EQ(modeOf(existing), 0755u) << "not ours to change";
}

// While the accounts cannot be used, a quiet sign stays on the menu; tapped, it opens a small
// window saying what is wrong, which a tap on its button closes once. A refused creation says
// why. A store that works shows no sign.
TEST(AccountStoreApp, AccountsThatCannotBeUsedKeepASignOnTheMenu) {
    {
        Harness h;
        h.start();
        h.advance(0.5);
        EXPECT_EQ(h.find("storeSign"), nullptr);
    }
    QTemporaryDir dir;
    // A folder where the file should be: nothing can be opened or made there.
    ASSERT_TRUE(QDir(dir.path()).mkpath("kalkora.sqlite"));
    Harness h({.dataDir = dir.path()});
    h.start();
    h.advance(3);
    ASSERT_NE(h.find("storeSign"), nullptr);
    EXPECT_TRUE(h.find("storeSign")->isVisible());
    ASSERT_TRUE(h.click("storeSign"));
    ASSERT_TRUE(h.click("storeSign")) << "a second tap opens no second window";
    h.advance(0.5);
    int windows = 0;
    for (engine::Clip* c : h.app().root()->childClips())
        windows += c->name() == "storeWindow";
    EXPECT_EQ(windows, 1);
    const QString adult = h.find("storeWindow")->childAs<engine::TextField>("adulte")->text();
    EXPECT_TRUE(adult.contains("ni ouvert ni créé")) << adult.toStdString();
    EXPECT_TRUE(adult.contains(QDir(dir.path()).filePath("kalkora.sqlite"))) << adult.toStdString();
    // The shade keeps the menu's buttons from the press.
    h.click("menu.bt01");
    EXPECT_EQ(h.app().currentScreen(), 2);
    ASSERT_TRUE(h.click("storeWindow.btOk"));
    h.click("storeWindow.btOk");
    h.advance(0.5);
    EXPECT_EQ(h.find("storeWindow"), nullptr);
    EXPECT_EQ(h.find("cache"), nullptr);
    EXPECT_NE(h.find("storeSign"), nullptr) << "the sign stays";

    // Creating an account says why nothing was stored.
    h.app().sgc().addUser("martin", "zoé", "ce2", 3, "1234");
    h.advance(0.1);
    const QStringList errors = banners(h, "Error");
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.last(), "Non enregistré : comptes indisponibles.");
}

// The file deleted under a running game: the next refused write brings the sign up.
TEST(AccountStoreApp, FileGoneUnderTheGameBringsTheSignUp) {
    Harness h;
    h.start();
    h.advance(0.5);
    ASSERT_EQ(h.find("storeSign"), nullptr);
    ASSERT_TRUE(QFile::remove(QDir(h.dataDir()).filePath("kalkora.sqlite")));
    h.app().sgc().addUser("martin", "zoé", "ce2", 3, "1234");
    h.advance(0.1);
    EXPECT_NE(h.find("storeSign"), nullptr);
    const QStringList errors = banners(h, "Error");
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.last(), "Non enregistré : fichier des comptes déplacé.");
}

// A value of the default pupil set aside: the class opens as before, and the pupil logged in
// at start-up is told once, in an information banner.
TEST(AccountStoreApp, PupilLoggedInAtStartUpIsToldOnceOfASetAsideValue) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("kalkora.sqlite");
    {
        Harness h({.dataDir = dir.path()});
        h.app().sgc().addUser("martin", "zoé", "ce2", 3, "1234");
        h.app().sgc().setDefaultUserByName("MARTIN", "Zoé", "CE2");
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = '[[0,0' WHERE key = 'scoresNC'", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first start" : "second start");
        Harness h({.dataDir = dir.path()});
        h.start();
        h.advance(0.3);
        ASSERT_TRUE(h.app().session().currentUserExist);
        EXPECT_TRUE(banners(h, "Error").isEmpty());
        const QStringList told = banners(h, "Info");
        if (run == 0) {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].startsWith("Un bout de ton compte était abîmé : tes scores."))
                << told[0].toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty());
        }
    }
}
