// A seeded monkey: thousands of random taps, double taps, two-finger touches,
// drags, keys and waits over every screen a pupil can reach, at two screen
// sizes, as a guest and as a pupil. It fails on a crash or a sanitizer report
// (the process dies), on a moment when nothing on screen takes a press for
// longer than any animation lasts, and when it never entered one of the
// games. Every action is written to stderr as it is done, so that a failing
// run shows the seed and the way to it. A second monkey below plays every
// game to its end.
#include "fixture_gtest.h"

#include "accounts/system_gestion_compte.h"
#include "engine/stage.h"
#include "engine/text_field.h"
#include "games/dominoes/dominoes.h"
#include "games/duel/duel.h"
#include "games/space_race/space_race.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/target_number/target_number.h"
#include "games/target_number/target_number_rules.h"
#include "shell/side_panel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

using engine::Clip;

namespace {

struct MonkeyCase {
    quint64 seed;
    QSize size;
    bool pupil;
};

std::string caseName(const ::testing::TestParamInfo<MonkeyCase>& info) {
    const MonkeyCase& c = info.param;
    return "seed" + std::to_string(c.seed) + "_" + std::to_string(c.size.width()) + "x" +
           std::to_string(c.size.height()) + (c.pupil ? "_pupil" : "_guest");
}

constexpr int kActions = 2500;
// Longer than any animation or countdown of the game: with nothing pressable
// for this long, the pupil is stuck.
constexpr double kStuckSeconds = 12;

class Monkey : public ::testing::TestWithParam<MonkeyCase> {
  protected:
    void SetUp() override {
        const MonkeyCase& c = GetParam();
        rng_.seed(c.seed);
        h_ = std::make_unique<Harness>(Harness::Config{.size = c.size, .seed = c.seed});
        if (c.pupil) {
            auto& sgc = h_->app().sgc();
            sgc.addUser("durand", "léa", "cm1", 5, "1234");
            sgc.addUser("martin", "hugo", "cm1", 9, "5678");
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        }
        // Links would start the system's browser or mail program.
        h_->app().sidePanel().ouvreLien = [](const QUrl&) { return true; };
        h_->start();
    }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void log(const QString& line) { std::fprintf(stderr, "monkey %d: %s\n", step_, qPrintable(line)); }

    // The centres of the nodes that listen to presses, entry fields included,
    // in a random order; whether a press there reaches them is asked later.
    std::vector<QPointF> candidates() {
        std::vector<QPointF> out;
        const QRectF screen(QPointF(0, 0), QSizeF(h_->stage().stageSize()));
        std::function<void(Clip*)> walk = [&](Clip* c) {
            for (Clip* child : c->childClips()) {
                if (!child->isVisible()) continue;
                if (qobject_cast<engine::EditField*>(child) || child->listensToPresses()) {
                    const QPointF p = child->stageBounds().center();
                    if (screen.contains(p)) out.push_back(p);
                }
                walk(child);
            }
        };
        walk(h_->app().root());
        std::shuffle(out.begin(), out.end(), rng_);
        return out;
    }

    // A point where a press reaches something listening, if there is one.
    std::optional<QPointF> pressablePoint() {
        for (const QPointF& p : candidates())
            if (reaches(p)) return p;
        return std::nullopt;
    }

    bool reaches(const QPointF& p) {
        auto& stage = h_->stage();
        if (stage.hitsEntryField(p)) return true;
        for (Clip* c = stage.hitTest(p); c; c = qobject_cast<Clip*>(c->parentObject()))
            if (c->listensToPresses()) return true;
        return false;
    }

    QPointF randomPoint() {
        const QSize s = h_->stage().stageSize();
        return {uniform(0, s.width() - 1), uniform(0, s.height() - 1)};
    }

    QPointF target() {
        const auto p = pressablePoint();
        return p ? *p : randomPoint();
    }

    static QString at(const QPointF& p) {
        return QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 0).arg(p.y(), 0, 'f', 0);
    }

    void wait(double seconds) {
        h_->advance(seconds);
        clock_ += seconds;
    }

