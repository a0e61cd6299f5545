// Nodes painted from their cached pictures must look exactly as nodes drawn
// afresh: whole screens are painted both ways and compared, after the changes
// a stale picture would miss (a tint, a frame, a text).
#include "support/fixture_gtest.h"

#include "engine/node_cache.h"
#include "engine/text_field.h"
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_play.h"
#include "shell/app.h"
#include "shell/main_menu.h"

#include <QGraphicsScene>
#include <QPainter>

#include <functional>

using engine::Clip;
using engine::NodeCache;
using engine::TextField;

namespace {

// Pixels that differ by more than a rounding step, as a share of the picture.
struct Difference {
    double share = 0;
    int worst = 0;
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    if (a.size() != b.size()) return {1.0, 255};
    int off = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int m =
                std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                          std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
            d.worst = std::max(d.worst, m);
            if (m > 24) ++off;
        }
    }
    d.share = double(off) / (double(a.width()) * a.height());
    return d;
}

void walk(Clip* c, const std::function<void(Clip*)>& f) {
    f(c);
    for (Clip* k : c->childClips())
        walk(k, f);
}

class NodeCacheTest : public GameTest {
  protected:
    void TearDown() override {
        Clip::setCachingEnabled(true);
        NodeCache::setBudget(64ll * 1024 * 1024);
    }
    // A frame as the game shows it: painted twice, since a node that stopped
    // between pixels is rendered sharp on the paint after it settled.
    QImage frame(double dpr = 1.0) {
        QImage img;
        for (int i = 0; i < 2; ++i) {
            const QSize s = h->stage().stageSize();
            img = QImage(s * dpr, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(dpr);
            img.fill(h->stage().backgroundBrush().color());
            QPainter p(&img);
            p.setRenderHints(h->stage().renderHints());
            h->stage().scene()->render(&p, QRectF(QPointF(0, 0), QSizeF(s)),
                                       QRectF(QPointF(0, 0), QSizeF(s)));
        }
        return img;
    }
    // The same frame with the cache on and off.
    void expectSameBothWays(const std::string& what, double dpr = 1.0) {
        Clip::setCachingEnabled(true);
        const QImage cached = frame(dpr);
        Clip::setCachingEnabled(false);
        const QImage fresh = frame(dpr);
        Clip::setCachingEnabled(true);
        const Difference d = compare(cached, fresh);
        EXPECT_LT(d.share, 0.0005) << what << ": " << d.share * 100 << " % of the pixels differ (worst "
                                   << d.worst << ")";
        if (d.share >= 0.0005) {
            cached.save(QString::fromStdString("/tmp/node_cache_" + what + "_on.png"));
            fresh.save(QString::fromStdString("/tmp/node_cache_" + what + "_off.png"));
        }
    }
    // After a first frame has filled the caches: a tint, a new frame and a new
    // text on visible nodes of the screen, then the screen painted both ways.
    void changeAndCompare(const std::string& screen) {
        frame();
        Clip *framed = nullptr, *texted = nullptr, *tinted = nullptr;
        walk(h->app().root(), [&](Clip* c) {
            if (!c->visibleOnStage() || c->alpha() <= 0.5) return;
            if (!framed && c->totalFrames() > 1 && c->hasCachedPicture()) framed = c;
            auto* t = qobject_cast<TextField*>(c);
            if (!texted && t && !t->text().isEmpty() && t->hasCachedPicture()) texted = c;
            if (!tinted && !t && c->hasCachedPicture() && c->stageBounds().width() > 40) tinted = c;
        });
        ASSERT_TRUE(tinted && texted) << screen;
        tinted->setTint(QColor(0xE5, 0x62, 0xA0), 0.7);
        auto* t = static_cast<TextField*>(texted);
        t->setText(t->text() + QStringLiteral("8"));
        if (framed) framed->gotoFrame(framed->currentFrame() % framed->totalFrames() + 1);
        expectSameBothWays(screen + "_changed");
        // The tint moves on, as under a tween, and a colour change follows.
        frame();
        tinted->setTint(QColor(0x5C, 0xCE, 0xFF), 0.4);
        t->setColor(QColor(0x9B, 0xDD, 0x40));
        expectSameBothWays(screen + "_retinted");
    }

  public:
    void openMenu(QSize size) {
        make({.size = size});
        h->start();
        h->advance(2.0);
    }
    void openQuizQuestion(QSize size) {
        make({.size = size});
        h->start();
        h->app().mainMenu().nettoyageMain();
        TablePanel::of(h->app()).arrayTablesSelection = {2, 3, 7};
        auto& quiz = h->app().gameAs<TablesQuiz>(4);
        quiz.nbQuestionsT = 10;
        quiz.delaiT = 20;
        quiz.arrayTypeT = {1, 1};
        quiz.play().addjeu1();
        h->advance(3.3); // the time bar is shrinking
    }
    void openTargetGrid(QSize size) {
        make({.size = size, .seed = 7});
        h->start();
        ASSERT_TRUE(h->click("menu.bt02"));
        h->advance(0.5);
        ASSERT_TRUE(h->click("option2.btDemarrer"));
        h->advance(2.0);
        ASSERT_TRUE(h->find("nombreCible"));
    }
};

struct ScreenCase {
    const char* name;
    void (NodeCacheTest::*open)(QSize);
};
const ScreenCase kScreens[] = {{"menu", &NodeCacheTest::openMenu},
                               {"quiz", &NodeCacheTest::openQuizQuestion},
                               {"target", &NodeCacheTest::openTargetGrid}};
const QSize kSizes[] = {{1366, 768}, {1920, 1080}};

TEST_F(NodeCacheTest, ScreensLookTheSameWithAndWithoutTheCacheAfterTintFrameAndTextChanges) {
    for (const auto& sc : kScreens) {
        for (const QSize& size : kSizes) {
            const std::string what = std::string(sc.name) + "_" + std::to_string(size.width());
            SCOPED_TRACE(what);
            (this->*sc.open)(size);
            if (HasFatalFailure()) return;
            expectSameBothWays(what);
            changeAndCompare(what);
        }
    }
}

TEST_F(NodeCacheTest, AtTwiceTheDevicePixelsTheCachedMenuIsAsSharpAsADirectOne) {
    openMenu({1366, 768});
    expectSameBothWays("menu_dpr2", 2.0);
}

// A card like the game's: a bordered rounded box with a number on it.
Clip* addCard(Clip* root, const QString& name, QPointF at) {
    auto* c = root->addChild(new Clip(name));
    c->addRoundedRect(QRectF(0, 0, 90, 60), 14, QColor(0x26, 0x2E, 0x48), QPen(QColor(0x61, 0x6C, 0x8E), 3));
    auto* t = new TextField(QStringLiteral("val"), c);
    t->setPixelSize(28);
    t->setText(QStringLiteral("42"));
    t->setPos(12, 10);
    c->setPos(at);
    return c;
}

TEST_F(NodeCacheTest, MovingTurningFadingAndTintingReuseThePictureWhileNewContentRendersAgain) {
    openMenu({1366, 768});
    h->app().mainMenu().nettoyageMain();
    Clip* card = addCard(h->app().root(), QStringLiteral("card"), {100.25, 100.5});
    frame();
    ASSERT_TRUE(card->hasCachedPicture());
    const quint64 before = NodeCache::renderCount();
    // Each step keeps changing, as under a tween: not one render.
    for (int i = 1; i <= 5; ++i) {
        card->setPos(100.25 + i * 3.3, 100.5 + i * 1.7);
        card->setRotationDeg(i * 7);
        card->setAlpha(1.0 - i * 0.1);
        card->setTint(QColor(0x5C, 0xCE, 0xFF), i * 0.2);
        QImage img = frame().copy(0, 0, 1, 1);
        Q_UNUSED(img);
    }
    // frame() paints twice: the second paint of a still node settles it sharp,
    // one render for the card and one for its text per step at most.
    EXPECT_LE(NodeCache::renderCount() - before, 10u);
    const quint64 settled = NodeCache::renderCount();
    frame();
    EXPECT_EQ(NodeCache::renderCount(), settled) << "a still node renders no more";
    // A new look does render again, and matches a direct drawing.
    card->child(QStringLiteral("val"))->setScaleXY(1.5);
    auto* t = card->childAs<TextField>(QStringLiteral("val"));
    t->setText(QStringLiteral("108"));
    frame();
    EXPECT_GT(NodeCache::renderCount(), settled);
    expectSameBothWays("card_turned");
}

TEST_F(NodeCacheTest, PicturesStayWithinTheBudgetAndGoWithTheirNode) {
    openMenu({1366, 768});
    h->app().mainMenu().nettoyageMain();
    frame();
    const qint64 base = NodeCache::totalBytes();
    std::vector<Clip*> cards;
    for (int i = 0; i < 60; ++i)
        cards.push_back(addCard(h->app().root(), QStringLiteral("c%1").arg(i),
                                {20.0 + (i % 12) * 100, 20.0 + (i / 12) * 80}));
    frame();
    const qint64 withCards = NodeCache::totalBytes();
    EXPECT_GT(withCards, base);
    // Destroyed nodes give their memory back.
    for (int i = 30; i < 60; ++i)
        delete cards[i];
    cards.resize(30);
    EXPECT_LT(NodeCache::totalBytes(), withCards);
    // Under a small budget the least recently shown pictures go, and the screen still looks right.
    NodeCache::setBudget(base + 200 * 1024);
    frame();
    EXPECT_LE(NodeCache::totalBytes(), std::max(NodeCache::budget(), base) + 64 * 1024);
    expectSameBothWays("budget");
}

} // namespace
