#pragma once

#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "games/duel/duel.h"
#include "shell/app.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <map>

struct DuelSetup {
    QList<int> tables{7};
    int nbQuestions = 1; // switch position: 10, 20, 30, 40 questions
    int delai = 2;       // switch position: 5, 10, 15, 20 s
    bool direct = true, gap = true;
    QSize size{1366, 768};
    quint64 seed = 1;
};

// A Duel opened from the main menu and played with real touches on the stage.
class DuelTest : public GameTest {
  protected:
    using Setup = DuelSetup;

    App& app() { return h->app(); }
    Duel& duel() { return app().gameAs<Duel>(screen_); }

    void open(const Setup& s) {
        make({.size = s.size, .seed = s.seed});
        h->start();
        // Menu button k leads to screen k + 3.
        ASSERT_TRUE(h->click(QStringLiteral("menu.bt0%1").arg(screen_ - 3)));
        h->advance(0.5);
        ASSERT_NE(h->find("option1"), nullptr);
    }

    // Options chosen on the screen, players accepted: the countdown starts.
    void chooseAndGo(const Setup& s = {}) {
        open(s);
        for (int t : s.tables)
            ASSERT_TRUE(h->click(QStringLiteral("option1.coche%1").arg(t)));
        ASSERT_TRUE(h->click(QStringLiteral("option1.switchNbQuestions.bt0%1").arg(s.nbQuestions)));
        ASSERT_TRUE(h->click(QStringLiteral("option1.switchDelaiT.bt0%1").arg(s.delai)));
        if (!s.direct) {
            ASSERT_TRUE(h->click("option1.selectType.bt01"));
        }
        if (!s.gap) {
            ASSERT_TRUE(h->click("option1.selectType.bt02"));
        }
        h->advance(0.1);
        ASSERT_TRUE(h->click("option1.btDemarrer"));
        h->advance(0.1);
        ASSERT_TRUE(h->click("players.btGo"));
    }

    // Returns once both first questions are shown and both keypads are in
    // (0.3 s into the 0.5 s pause).
    void startGame(const Setup& s = {}) {
        chooseAndGo(s);
        if (HasFatalFailure()) return;
        h->advance(5.0);
        h->advance(0.3);
        ASSERT_NE(h->find("zone1"), nullptr);
    }

    QString text(const QString& path) {
        auto* t = qobject_cast<engine::TextField*>(h->find(path));
        EXPECT_NE(t, nullptr) << path.toStdString();
        return t ? t->text() : QStringLiteral("<absent>");
    }
    QString rep(int p) { return text(QStringLiteral("zone%1.rep").arg(p)); }
    QString keyPath(int p, const QString& key) { return QStringLiteral("clavier%1.%2").arg(p).arg(key); }
    void tapKey(int p, const QString& key) { ASSERT_TRUE(h->tap(keyPath(p, key))) << key.toStdString(); }
    void typeDigits(int p, const QString& digits) {
        for (QChar c : digits)
            tapKey(p, QStringLiteral("t%1").arg(c));
    }
    // Types player p's expected answer and validates it.
    void answerRight(int p) {
        typeDigits(p, duel().joueur(p).reponse);
        tapKey(p, "btValider");
    }
    int plays(const char* key) { return app().sounds().playCount(QString::fromLatin1(key)); }
    int marks() { return plays("juste") + plays("faux"); }

    // Every file of the data folder, byte for byte.
    std::map<QString, QByteArray> files() {
        std::map<QString, QByteArray> out;
        QDirIterator it(h->dataDir(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) out[path] = f.readAll();
        }
        return out;
    }

    // The Duel, or the game built on it that a derived fixture plays.
    int screen_ = Duel::kScreen;
};