    void act() {
        // Most often a pupil looks at a new screen before choosing on it; the
        // other presses land while it still takes none.
        if (h_->stage().pressesHeld() && uniform(0, 1) < 0.8) {
            log("looks at what appeared");
            for (int i = 0; i < 60 && h_->stage().pressesHeld(); ++i)
                wait(1.0 / 60);
        }
        const double roll = uniform(0, 1);
        if (roll < 0.34) {
            const QPointF p = target();
            log("click " + at(p));
            h_->clickAt(p);
        } else if (roll < 0.50) {
            const QPointF p = target();
            log("touch " + at(p));
            h_->tapAt(p, 1);
        } else if (roll < 0.60) {
            const QPointF p = target();
            const double gap = uniform(0.005, 0.05);
            log(QStringLiteral("double tap %1 within %2 s").arg(at(p)).arg(gap, 0, 'f', 3));
            h_->clickAt(p);
            wait(gap);
            h_->clickAt(p);
        } else if (roll < 0.68) {
            const QPointF a = target(), b = target();
            log("touches " + at(a) + " " + at(b));
            h_->touchDown(1, a);
            h_->touchDown(2, b);
            wait(uniform(0, 0.1));
            h_->touchUp(2, b);
            h_->touchUp(1, a);
        } else if (roll < 0.75) {
            const QPointF from = target(), to = randomPoint();
            const bool finger = pick(2) == 0;
            log(QStringLiteral("%1 drag %2 to %3").arg(finger ? "finger" : "mouse", at(from), at(to)));
            if (finger) {
                h_->touchDown(3, from);
                for (int i = 1; i <= 6; ++i) {
                    h_->touchMove(3, from + (to - from) * (i / 6.0));
                    wait(1.0 / 60);
                }
                h_->touchUp(3, to);
            } else {
                h_->moveAt(from);
                h_->pressAt(from);
                for (int i = 1; i <= 6; ++i) {
                    const QPointF p = from + (to - from) * (i / 6.0);
                    QMouseEvent ev(QEvent::MouseMove, p, h_->stage().viewport()->mapToGlobal(p), Qt::NoButton,
                                   Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(h_->stage().viewport(), &ev);
                    wait(1.0 / 60);
                }
                h_->releaseAt(to);
            }
        } else if (roll < 0.80) {
            log("tap anywhere");
            h_->clickAt(randomPoint());
        } else if (roll < 0.88) {
            static const struct {
                int key;
                const char* text;
            } keys[] = {
                {Qt::Key_1, "1"}, {Qt::Key_4, "4"},        {Qt::Key_7, "7"},       {Qt::Key_0, "0"},
                {0, "é"},         {Qt::Key_Backspace, ""}, {Qt::Key_Return, "\r"}, {Qt::Key_Escape, ""},
                {Qt::Key_A, "a"}, {Qt::Key_Space, " "},    {Qt::Key_Tab, "\t"}};
            const auto& k = keys[pick(int(std::size(keys)))];
            log(QStringLiteral("key %1 '%2'").arg(k.key).arg(QString::fromUtf8(k.text)));
            h_->key(k.key, QString::fromUtf8(k.text));
        } else {
            const double s = uniform(0, 3);
            log(QStringLiteral("wait %1 s").arg(s, 0, 'f', 2));
            wait(s);
        }
        wait(1.0 / 60);
    }

    std::mt19937_64 rng_;
    std::unique_ptr<Harness> h_;
    int step_ = 0;
    double clock_ = 0;
};

TEST_P(Monkey, NothingBreaksAndSomethingCanAlwaysBePressed) {
    const MonkeyCase& c = GetParam();
    std::fprintf(stderr, "monkey: seed %llu at %dx%d as %s\n", static_cast<unsigned long long>(c.seed),
                 c.size.width(), c.size.height(), c.pupil ? "a pupil" : "a guest");
    double lastPressable = 0;
    std::set<int> screens;
    for (step_ = 0; step_ < kActions; ++step_) {
        act();
        screens.insert(h_->app().currentScreen());
        if (pressablePoint()) {
            lastPressable = clock_;
        } else if (clock_ - lastPressable > kStuckSeconds) {
            FAIL() << "nothing on screen has taken a press for " << (clock_ - lastPressable)
                   << " s, after action " << step_ << " of seed " << c.seed
                   << " (the actions above lead there)";
        }
    }
    QStringList seen;
    for (int n : screens)
        seen << QString::number(n);
    std::fprintf(stderr, "monkey: screens entered: %s\n", qPrintable(seen.join(' ')));
    // A monkey that never leaves the menu proves nothing about the games.
    for (int n = 4; n <= 9; ++n)
        EXPECT_TRUE(screens.count(n)) << "never entered screen " << n << " in " << kActions << " actions";
}

// Seeds named in KALKORA_MONKEY_SEEDS (a comma list), besides the suite's.
std::vector<quint64> extraSeeds() {
    std::vector<quint64> out;
    for (const QString& s : qEnvironmentVariable("KALKORA_MONKEY_SEEDS").split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 seed = s.trimmed().toULongLong(&ok);
        if (ok) out.push_back(seed);
    }
    return out;
}

// The suite's seeds, and the extra ones at both sizes, as a guest and as a pupil.
std::vector<MonkeyCase> monkeyCases() {
    std::vector<MonkeyCase> cases{
        {11, {1366, 768}, false}, {12, {1366, 768}, true}, {13, {1024, 768}, false}, {14, {1024, 768}, true}};
    for (quint64 seed : extraSeeds())
        for (QSize size : {QSize(1366, 768), QSize(1024, 768)})
            for (bool pupil : {false, true})
                cases.push_back({seed, size, pupil});
    return cases;
}

// gtest shows a case's parameter beside its name: the same words rather than its bytes.
void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << caseName({c, 0});
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(monkeyCases()), caseName);

