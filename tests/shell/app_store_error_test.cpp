#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "shell/notifications.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A damaged accounts file: the game starts as a guest, says so, and keeps the file aside.
TEST(AppStoreError, DamagedFileStartsAsGuestWithAnErrorNotification) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("kalkora.sqlite");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
    }
    Harness h({.dataDir = dir.path()});
    h.start();
    QCoreApplication::processEvents(); // the store tells its trouble once the loop runs
    h.advance(0.5);
    EXPECT_FALSE(h.app().session().currentUserExist);
    auto* banner = h.find("Notify");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->currentFrame(), 3); // the error look
    EXPECT_TRUE(banner->childAs<engine::TextField>("texte")->text().contains("abîmées"));
    QStringList aside = QDir(dir.path()).entryList({"kalkora.sqlite.damaged-*"});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(dir.path()).filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(4096, '\x5a'));
}

TEST(AppStoreError, SoundsOfTheGameGoThroughTheSoundPool) {
    Harness h;
    h.start();
    h.app().playSound("juste");
    h.app().playSound("juste");
    h.app().playSound("pas-un-son");
    EXPECT_EQ(h.app().sounds().playCount("juste"), 2);
    EXPECT_EQ(h.app().sounds().totalPlays(), 2);
}

// The trouble can be told before start-up runs (the game's own start lets the
// event loop run once before it): the banner then still counts as shown, so
// that the next one takes the slot under it and none is left with a slot of 0.
TEST(AppStoreError, BannerToldBeforeStartUpStillCountsAsShown) {
    QTemporaryDir dir;
    {
        QFile f(QDir(dir.path()).filePath("kalkora.sqlite"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
    }
    Harness h({.dataDir = dir.path()});
    QCoreApplication::processEvents();
    ASSERT_NE(h.find("Notify"), nullptr);
    h.start();
    h.advance(0.5);
    ASSERT_NE(h.find("Notify"), nullptr);
    EXPECT_EQ(h.app().notifications().shown(), 1);
}
