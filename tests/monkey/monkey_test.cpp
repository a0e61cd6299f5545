// A seeded monkey: thousands of random taps, double taps, two-finger touches,
// drags, keys and waits over every screen a pupil can reach, at two screen
// sizes, as a guest and as a pupil. It fails on a crash or a sanitizer report
// (the process dies), and on a moment when nothing on screen takes a press
// for longer than any animation lasts. Every action is written to stderr as
// it is done, so that a failing run shows the seed and the way to it.
#include "fixture_gtest.h"

#include "accounts/system_gestion_compte.h"
#include "engine/stage.h"
#include "engine/text_field.h"
#include "shell/side_panel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <set>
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

constexpr int kActions = 1500;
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
}

// The suite's seeds, and any others named in KALKORA_MONKEY_SEEDS (a comma
// list), each of those at both sizes, as a guest and as a pupil.
std::vector<MonkeyCase> monkeyCases() {
    std::vector<MonkeyCase> cases{
        {11, {1366, 768}, false}, {12, {1366, 768}, true}, {13, {1024, 768}, false}, {14, {1024, 768}, true}};
    const QStringList extra = qEnvironmentVariable("KALKORA_MONKEY_SEEDS").split(',', Qt::SkipEmptyParts);
    for (const QString& s : extra) {
        bool ok = false;
        const quint64 seed = s.trimmed().toULongLong(&ok);
        if (!ok) continue;
        for (QSize size : {QSize(1366, 768), QSize(1024, 768)})
            for (bool pupil : {false, true})
                cases.push_back({seed, size, pupil});
    }
    return cases;
}

// gtest shows a case's parameter beside its name: the same words rather than its bytes.
void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << caseName({c, 0});
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(monkeyCases()), caseName);

} // namespace
