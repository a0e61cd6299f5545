#include "support/fixture_gtest.h"

#include "accounts/system_gestion_compte.h"
#include "engine/text_field.h"
#include "shell/notifications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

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
        EXPECT_TRUE(errors[0].contains("échoué")) << errors[0].toStdString();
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
