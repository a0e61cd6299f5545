// Walks every screen a pupil reaches, at a small and a large screen, and
// fails on what a child cannot read or hit: a text under 18 px on screen, a
// pressable node under 48 px, a text or a pressable node out of the screen,
// and two texts drawn over each other.
#include "support/fixture_gtest.h"

#include "accounts/my_pages.h"
#include "accounts/my_progress.h"
#include "engine/stage.h"
#include "engine/text_field.h"
#include "results_visits.h"
#include "shell/side_panel.h"

#include <QFontMetricsF>
#include <QUrl>

#include <cmath>

#include <functional>
#include <vector>

using engine::Clip;

namespace {

constexpr double kMinTextPx = 18;
constexpr double kMinTarget = 48;

struct Finding {
    QString what;
};

QString pathOf(const Clip* c) {
    QStringList names;
    for (const Clip* p = c; p && p->parentClip(); p = p->parentClip())
        names.prepend(p->name());
    return names.join('.');
}

struct Seen {
    Clip* node;
    QRectF box; // stage units, cut by the masks above it
};

class Walker {
  public:
    explicit Walker(Harness& h) : h_(h), screen_(QPointF(0, 0), QSizeF(h.stage().stageSize())) {}

    QStringList check() {
        texts_.clear();
        problems_.clear();
        // What lies under the topmost shade takes no press and is not read.
        const QList<Clip*> layers = h_.app().root()->childClips();
        int first = 0;
        for (int i = 0; i < layers.size(); ++i)
            if (layers[i]->name() == "cache" && layers[i]->isVisible() && layers[i]->alpha() > 0.3)
                first = i + 1;
        for (int i = first; i < layers.size(); ++i)
            walk(layers[i], screen_, 1.0);
        for (size_t i = 0; i < texts_.size(); ++i)
            for (size_t j = i + 1; j < texts_.size(); ++j) {
                const QRectF both = texts_[i].box.intersected(texts_[j].box);
                // Glyph boxes carry some leading: a sliver of overlap is not a clash.
                if (both.width() <= 2 || both.height() <= 2) continue;
                // A disabled start button lies as a grey copy over the real one.
                if (text(texts_[i].node) == text(texts_[j].node) && both == texts_[i].box &&
                    both == texts_[j].box)
                    continue;
                problems_ << QStringLiteral("texts overlap: %1 \"%2\" and %3 \"%4\"")
                                 .arg(pathOf(texts_[i].node), text(texts_[i].node), pathOf(texts_[j].node),
                                      text(texts_[j].node));
            }
        return problems_;
    }

  private:
    static QString text(Clip* c) { return static_cast<engine::TextField*>(c)->text(); }

    // Where a line's letters are drawn: a line box carries leading above and
    // below, and stacked lines (a label over its value) may share it.
    static QRectF inkBox(const engine::TextField& t) {
        const QRectF line = t.contentRect();
        if (t.multiline()) return t.sceneTransform().mapRect(line);
        QFont f = t.font();
        f.setPixelSize(int(t.shownPixelSize()));
        const QFontMetricsF fm(f);
        const QRectF ink = fm.tightBoundingRect(t.text()).translated(line.left(), line.top() + fm.ascent());
        return t.sceneTransform().mapRect(ink);
    }

    void walk(Clip* c, QRectF clip, double alpha) {
        if (!c->isVisible() || !c->presentOnFrame()) return;
        alpha *= c->alpha();
        if (alpha < 0.05) return;
        if (c->hasMask()) {
            const Clip* parent = c->parentClip();
            const QRectF m = parent ? parent->sceneTransform().mapRect(c->maskRect()) : c->maskRect();
            clip = clip.intersected(m);
        }
        if (clip.isEmpty()) return;
        const QRectF full = c->stageBounds();
        const QRectF box = full.intersected(clip);
        if (auto* t = qobject_cast<engine::TextField*>(c);
            t && !t->text().trimmed().isEmpty() && !box.isEmpty()) {
            const QTransform m = t->sceneTransform();
            const double px = t->shownPixelSize() * std::hypot(m.m21(), m.m22()); // rotated texts too
            if (px < kMinTextPx - 0.5)
                problems_
                    << QStringLiteral("text %1 \"%2\" is %3 px").arg(pathOf(c), t->text()).arg(px, 0, 'f', 1);
            if (!screen_.adjusted(-1, -1, 1, 1).contains(full) && clip == screen_)
                problems_ << QStringLiteral("text %1 \"%2\" leaves the screen").arg(pathOf(c), t->text());
            texts_.push_back({c, inkBox(*t).intersected(clip)});
        }
        if (c->listensToPresses() && c->mouseEnabled() && !box.isEmpty()) {
            if (std::min(full.width(), full.height()) < kMinTarget - 0.5)
                problems_ << QStringLiteral("button %1 is %2 x %3")
                                 .arg(pathOf(c))
                                 .arg(full.width(), 0, 'f', 0)
                                 .arg(full.height(), 0, 'f', 0);
            if (!screen_.adjusted(-1, -1, 1, 1).contains(full) && clip == screen_)
                problems_ << QStringLiteral("button %1 leaves the screen").arg(pathOf(c));
        }
        if (!c->mouseChildren() && c->listensToPresses()) {
            // A button's label is part of the button: still read, never pressed alone.
        }
        for (Clip* child : c->childClips())
            walk(child, clip, alpha);
    }