// ------------------------------------------------------------------ to the end

// A seeded pupil who plays every game to its end (right or wrong on purpose,
// dominoes dragged onto the track, duels left to run out), with the double
// taps, finger taps and two-finger touches of the random monkey, then opens
// the account pages. The random monkey almost never finishes a game: this one
// must reach every results panel and every account page, and fails naming
// those it did not reach.
class MonkeyToTheEnd : public ::testing::TestWithParam<MonkeyCase> {
  protected:
    // What must be reached, each by the screen it belongs to (0: any) and a
    // node it shows.
    struct Goal {
        const char* name;
        int screen;
        const char* node;
    };
    static constexpr Goal kGoals[] = {
        {"quiz results", 4, "bilan"},
        {"target number results", 5, "nombreCible.bilan"},
        {"dominoes results", 6, "bilan"},
        {"duel results", 7, "bilanDuo"},
        {"duel with bonuses results", 8, "bilanDuo"},
        {"race results", 9, "spaceWin"},
        {"my scores", 0, "MesScores"},
        {"my badges", 0, "MesBadges"},
        {"my progress", 0, "MesProgres"},
    };
    // The virtual time one game may take before the pupil is deemed stuck.
    static constexpr double kGameSeconds = 240;

    void SetUp() override {
        const MonkeyCase& c = GetParam();
        rng_.seed(c.seed);
        h_ = std::make_unique<Harness>(Harness::Config{.size = c.size, .seed = c.seed});
        auto& sgc = h_->app().sgc();
        sgc.addUser("durand", "léa", "cm1", 5, "1234");
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        h_->app().sidePanel().ouvreLien = [](const QUrl&) { return true; };
        h_->start();
        wait(1.5);
    }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    void log(const QString& line) { std::fprintf(stderr, "monkey to the end: %s\n", qPrintable(line)); }

    static bool isShown(const Clip* c) {
        if (!c) return false;
        for (; c; c = c->parentClip())
            if (!c->isVisible() || c->alpha() < 0.05) return false;
        return true;
    }
    bool shown(const QString& path) const { return isShown(h_->find(path)); }

    void look() {
        for (const Goal& g : kGoals)
            if ((g.screen == 0 || h_->app().currentScreen() == g.screen) &&
                shown(QString::fromLatin1(g.node)))
                reached_.insert(g.name);
    }
    bool reached(const char* goal) const { return reached_.count(goal) != 0; }

    void wait(double seconds) {
        while (seconds > 1e-9) {
            const double d = std::min(seconds, 0.1);
            h_->advance(d);
            clock_ += d;
            seconds -= d;
            look();
        }
    }
    bool waitFor(const QString& path, double seconds = 3) {
        for (double t = 0; t < seconds && !shown(path); t += 0.1)
            wait(0.1);
        return shown(path);
    }

    // What the stage shows at its top level, for a failure's message.
    std::string onScreen() const {
        QStringList names;
        for (Clip* c : h_->app().root()->childClips())
            if (isShown(c)) names << c->name();
        return " (shown: " + names.join(' ').toStdString() + ")";
    }

    QPointF centre(const QString& path) const { return h_->centreOf(h_->find(path)); }

