// The header line and the past-games tiles of the games' options cards, built
// once so that every game's card reads the same way.
#include "games/common/options_header.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/common.h"
#include "ui/game_pictures.h"
#include "ui/palette.h"

#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {

// Draws the shared parts of an options card straight onto a panel the caller supplies, then
// switches its summary between two states. addOptionsHeader lays the header out from both ends:
// back button, picture and title from the left, pills from the right. addSummaryTiles creates the
// tiles and, over the same area, a first-game line that starts hidden. showSummary later finds
// those pieces by their child names and shows one set or the other, so it has to run after
// addSummaryTiles to have any effect, and a name changed in one must change in the other.
constexpr double kBackX = -444;
constexpr double kRightEdge = 472;
constexpr double kPillGap = 14;

// The shadow is added before the disc so that it lies beneath, showing 4 units lower. The arrow is
// an open stroke with its tip at x = -7, so it points left. With mouse children off, the button
// takes the presses as one piece.
Clip* backButton() {
    auto* bt = new Clip(QStringLiteral("btBack"));
    const double d = kOptionsButtonH;
    bt->addEllipse(QRectF(-d / 2, -d / 2 + 4, d, d), withAlpha(palette::night, 0.55));
    bt->addEllipse(QRectF(-d / 2, -d / 2, d, d), palette::card, QPen(palette::outline, 2));
    QPainterPath arrow;
    arrow.moveTo(7, -13);
    arrow.lineTo(-7, 0);
    arrow.lineTo(7, 13);
    bt->addShape(arrow, Qt::NoBrush, QPen(palette::primary, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    bt->setButtonMode(true);
    bt->setMouseChildren(false);
    return bt;
}

enum class Icon { Question, Medal };

// A pill with a round icon and a word, its right edge on the origin.
Clip* iconPill(const QString& name, const QString& word, Icon icon, const QColor& iconColour) {
    auto* bt = new Clip(name);
    // The label is created before anything is drawn because the pill's width depends on its
    // measured text; it is added to the button last.
    auto* t = text(QStringLiteral("label"), word, 23, true, palette::primary, engine::TextField::Anchor::Left,
                   TextStyle::Line);
    const double iconD = 34, padL = 16, gap = 10, padR = 24, h = kOptionsButtonH;
    // The fixed parts add up to 84 units, so a word 80 wide gives a pill 164 wide, running from x
    // = -164 to 0. Growing leftwards from the origin lets the caller align pills by their right
    // edge.
    const double w = padL + iconD + gap + t->textWidth() + padR;
    const QRectF r(-w, -h / 2, w, h);
    bt->addRoundedRect(r.translated(0, 5), h / 2, withAlpha(palette::night, 0.55));
    bt->addRoundedRect(r, h / 2, palette::card, QPen(palette::outline, 2));
    auto* ic = bt->addChild(new Clip(QStringLiteral("icone")));
    ic->addEllipse(QRectF(-iconD / 2, -iconD / 2, iconD, iconD), iconColour);
    if (icon == Icon::Question) {
        ic->addChild(text(QStringLiteral("signe"), QStringLiteral("?"), 24, true, palette::night,
                          TextField::Anchor::Center, TextStyle::Line));
    } else {
        // Ten points 36 degrees apart, alternating between radius 10.5 and 4.5, make a
        // five-pointed star. Starting at -90 degrees puts a tip at the top, since y grows
        // downwards; the +1 lowers the whole star by one unit.
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double a = qDegreesToRadians(-90.0 + i * 36.0);
            const double rr = i % 2 ? 4.5 : 10.5;
            star << QPointF(std::cos(a) * rr, std::sin(a) * rr + 1);
        }
        QPainterPath sp;
        sp.addPolygon(star);
        sp.closeSubpath();
        ic->addShape(sp, palette::night);
    }
    // The icon is centred on its own origin, so half its diameter is added after the left padding:
    // 33 units from the pill's left end. The label, anchored left, starts at 60.
    ic->setPos(-w + padL + iconD / 2, 0);
    ic->setMouseEnabled(false);
    t->setPos(-w + padL + iconD + gap, 0);
    bt->addChild(t);
    bt->setButtonMode(true);
    bt->setMouseChildren(false);
    return bt;
}

} // namespace

void addOptionsHeader(Clip* o, const OptionsHeader& h) {
    const double y = kOptionsHeaderY;
    o->addChild(backButton())->setPos(kBackX, y);
    // Half the button, a gap of 16 and half the picture: -444 + 32 + 16 + 30 = -366. The title
    // then starts at -324.
    const double pictureX = kBackX + kOptionsButtonH / 2 + 16 + kOptionsPictureSize / 2;
    o->addChild(makeGamePicture(h.picture, kOptionsPictureSize))->setPos(pictureX, y);
    auto* titre = text(QStringLiteral("titre"), h.title, 34, true, palette::primary,
                       engine::TextField::Anchor::Left, TextStyle::Line);
    titre->setPos(pictureX + kOptionsPictureSize / 2 + 12, y);
    o->addChild(titre);
    // The right edge still free: each pill is placed against it. Only the rules pill moves it, by
    // its width plus the gap, so without rules the badges pill stands at 472 itself.
    double right = kRightEdge;
    if (h.rules) {
        auto* regle = o->addChild(iconPill(QStringLiteral("btRegle"), QStringLiteral("Règles"),
                                           Icon::Question, palette::highlight));
        regle->setPos(right, y);
        right -= regle->width() + kPillGap;
    }
    if (h.badges) {
        auto* badges = o->addChild(
            iconPill(QStringLiteral("btBadges"), QStringLiteral("Badges"), Icon::Medal, palette::answer));
        badges->setPos(right, y);
    }
}

