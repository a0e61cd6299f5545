// Every game's results at the screen sizes of the classrooms: the window in
// the middle of the screen, nothing of the finished game showing or taking a
// press, the record ribbon clear of the title and the score, and the banners
// of a new record clear of the title and of the QR code's caption.
#include "support/fixture_gtest.h"

#include "engine/stage.h"
#include "engine/text_field.h"
#include "results_visits.h"

using engine::Clip;

namespace {

QString pathOf(const Clip* c) {
    QStringList names;
    for (const Clip* p = c; p && p->parentClip(); p = p->parentClip())
        names.prepend(p->name());
    return names.join('.');
}

bool shown(const Clip* c) {
    double alpha = 1;
    for (const Clip* p = c; p; p = p->parentClip()) {
        if (!p->isVisible() || !p->presentOnFrame()) return false;
        alpha *= p->alpha();
    }
    return alpha > 0.05;
}

// The texts and pressable nodes on the stage that belong to none of `windows`
// and to no banner.
QStringList strays(Clip* root, const QList<Clip*>& windows, const QRectF& screen) {
    QStringList out;
    std::function<void(Clip*)> walk = [&](Clip* c) {
        if (c->name() == "Notify") return;
        for (Clip* w : windows)
            if (c == w) return;
        if (!shown(c) || !c->stageBounds().intersects(screen)) return;
        auto* t = qobject_cast<engine::TextField*>(c);
        if (t && !t->text().trimmed().isEmpty())
            out << QStringLiteral("text %1 \"%2\"").arg(pathOf(c), t->text());
        if (c->listensToPresses() && c->mouseEnabled() && c->name() != "cache")
            out << QStringLiteral("pressable %1").arg(pathOf(c));
        for (Clip* child : c->childClips())
            walk(child);
    };
    walk(root);
    return out;
}

QString boxText(const QRectF& r) {
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(r.x(), 0, 'f', 0)
        .arg(r.y(), 0, 'f', 0)
        .arg(r.width(), 0, 'f', 0)
        .arg(r.height(), 0, 'f', 0);
}

qsizetype banners(Harness& h) {
    qsizetype n = 0;
    for (Clip* b : h.app().root()->childClips())
        n += b->name() == "Notify";
    return n;
}

class ResultsLayout : public ::testing::TestWithParam<QSize> {};

TEST_P(ResultsLayout, WindowCentredAloneAndClearOfRibbonAndBanners) {
    const QSize size = GetParam();
    const QRectF screen(QPointF(0, 0), QSizeF(size));
    for (const ResultsVisit& v : resultsVisits()) {
        SCOPED_TRACE(v.name);
        Harness h({.size = size, .seed = 3});
        auto& sgc = h.app().sgc();
        sgc.addUser("durand", "léa", "cm1", 5, "1234");
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        h.start();
        h.advance(1.5);
        v.go(h);
        h.advance(2);

        Clip* panel = h.find(v.panel);
        ASSERT_NE(panel, nullptr) << v.panel;
        QList<Clip*> windows{panel};
        if (Clip* other = h.find("spaceLoose")) windows << other;
        // The window's own drawing: a list that scrolls inside it reaches further, under its mask.
        QRectF all;
        for (Clip* w : windows)
            all |=
                w->sceneTransform().mapRect(w->contentRect().isEmpty() ? w->localBounds() : w->contentRect());
        // The two half panels of the race meet in the middle; every other window has its centre there.
        const QPointF centre = windows.size() > 1 ? all.center() : panel->mapToScene(QPointF(0, 0));
        EXPECT_NEAR(centre.x(), size.width() / 2.0, 1.5) << v.name;
        EXPECT_NEAR(centre.y(), size.height() / 2.0, 1.5) << v.name;
        EXPECT_TRUE(screen.adjusted(-1, -1, 1, 1).contains(all))
            << v.name << " " << boxText(all).toStdString();

        const QStringList left = strays(h.app().root(), windows, screen);
        EXPECT_TRUE(left.isEmpty()) << v.name << " shows beside its results:\n  "
                                    << left.join("\n  ").toStdString();

        // A record with a badge: the ribbon and two banners, as a pupil sees them at their worst.
        if (Clip* ribbon = panel->child("highscore")) {
            ribbon->setVisible(true);
            for (const char* name : {"titre", "score"}) {
                Clip* t = panel->child(QString::fromLatin1(name));
                ASSERT_NE(t, nullptr) << name;
                EXPECT_FALSE(ribbon->stageBounds().intersects(t->stageBounds()))
                    << v.name << ": the ribbon " << boxText(ribbon->stageBounds()).toStdString() << " covers "
                    << name << " " << boxText(t->stageBounds()).toStdString();
            }
        }
        if (panel->child("clipQrCode")) {
            // The game's own banners gone, the two a record with a badge sends.
            h.advance(3.0);
            ASSERT_EQ(banners(h), 0);
            h.app().setNotification("Success", "Nouveau Highscore !");
            h.app().setNotification("Success", "Nouveau badge débloqué !");
            h.advance(1.0);
            for (Clip* b : h.app().root()->childClips()) {
                if (b->name() != "Notify") continue;
                for (const char* name : {"titre", "clipQrCode.titre"}) {
                    Clip* t = panel->child(QString::fromLatin1(name));
                    ASSERT_NE(t, nullptr) << name;
                    if (!shown(t)) continue;
                    EXPECT_FALSE(b->stageBounds().intersects(t->stageBounds()))
                        << v.name << ": a banner " << boxText(b->stageBounds()).toStdString() << " covers "
                        << name << " " << boxText(t->stageBounds()).toStdString();
                }
            }
            EXPECT_EQ(banners(h), 2);
        }
        if (qEnvironmentVariableIsSet("KALKORA_RESULTS_SHOTS")) {
            QString game = QString::fromLatin1(v.name);
            game.chop(QStringLiteral("_results").size());
            h.screenshot(QStringLiteral("%1/%2-%3x%4.png")
                             .arg(qEnvironmentVariable("KALKORA_RESULTS_SHOTS"), game)
                             .arg(size.width())
                             .arg(size.height()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResultsLayout,
                         ::testing::Values(QSize(1024, 768), QSize(1366, 768), QSize(1280, 800),
                                           QSize(1920, 1080), QSize(2560, 1600)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