    // A press as pupils make them: mostly a click or a finger, sometimes a
    // double tap. Only on what is shown; false when it is not.
    bool press(const QString& path, bool finger = false) {
        if (!shown(path)) return false;
        const QPointF p = centre(path);
        const double roll = uniform(0, 1);
        if (roll < 0.1) {
            log("double tap " + path);
            h_->tapAt(p, 7);
            wait(uniform(0.01, 0.05));
            h_->tapAt(p, 7);
        } else if (finger || roll < 0.4) {
            log("touch " + path);
            h_->tapAt(p, 5);
        } else {
            log("click " + path);
            h_->clickAt(p);
        }
        look();
        return true;
    }

    // A wrong answer that a pupil might give: the right one off by a little.
    QString wrongOf(const QString& right) {
        const int v = right.toInt();
        const int off = 1 + pick(9);
        return QString::number(v > off && chance(0.5) ? v - off : v + off);
    }

    // ----- the options screens

    void chooseTables(const QString& options) {
        std::vector<int> tables{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        std::shuffle(tables.begin(), tables.end(), rng_);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(press(QStringLiteral("%1.coche%2").arg(options).arg(tables[size_t(i)])));
            wait(0.1);
        }
        wait(0.3);
        if (shown(options + ".btDisabled") || !shown(options + ".btDemarrer")) {
            press(options + ".btAll");
            wait(0.4);
        }
    }