void addSummaryTiles(Clip* o, const QRectF& area) {
    auto* tuiles = o->addChild(new Clip(QStringLiteral("tuiles")));
    tuiles->setMouseEnabled(false);
    // Three tiles share the width left by two gaps: in the default area (464 - 20) / 3 = 148, with
    // left edges at 8, 166 and 324, the last tile ending at 472.
    const double w = (area.width() - 2 * kSummaryGap) / 3;
    struct Tile {
        const char* title;
        const char* value;
        const char* date;
        QColor accent;
    };
    // The second and third columns are the child names given to the text fields; a null date means
    // the tile has no date line. Titles hold accents and are read as UTF-8.
    const Tile tiles[] = {{"Dernière partie", "lastScore", "dateLastScore", palette::answer},
                          {"Meilleur score", "bestScore", "dateBestScore", palette::highlight},
                          {"Parties jouées", "nbParties", nullptr, palette::right}};
    for (int i = 0; i < 3; ++i) {
        const Tile& t = tiles[i];
        const QRectF r(area.left() + i * (w + kSummaryGap), area.top(), w, area.height());
        tuiles->addRoundedRect(r, 22, withAlpha(palette::night, 0.6), QPen(withAlpha(t.accent, 0.7), 2));
        auto* titre = text(QStringLiteral("titre%1").arg(i + 1), QString::fromUtf8(t.title), 20, false,
                           palette::secondary, TextField::Anchor::Center, TextStyle::Line);
        titre->setMaxWidth(w - 12);
        titre->setPos(r.center().x(), r.top() + 28);
        tuiles->addChild(titre);
        // The three values on one line, the dates under the scores.
        auto* v = text(QString::fromLatin1(t.value), QStringLiteral("-"), 30, true, t.accent,
                       TextField::Anchor::Center, TextStyle::Line);
        v->setMaxWidth(w - 16);
        v->setPos(r.center().x(), r.top() + 74);
        // Values and dates are children of the panel, not of the tiles' clip, so they can be
        // looked up directly on it; hiding the frames alone would leave them on screen.
        o->addChild(v);
        if (t.date) {
            auto* d = text(QString::fromLatin1(t.date), QString(), 18, false, palette::secondary,
                           TextField::Anchor::Center, TextStyle::Line);
            d->setMaxWidth(w - 12);
            d->setPos(r.center().x(), r.bottom() - 24);
            o->addChild(d);
        }
    }

    // Covers exactly the area of the three tiles, so the two must not be visible together.
    auto* first = o->addChild(new Clip(QStringLiteral("premierePartie")));
    first->addRoundedRect(area, 22, withAlpha(palette::night, 0.6), QPen(palette::outline, 2));
    auto* star = first->addChild(makeGamePicture(5, 64, QStringLiteral("etoile")));
    star->setPos(area.left() + 52, area.center().y());
    auto* line = text(QStringLiteral("texte"), firstGameLine(false), 24, true, palette::primary,
                      engine::TextField::Anchor::Left, TextStyle::Line);
    // The text starts 96 units in, so this limit leaves 14 units free at the right end.
    line->setMaxWidth(area.width() - 110);
    line->setPos(area.left() + 96, area.center().y() - 18);
    first->addChild(line);
    auto* detail = text(QStringLiteral("detail"), QString(), 20, false, palette::secondary,
                        engine::TextField::Anchor::Left, TextStyle::Line);
    detail->setMaxWidth(area.width() - 110);
    detail->setPos(area.left() + 96, area.center().y() + 22);
    first->addChild(detail);
    first->setMouseEnabled(false);
    first->setMouseChildren(false);
    first->setVisible(false);
}

QString firstGameLine(bool guest) {
    return guest ? QStringLiteral("Tu joues en invité.") : QStringLiteral("Joue ta première partie !");
}

void showSummary(Clip* o, int gamesPlayed, bool guest) {
    if (!o) return;
    // A guest gets the line whatever the count says; zero or a negative count gives it to a pupil
    // too.
    const bool first = guest || gamesPlayed <= 0;
    // Lists each piece addSummaryTiles puts on the panel for the tiles; one added there must be
    // named here too, or it stays visible behind the line. Names not found are skipped.
    for (const char* name :
         {"tuiles", "lastScore", "dateLastScore", "bestScore", "dateBestScore", "nbParties"})
        if (Clip* c = o->child(QString::fromLatin1(name))) c->setVisible(!first);
    Clip* line = o->child(QStringLiteral("premierePartie"));
    if (!line) return;
    line->setVisible(first);
    if (auto* t = line->childAs<TextField>(QStringLiteral("texte"))) t->setText(firstGameLine(guest));
    if (auto* d = line->childAs<TextField>(QStringLiteral("detail")))
        d->setText(guest ? QStringLiteral("Connecte-toi pour garder tes scores.")
                         : QStringLiteral("Tes scores s'afficheront ici."));
}

} // namespace assets