    Harness& h_;
    QRectF screen_;
    std::vector<Seen> texts_;
    QStringList problems_;
};

// One way to a screen, from a fresh start.
struct Visit {
    const char* name;
    bool pupil;
    std::function<void(Harness&)> go;
};

void settle(Harness& h, double s = 1.5) {
    h.advance(s);
}

const std::vector<Visit>& visits() {
    static const std::vector<Visit> all = {
        {"menu_guest", false, [](Harness&) {}},
        {"menu_pupil", true, [](Harness&) {}},
        {"profile_menu", true, [](Harness& h) { h.click("profil"); }},
        {"side_panel_guest", false, [](Harness& h) { h.click("btMenu"); }},
        {"side_panel_pupil", true, [](Harness& h) { h.click("btMenu"); }},
        {"info_1", false,
         [](Harness& h) { h.click("btMenu"), settle(h), h.click("panneauL.menuLateral1.btInfos1"); }},
        {"info_2", false,
         [](Harness& h) { h.click("btMenu"), settle(h), h.click("panneauL.menuLateral1.btInfos2"); }},
        {"info_3", false,
         [](Harness& h) { h.click("btMenu"), settle(h), h.click("panneauL.menuLateral1.btInfos3"); }},
        {"login", false, [](Harness& h) { h.click("profil.bt01"); }},
        {"login_keypad", false,
         [](Harness& h) { h.click("profil.bt01"), settle(h), h.click("windowLogin.cible.compte_0"); }},
        {"wizard_1", false, [](Harness& h) { h.click("profil.bt02"); }},
        {"wizard_2", false,
         [](Harness& h) {
             h.click("profil.bt02"), settle(h);
             h.type("windowAccount.account_nom", "petit");
             h.type("windowAccount.account_prenom", "noé");
             h.type("windowAccount.account_classe", "ce1");
             h.click("windowAccount.btContinuer");
         }},
        {"wizard_3", false,
         [](Harness& h) {
             h.click("profil.bt02"), settle(h);
             h.type("windowAccount.account_nom", "petit");
             h.type("windowAccount.account_prenom", "noé");
             h.type("windowAccount.account_classe", "ce1");
             h.click("windowAccount.btContinuer"), settle(h);
             for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
                 h.click(QStringLiteral("windowAccount.clavier.%1").arg(k));
         }},
        {"wizard_3_last_page", false,
         [](Harness& h) {
             h.click("profil.bt02"), settle(h);
             h.type("windowAccount.account_nom", "petit");
             h.type("windowAccount.account_prenom", "noé");
             h.type("windowAccount.account_classe", "ce1");
             h.click("windowAccount.btContinuer"), settle(h);
             for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
                 h.click(QStringLiteral("windowAccount.clavier.%1").arg(k));
             settle(h);
             h.click("windowAccount.grilleAvatars.btPagePrec"), settle(h);
             h.click("windowAccount.grilleAvatars.avatar48");
         }},
        {"wizard_4", false,
         [](Harness& h) {
             h.click("profil.bt02"), settle(h);
             h.type("windowAccount.account_nom", "petit");
             h.type("windowAccount.account_prenom", "noé");
             h.type("windowAccount.account_classe", "ce1");
             h.click("windowAccount.btContinuer"), settle(h);
             for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
                 h.click(QStringLiteral("windowAccount.clavier.%1").arg(k));
             settle(h);
             h.click("windowAccount.btContinuer");
         }},
        {"wizard_5", false,
         [](Harness& h) {
             h.click("profil.bt02"), settle(h);
             h.type("windowAccount.account_nom", "petit");
             h.type("windowAccount.account_prenom", "noé");
             h.type("windowAccount.account_classe", "ce1");
             h.click("windowAccount.btContinuer"), settle(h);
             for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
                 h.click(QStringLiteral("windowAccount.clavier.%1").arg(k));
             settle(h);
             h.click("windowAccount.btContinuer"), settle(h);
             h.click("windowAccount.btCreateAccount");
         }},
        {"my_account", true,
         [](Harness& h) { h.click("btMenu"), settle(h), h.click("panneauL.menuLateral1.btCompte3"); }},
        {"my_account_code", true,
         [](Harness& h) {
             h.click("btMenu"), settle(h), h.click("panneauL.menuLateral1.btCompte3"), settle(h);
             h.click("MonCompte.btSuppression"), settle(h), h.click("fenConfirm.btContinuer");
         }},
        {"my_account_picture", true,
         [](Harness& h) {
             h.click("btMenu"), settle(h), h.click("panneauL.menuLateral1.btCompte3"), settle(h);
             h.click("MonCompte.btImage");
         }},
        {"my_account_picture_last_page", true,
         [](Harness& h) {
             h.click("btMenu"), settle(h), h.click("panneauL.menuLateral1.btCompte3"), settle(h);
             h.click("MonCompte.btImage"), settle(h);
             h.click("fenImage.grilleAvatars.btPagePrec"), settle(h);
             h.click("fenImage.grilleAvatars.avatar47");
         }},
        {"my_scores", true, [](Harness& h) { h.app().myPages().afficheMesScores(); }},
        {"my_scores_quiz", true, [](Harness& h) { h.app().myPages().afficheScoresEx1(); }},
        {"my_badges", true, [](Harness& h) { h.app().myPages().afficheMesBadges(); }},
        {"my_progress", true, [](Harness& h) { h.app().myProgress().afficheMesProgres(); }},
        {"options_4", true, [](Harness& h) { h.click("menu.bt01"); }},
        {"options_5", true, [](Harness& h) { h.click("menu.bt02"); }},
        {"options_6", true, [](Harness& h) { h.click("menu.bt03"); }},
        {"options_7", true, [](Harness& h) { h.click("menu.bt04"); }},
        {"options_8", true, [](Harness& h) { h.click("menu.bt05"); }},
        {"options_9", true, [](Harness& h) { h.click("menu.bt06"); }},
        {"quiz_play", true,
         [](Harness& h) {
             h.click("menu.bt01"), settle(h);
             h.click("option1.coche7"), h.click("option1.switchNbQuestions.bt01"), settle(h, 0.2);
             h.click("option1.btDemarrer");
         }},
        {"quiz_quit", true,
         [](Harness& h) {
             h.click("menu.bt01"), settle(h);
             h.click("option1.coche7"), h.click("option1.switchNbQuestions.bt01"), settle(h, 0.2);
             h.click("option1.btDemarrer"), settle(h, 0.5);
             h.click("exoTables.btQuitter");
         }},
        {"target_play", true,
         [](Harness& h) {
             h.click("menu.bt02"), settle(h);
             h.click("option2.btDemarrer");
         }},
        {"dominoes_play", true,
         [](Harness& h) {
             h.click("menu.bt03"), settle(h);
             h.click("option3.coche3"), h.click("option3.coche7"), settle(h, 0.2);
             h.click("option3.btDemarrer");
         }},
        {"duel_play", true,
         [](Harness& h) {
             h.click("menu.bt04"), settle(h);
             h.click("option1.coche6"), h.click("option1.coche7"), settle(h, 0.2);
             h.click("option1.btDemarrer"), settle(h, 0.3);
             h.click("players.btGo"), settle(h, 5.5);
         }},
        {"space_play", true,
         [](Harness& h) {
             h.click("menu.bt06"), settle(h);
             for (const char* c : {"coche3", "coche4", "coche5"})
                 h.click(QStringLiteral("optionDuo3.%1").arg(c));
             settle(h, 0.2);
             h.click("optionDuo3.btDemarrer"), settle(h, 5.5);
         }},
    };
    static const std::vector<Visit> withResults = [] {
        std::vector<Visit> v = all;
        for (const ResultsVisit& r : resultsVisits())
            v.push_back({r.name, true, r.go});
        return v;
    }();
    return withResults;
}

class ScreenWalk : public ::testing::TestWithParam<QSize> {};

TEST_P(ScreenWalk, EveryScreenIsReadableAndEveryTargetHittable) {
    const QSize size = GetParam();
    for (const Visit& v : visits()) {
        SCOPED_TRACE(v.name);
        Harness h({.size = size});
        if (v.pupil) {
            auto& sgc = h.app().sgc();
            sgc.addUser("durand", "léa", "cm1", 5, "1234");
            sgc.addUser("martin", "hugo", "ce2", 9, "5678");
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        } else {
            h.app().sgc().addUser("martin", "hugo", "ce2", 9, "5678");
        }
        h.app().sidePanel().ouvreLien = [](const QUrl&) { return true; };
        h.start();
        settle(h);
        v.go(h);
        settle(h);
        if (qEnvironmentVariableIsSet("KALKORA_WALK_SHOTS"))
            h.screenshot(QStringLiteral("%1/%2_%3x%4.png")
                             .arg(qEnvironmentVariable("KALKORA_WALK_SHOTS"), v.name)
                             .arg(size.width())
                             .arg(size.height()));
        const QStringList problems = Walker(h).check();
        EXPECT_TRUE(problems.isEmpty()) << v.name << ":\n  " << problems.join("\n  ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenWalk, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