    // A press that must lead to `expected`; pressed again, as a pupil does,
    // when a double tap undid it or the press came too early.
    bool pressFor(const QString& path, const QString& expected) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!waitFor(path)) return false;
            press(path);
            wait(0.8); // a double tap has had its second press by then
            if (waitFor(expected, 1.5)) return true;
        }
        return false;
    }

    // At the menu, with nothing over it. The second tap of a double tap on a
    // way back lands on what the menu has in that place: the side panel's
    // button, or a game's button, whose options the pupil then leaves.
    bool atMenu() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            wait(0.5);
            if (shown(QStringLiteral("panneauL"))) {
                log("closes the side panel");
                const QSize s = h_->stage().stageSize();
                h_->clickAt(QPointF(s.width() - 5, s.height() / 2.0));
                wait(1);
            }
            for (const char* options : {"option1", "option2", "option3", "optionDuo3"})
                if (shown(QStringLiteral("%1.btBack").arg(QLatin1String(options)))) {
                    log(QStringLiteral("leaves %1, opened by a second tap").arg(QLatin1String(options)));
                    press(QStringLiteral("%1.btBack").arg(QLatin1String(options)));
                    wait(1);
                }
            if (waitFor(QStringLiteral("menu.bt01")) && !shown(QStringLiteral("panneauL"))) return true;
        }
        return false;
    }

    bool open(int screen, const QString& options) {
        return atMenu() &&
               pressFor(QStringLiteral("menu.bt%1").arg(screen - 3, 2, 10, QLatin1Char('0')), options);
    }

    // ----- the games

    void playQuiz() {
        const QString o = QStringLiteral("option1");
        ASSERT_TRUE(open(4, o)) << "the quiz's options" << onScreen();
        chooseTables(o);
        EXPECT_TRUE(press(o + ".switchNbQuestions.bt01"));
        wait(0.2);
        ASSERT_TRUE(press(o + ".btDemarrer"));
        auto& quiz = h_->game<TablesQuiz>(TablesQuiz::kScreen);
        const double until = clock_ + kGameSeconds;
        while (!reached("quiz results") && clock_ < until) {
            if (!waitFor(QStringLiteral("exoTables.clavier.btValider"), 1)) continue;
            const QString answer = chance(0.7) ? quiz.reponseT : wrongOf(quiz.reponseT);
            const bool keys = chance(0.3);
            log("quiz answers " + answer + (keys ? " on the keyboard" : " on the keypad"));
            for (const QChar d : answer) {
                if (keys)
                    h_->key(Qt::Key_0 + d.digitValue(), QString(d));
                else
                    press(QStringLiteral("exoTables.clavier.t") + d);
                wait(uniform(0.02, 0.3));
            }
            if (keys)
                h_->key(Qt::Key_Return, QStringLiteral("\r"));
            else
                press(QStringLiteral("exoTables.clavier.btValider"));
            wait(0.5);
            // The correction is read, then a tap anywhere goes on.
            h_->clickAt(QPointF(3, 3));
            wait(0.8);
        }
        ASSERT_TRUE(reached("quiz results"));
        leaveResults("bilan", o);
    }

    void playTargetNumber() {
        const QString o = QStringLiteral("option2");
        ASSERT_TRUE(open(5, o)) << "the target number's options" << onScreen();
        if (chance(0.5)) {
            EXPECT_TRUE(press(o + ".switchNiveau.bt0" + QString::number(1 + pick(2))));
        }
        wait(0.2);
        ASSERT_TRUE(press(o + ".btDemarrer"));
        wait(1);
        auto& tn = h_->game<TargetNumber>(TargetNumber::kScreen);
        const double until = clock_ + kGameSeconds;
        while (!reached("target number results") && clock_ < until) {
            if (!shown(QStringLiteral("nombreCible.cible"))) {
                wait(0.3);
                continue;
            }
            // Boxes picked before are put back first.
            for (int i : QList<int>(tn.arrayIndexBoitesEnCours))
                press(QStringLiteral("nombreCible.boite%1").arg(i));
            std::vector<int> idle;
            for (int i = 0; i < tn.arrayBoites.size(); ++i)
                if (tn.arrayBoites[i].etat == target_number::kIdle && isShown(tn.arrayBoites[i].clip))
                    idle.push_back(i);
            if (idle.empty()) {
                wait(0.3);
                continue;
            }
            std::vector<int> way = productOf(tn, idle, tn.produitCible);
            if (way.empty() || chance(0.15)) way = {idle[size_t(pick(int(idle.size())))]};
            for (int i : way) {
                press(QStringLiteral("nombreCible.boite%1").arg(i));
                wait(uniform(0.03, 0.2));
            }
            wait(0.3);
        }
        ASSERT_TRUE(reached("target number results"));
        leaveResults("nombreCible.bilan", o);
    }

    // Boxes among `idle` whose values multiply to `target`: one, two or three.
    static std::vector<int> productOf(const TargetNumber& tn, const std::vector<int>& idle, int target) {
        const auto val = [&](int i) { return tn.arrayBoites[i].val; };
        for (int a : idle)
            if (val(a) == target) return {a};
        for (size_t i = 0; i < idle.size(); ++i)
            for (size_t j = i + 1; j < idle.size(); ++j)
                if (val(idle[i]) * val(idle[j]) == target) return {idle[i], idle[j]};
        for (size_t i = 0; i < idle.size(); ++i)
            for (size_t j = i + 1; j < idle.size(); ++j)
                for (size_t k = j + 1; k < idle.size(); ++k)
                    if (val(idle[i]) * val(idle[j]) * val(idle[k]) == target)
                        return {idle[i], idle[j], idle[k]};
        return {};
    }

    void dragTo(const QString& piece, const QPointF& to) {
        if (chance(0.5)) {
            log("drag " + piece);
            h_->drag(piece, to, 6);
        } else {
            log("finger drag " + piece);
            const QPointF from = centre(piece);
            h_->touchDown(4, from);
            for (int i = 1; i <= 6; ++i) {
                h_->touchMove(4, from + (to - from) * (i / 6.0));
                wait(1.0 / 60);
            }
            h_->touchUp(4, to);
        }
    }

    void playDominoes() {
        const QString o = QStringLiteral("option3");
        ASSERT_TRUE(open(6, o)) << "the dominoes' options" << onScreen();
        // The number first: more dominoes may need more tables.
        EXPECT_TRUE(press(o + ".switchNbDominos.bt" + QString::number(1 + pick(3)))); // 10, 14 or 18
        wait(0.2);
        chooseTables(o);
        ASSERT_TRUE(press(o + ".btDemarrer"));
        ASSERT_TRUE(waitFor(QStringLiteral("piste.domino1"), 3)) << onScreen();
        wait(1.5);
        auto& game = h_->game<Dominoes>(Dominoes::kScreen);
        const int n = game.nbDominos;
        for (int attempt = 0; attempt < 4 && !reached("dominoes results"); ++attempt) {
            // Domino num k after num k - 1, round the track from any slot;
            // the first layout is sometimes wrong on purpose.
            const int start = pick(n);
            std::vector<int> slotOf(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                const int num = h_->find(QStringLiteral("piece%1").arg(k))->property("num").toInt();
                slotOf[size_t(k)] = (start + num) % n + 1;
            }
            if (attempt == 0 && chance(0.6)) std::swap(slotOf[0], slotOf[1]);
            std::vector<int> order(static_cast<size_t>(n));
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), rng_);
            for (int k : order) {
                dragTo(QStringLiteral("piece%1").arg(k),
                       centre(QStringLiteral("piste.domino%1").arg(slotOf[size_t(k)])));
                wait(uniform(0.1, 0.7));
            }
            wait(0.6);
            // A press while the button still grows may be lost: pressed again.
            for (int tap = 0; tap < 3 && !shown(QStringLiteral("erreurD")) && !reached("dominoes results");
                 ++tap) {
                EXPECT_TRUE(press(QStringLiteral("dominoTables.btVerifier")))
                    << "a full track can be verified";
                wait(1);
            }
            if (waitFor(QStringLiteral("erreurD.btContinuer"), 1)) {
                press(QStringLiteral("erreurD.btContinuer"));
                wait(0.6);
                press(QStringLiteral("dominoTables.btReplace"));
                wait(1.5);
            }
        }
        ASSERT_TRUE(waitFor(QStringLiteral("bilan"), 2)) << onScreen();
        leaveResults("bilan", o);
    }

    void playDuel(int screen) {
        const QString o = QStringLiteral("option1");
        const char* goal = screen == 7 ? "duel results" : "duel with bonuses results";
        ASSERT_TRUE(open(screen, o)) << goal << onScreen();
        chooseTables(o);
        EXPECT_TRUE(press(o + ".switchNbQuestions.bt01"));
        EXPECT_TRUE(press(o + ".switchDelaiT.bt01"));
        wait(0.2);
        ASSERT_TRUE(press(o + ".btDemarrer"));
        ASSERT_TRUE(waitFor(QStringLiteral("players.btGo"))) << onScreen();
        wait(0.3);
        press(QStringLiteral("players.btGo"));
        wait(5.5);
        auto& duel = h_->game<Duel>(screen);
        const double until = clock_ + kGameSeconds;
        while (!reached(goal) && clock_ < until) {
            // Each player may answer, right or wrong, or let the time run out.
            std::vector<int> validating;
            for (int p : {1, 2}) {
                const QString pad = QStringLiteral("clavier%1").arg(p);
                if (!shown(pad + ".btValider") || chance(0.4)) continue;
                const QString right = duel.joueur(p).reponse;
                const QString answer = right.isEmpty() || chance(0.4) ? wrongOf(right) : right;
                for (const QChar d : answer)
                    press(pad + ".t" + d, true);
                validating.push_back(p);
            }
            if (validating.size() == 2 && chance(0.5)) {
                log("both validate in one touch event");
                h_->touchesAt({centre("clavier1.btValider"), centre("clavier2.btValider")});
            } else {
                for (int p : validating)
                    press(QStringLiteral("clavier%1.btValider").arg(p), true);
            }
            if (screen == 8)
                for (int p : {1, 2})
                    if (chance(0.3)) press(QStringLiteral("suiviDuo.zoneBonusP%1").arg(p), true);
            wait(uniform(0.3, 3));
        }
        ASSERT_TRUE(reached(goal));
        wait(0.6);
        if (chance(0.5)) {
            press(QStringLiteral("bilanDuo.btBack"));
        } else {
            press(QStringLiteral("bilanDuo.btReplay"));
            ASSERT_TRUE(waitFor(o + ".btBack")) << onScreen();
            wait(0.3);
            press(o + ".btBack");
        }
        wait(0.6);
    }

    void playRace() {
        const QString o = QStringLiteral("optionDuo3");
        ASSERT_TRUE(open(9, o)) << "the race's options" << onScreen();
        chooseTables(o);
        ASSERT_TRUE(press(o + ".btDemarrer"));
        wait(5.5);
        auto& race = h_->game<SpaceRace>(9);
        const double until = clock_ + kGameSeconds;
        while (!reached("race results") && clock_ < until) {
            QList<QPointF> taps;
            for (int p : {1, 2}) {
                const QString pad = QStringLiteral("clavier%1").arg(p);
                if (!shown(pad + ".bt01") || chance(0.2)) continue;
                const QString right = p == 1 ? race.reponsePlayer1 : race.reponsePlayer2;
                int button = 1 + pick(4);
                if (chance(0.6))
                    for (int b = 1; b <= 4; ++b)
                        if (auto* t = qobject_cast<engine::TextField*>(
                                h_->find(pad + QStringLiteral(".bt0%1.val").arg(b))))
                            if (t->text() == right) button = b;
                taps << centre(pad + QStringLiteral(".bt0%1").arg(button));
            }
            if (taps.size() == 2 && chance(0.5)) {
                log("both tap in one touch event");
                h_->touchesAt(taps);
            } else {
                for (const QPointF& t : taps)
                    h_->tapAt(t, 6);
            }
            look();
            wait(uniform(0.3, 2.2));
        }
        ASSERT_TRUE(reached("race results"));
        wait(0.6);
        leaveResults("spaceWin", o);
    }

    // Back to the menu from a results panel, directly or by playing again
    // and then leaving the options.
    void leaveResults(const QString& panel, const QString& options) {
        wait(1);
        if (chance(0.5)) {
            press(panel + ".btGoBackMenu");
        } else {
            press(panel + ".btPlayAgain");
            ASSERT_TRUE(waitFor(options + ".btBack")) << "the options after playing again" << onScreen();
            wait(0.3);
            press(options + ".btBack");
        }
        wait(0.8);
    }

    void visitAccountPages() {
        ASSERT_TRUE(atMenu()) << onScreen();
        ASSERT_TRUE(pressFor(QStringLiteral("profil"), QStringLiteral("menuProfil.bt01"))) << onScreen();
        wait(0.5);
        ASSERT_TRUE(pressFor(QStringLiteral("menuProfil.bt01"), QStringLiteral("MesScores.btE1")))
            << onScreen();
        wait(0.5);
        press(QStringLiteral("MesScores.btE") + QString::number(1 + pick(3)));
        wait(1);
        ASSERT_TRUE(pressFor(QStringLiteral("MesScores.bt02"), QStringLiteral("MesBadges.bt04")))
            << onScreen();
        wait(0.5);
        ASSERT_TRUE(pressFor(QStringLiteral("MesBadges.bt04"), QStringLiteral("MesProgres.btQuitter")))
            << onScreen();
        wait(0.5);
        press(QStringLiteral("MesProgres.btQuitter"));
        wait(1);
    }

    std::mt19937_64 rng_;
    std::unique_ptr<Harness> h_;
    double clock_ = 0;
    std::set<std::string> reached_;
};

TEST_P(MonkeyToTheEnd, EveryResultsPanelAndAccountPageIsReached) {
    const MonkeyCase& c = GetParam();
    std::fprintf(stderr, "monkey to the end: seed %llu at %dx%d\n", static_cast<unsigned long long>(c.seed),
                 c.size.width(), c.size.height());
    std::vector<int> games{4, 5, 6, 7, 8, 9};
    std::shuffle(games.begin(), games.end(), rng_);
    for (int g : games) {
        SCOPED_TRACE(g);
        switch (g) {
        case 4:
            playQuiz();
            break;
        case 5:
            playTargetNumber();
            break;
        case 6:
            playDominoes();
            break;
        case 7:
        case 8:
            playDuel(g);
            break;
        case 9:
            playRace();
            break;
        }
        if (HasFatalFailure()) break;
        ASSERT_TRUE(atMenu()) << "back to the menu after game " << g << onScreen();
    }
    if (!HasFatalFailure()) visitAccountPages();
    QStringList missing;
    for (const Goal& g : kGoals)
        if (!reached(g.name)) missing << QString::fromLatin1(g.name);
    EXPECT_TRUE(missing.isEmpty()) << "never reached: " << qPrintable(missing.join(", "));
    std::fprintf(stderr, "monkey to the end: %zu of %zu reached in %.0f s of play\n", reached_.size(),
                 std::size(kGoals), clock_);
}

// Two seeds at two sizes, and the extra seeds of KALKORA_MONKEY_SEEDS at both.
std::vector<MonkeyCase> toTheEndCases() {
    std::vector<MonkeyCase> cases{{21, {1366, 768}, true}, {22, {1024, 768}, true}};
    for (quint64 seed : extraSeeds())
        for (QSize size : {QSize(1366, 768), QSize(1024, 768)})
            cases.push_back({seed, size, true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyToTheEnd, ::testing::ValuesIn(toTheEndCases()), caseName);

} // namespace
