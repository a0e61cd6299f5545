// The Duel's pieces: flat cards on the night palette, like the quiz's, with
// each player's parts drawn upright so that the game can turn them to face him.
#include "games/duel/duel_assets.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "games/common/option1.h"
#include "games/common/options_header.h"
#include "games/common/results_assets.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {

// A card with a darker copy under it, the soft shadow of the other screens.
void addCard(Clip* c, const QRectF& r, double radius) {
    // Inside this unnamed namespace the plain name would find this three-argument helper and hide
    // the shared function, so the shared one is named in full.
    assets::addCard(c, r, radius, panel::cardGradient(r), palette::outline);
}

// A clear rectangle that fixes a piece's extent.
void addFrame(Clip* c, double w, double h) {
    // Centred on the origin, so a piece framed this way is placed, scaled and turned about its
    // middle.
    c->addRect(QRectF(-w / 2, -h / 2, w, h), Qt::transparent);
}

// A mark: frame `rightFrame` a green disc with a tick, the other a pink disc with a cross.
Clip* mark(const QString& name, double d, int rightFrame) {
    auto* c = new Clip(name);
    c->setTotalFrames(2);
    const QRectF r(-d / 2, -d / 2, d, d);
    // The stroke grows with the disc, so small and large marks keep the same look: 8.58 units for
    // a disc of 78, 3.52 for one of 32.
    const QPen ink(palette::night, d * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // There are two frames, so the cross takes whichever the tick leaves free: rightFrame 2 puts
    // the cross on frame 1.
    const int wrongFrame = rightFrame == 1 ? 2 : 1;
    c->addEllipse(r, palette::right, Qt::NoPen, rightFrame);
    c->addShape(tickPath(d * 0.55).translated(0, -d * 0.04), Qt::NoBrush, ink, rightFrame);
    c->addEllipse(r, palette::wrong, Qt::NoPen, wrongFrame);
    c->addShape(crossPath(0.72 * d * 0.55), Qt::NoBrush, ink, wrongFrame);
    c->setMouseEnabled(false);
    return c;
}

// A player's strip of the score board, drawn lying along its length
// (`length` units, centred): avatar, names, score, question and time bar.
Clip* playerPanel(const QString& name, const QString& numero, double length = 600, double nameWidth = 230) {
    auto* p = new Clip(name);
    // Everything is placed from the two ends, so a longer strip widens the middle. At the default
    // length of 600 the ends are -300 and 300, textLeft is -214 and textRight 286.
    const double l = -length / 2, r = length / 2;
    p->addRoundedRect(QRectF(l, -45, length, 90), 24, withAlpha(palette::night, 0.7),
                      QPen(palette::outline, 2));
    p->addChild(makeAvatar(66))->setPos(l + 43, 0);
    const double textLeft = l + 86, textRight = r - 14;
    p->addChild(text(QStringLiteral("numJoueur"), numero, 18, true, palette::secondary,
                     engine::TextField::Anchor::Left, TextStyle::Line))
        ->setPos(textLeft, -20);
    auto* prenom = text(QStringLiteral("prenom"), QStringLiteral("Invité"), 24, true, palette::primary,
                        engine::TextField::Anchor::Left, TextStyle::Line);
    // A long first name is held to this width so that it does not run into the question number on
    // the same line. By default it may reach from -214 to 16.
    prenom->setMaxWidth(nameWidth);
    p->addChild(prenom)->setPos(textLeft, 8);
    p->addChild(text(QStringLiteral("score"), QStringLiteral("SCORE : 00"), 22, true, palette::highlight,
                     TextField::Anchor::Right, TextStyle::Line))
        ->setPos(textRight, -20);
    p->addChild(text(QStringLiteral("numeroQuest"), QStringLiteral("CALCUL N° 01"), 20, true,
                     palette::primary, TextField::Anchor::Right, TextStyle::Line))
        ->setPos(textRight, 8);
    // The bar ends 6 units past the right-hand texts: by default 286 + 6 + 214 gives 506. The
    // track behind it is 8 units longer and 6 higher, which leaves a rim of 4 at the ends and 3
    // above and below.
    const double barW = textRight + 6 - textLeft;
    auto* track = p->addChild(new Clip(QStringLiteral("pisteTemps")));
    track->addRoundedRect(QRectF(textLeft - 4, 26, barW + 8, 14), 7, QColor(0x14, 0x19, 0x2B),
                          QPen(palette::outline, 1.5));
    track->setMouseEnabled(false);
    // The rectangle starts at the bar's own origin and the clip is then moved into the track, so
    // scaling the clip in length would leave its left end in place.
    auto* bar = p->addChild(lengthBar(QStringLiteral("clipTime"), QRectF(0, 0, barW, 8), [](const Clip& c) {
        return QBrush(c.paintColor(palette::highlight));
    }));
    bar->setPos(textLeft, 29);
    return p;
}

// The outline runs clockwise from the rim's left corner: bowl, stem 12 wide, foot 48 wide, then
// back up. The left half mirrors the right point by point, so a change to one side needs the same
// change, with x negated, on the other.
QPainterPath cupPath() {
    QPainterPath p;
    p.moveTo(-34, -40);
    p.lineTo(34, -40);
    p.cubicTo(34, 0, 18, 14, 6, 16);
    p.lineTo(6, 30);
    p.lineTo(24, 36);
    p.lineTo(24, 44);
    p.lineTo(-24, 44);
    p.lineTo(-24, 36);
    p.lineTo(-6, 30);
    p.lineTo(-6, 16);
    p.cubicTo(-18, 14, -34, 0, -34, -40);
    p.closeSubpath();
    return p;
}

// Two open curves in one path, meant to be stroked and not filled. They start and end at the
// bowl's wall, so they must be changed together with cupPath().
QPainterPath handlesPath() {
    QPainterPath p;
    p.moveTo(-33, -30);
    p.cubicTo(-58, -30, -56, 2, -24, 6);
    p.moveTo(33, -30);
    p.cubicTo(58, -30, 56, 2, 24, 6);
    return p;
}

// Frame 1 the winner's gold cup with a star, frame 2 a plain grey one.
Clip* cup(const QString& name) {
    auto* c = new Clip(name);
    c->setTotalFrames(2);
    const QColor gold(0xF6, 0xC3, 0x3B), grey(0x7D, 0x87, 0xA6);
    for (int f : {1, 2}) {
        const QColor col = f == 1 ? gold : grey;
        // The handles are drawn before the bowl, which then covers their inner ends.
        c->addShape(handlesPath(), Qt::NoBrush, QPen(col.darker(115), 8, Qt::SolidLine, Qt::RoundCap), f);
        QLinearGradient g(-34, 0, 34, 0);
        g.setColorAt(0, col.lighter(115));
        g.setColorAt(1, col.darker(110));
        c->addShape(cupPath(), g, QPen(col.darker(130), 2), f);
    }
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting at the top, with radius 14 for the tips and 6 for
        // the hollows. The centre lies 16 above the origin, inside the bowl: point 0 falls at (0,
        // -30) and point 1 near (3.5, -20.9).
        const double a = qDegreesToRadians(-90.0 + i * 36.0);
        const double rr = i % 2 ? 6 : 14;
        star << QPointF(std::cos(a) * rr, std::sin(a) * rr - 16);
    }
    QPainterPath sp;
    sp.addPolygon(star);
    sp.closeSubpath();
    // Drawn on frame 1 alone, so the grey cup has no star.
    c->addShape(sp, QColor(0xFF, 0xF4, 0xC8), Qt::NoPen, 1);
    c->setMouseEnabled(false);
    return c;
}

} // namespace

Clip* makeOptionDuo() {
    // A duel has no badges: its header has no badges pill.
    return makeOptionDuo({QStringLiteral("Duel"), 4, true, false});
}

// Starts from the options screen shared with other games and exchanges its delay switch for one
// with four choices. The new switch keeps the old one's name because the game finds it by that
// name. The order of its labels must follow duel::kDelais, since the game reads the delay by
// position.
Clip* makeOptionDuo(const OptionsHeader& header) {
    Clip* o = makeOption1For(header);
    o->setName(QStringLiteral("OptionDuo"));
    // Four delays, as wide as the four question counts above them.
    if (Clip* old = o->child(QStringLiteral("switchDelaiT"))) {
        // Index and height are read while the old switch is still in place; the new one takes them
        // over, so the drawing order and the row stay the same.
        const int index = old->childIndex();
        const double y = old->y();
        // Taken out of its parent before the delete, so that the parent keeps no pointer to it.
        old->removeFromParent();
        delete old;
        auto* delai = makeSwitch(
            QStringLiteral("switchDelaiT"), QStringLiteral("Temps par question"),
            {QStringLiteral("5 s"), QStringLiteral("10 s"), QStringLiteral("15 s"), QStringLiteral("20 s")},
            {100, 100, 100, 100});
        const Clip* nbq = o->child(QStringLiteral("switchNbQuestions"));
        // Lines up with the question counts above, or falls back to a fixed left position when
        // that switch is absent.
        delai->setPos(nbq ? nbq->x() : -440, y);
        delai->gotoFrame(2);
        o->addChildAt(delai, index);
    }
    return o;
}

// The child names are a contract with Duel::addSelectPlayers, which looks up img1, img2,
// tf_p1_prenom, tf_p2_prenom, btAnnuler and btGo by name. The texts and pictures set here only
// stand until it fills them in.
Clip* makeSelectPlayers() {
    auto* s = new Clip(QStringLiteral("SelectPlayers"));
    addFrame(s, kSelectPlayersW, kSelectPlayersH);
    addCard(s, QRectF(-480, -300, 960, 600), 36);
    s->addChild(text(QStringLiteral("titre"), QStringLiteral("Qui joue ?"), 36, true, palette::primary,
                     TextField::Anchor::Center, TextStyle::Line))
        ->setPos(0, -246);
    struct Side {
        int n;
        double cx;
        QString hint;
    };
    for (const Side& side : {Side{1, -230, QStringLiteral("◀  assis à gauche de l'écran")},
                             Side{2, 230, QStringLiteral("assis à droite de l'écran  ▶")}}) {
        auto* cadre = s->addChild(new Clip(QStringLiteral("cadreJoueur%1").arg(side.n)));
        // With centres at -230 and 230 the frames cover -440 to -20 and 20 to 440. That leaves 40
        // units between them and 40 to each edge of the card.
        cadre->addRoundedRect(QRectF(side.cx - 210, -200, 420, 350), 28, withAlpha(palette::night, 0.55));
        cadre->setMouseEnabled(false);
        s->addChild(text(QStringLiteral("joueur%1").arg(side.n), QStringLiteral("JOUEUR %1").arg(side.n), 24,
                         true, palette::highlight, TextField::Anchor::Center, TextStyle::Line))
            ->setPos(side.cx, -166);
        s->addChild(makeAvatar(170, QStringLiteral("img%1").arg(side.n)))->setPos(side.cx, -46);
        auto* nom = text(QStringLiteral("tf_p%1_prenom").arg(side.n), QStringLiteral("Invité"), 30, true,
                         palette::primary, TextField::Anchor::Center, TextStyle::Line);
        // 15 units less than the frame on each side, so a long full name stays inside it.
        nom->setMaxWidth(390);
        s->addChild(nom)->setPos(side.cx, 76);
        s->addChild(text(QStringLiteral("place%1").arg(side.n), side.hint, 20, false, palette::secondary,
                         TextField::Anchor::Center, TextStyle::Line))
            ->setPos(side.cx, 118);
    }
    auto* back = pillButton(QStringLiteral("btAnnuler"), QStringLiteral("Retour"), 230, 68, palette::idle,
                            palette::primary, 26);
    back->setPos(-250, 190);
    s->addChild(back);
    auto* go = pillButton(QStringLiteral("btGo"), QStringLiteral("Jouer !"), 230, 68, palette::right,
                          palette::night, 26);
    go->setPos(20, 190);
    s->addChild(go);
    return s;
}

// One builder serves boards with different inner layouts: the caller chooses the strips' length,
// name width and height on the board, and the quit button's height. The outer size stays the same,
// so the caller's scaling does not depend on the layout.
Clip* makeSuiviDuoBoard(const SuiviDuoLayout& l) {
    auto* b = new Clip(QStringLiteral("SuiviDuo"));
    addFrame(b, kSuiviDuoW, kSuiviDuoH);
    // The gradient runs over exactly the height of the rounded rectangle below; if one changes,
    // the other must follow.
    QLinearGradient g(0, -380, 0, 380);
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    b->addRoundedRect(QRectF(-96, -380, 192, 760), 32, g, QPen(palette::outline, 2));
    auto* p1 = b->addChild(
        playerPanel(QStringLiteral("player1"), QStringLiteral("JOUEUR 1"), l.panelLength, l.nameWidth));
    p1->setPos(-48, l.panelY);
    // A quarter turn clockwise stands the strip on end with the foot of its letters towards the
    // left, where player 1 sits. Player 2's strip turns the other way. Being 90 thick and centred
    // at -48 and 48, the strips cover -93 to -3 and 3 to 93, within the board's 192.
    p1->setRotationDeg(90);
    auto* p2 = b->addChild(
        playerPanel(QStringLiteral("player2"), QStringLiteral("JOUEUR 2"), l.panelLength, l.nameWidth));
    p2->setPos(48, l.panelY);
    p2->setRotationDeg(-90);
    b->addChild(panel::roundButton(QStringLiteral("btQuitter"), crossPath(0.72 * 30), palette::card, 68))
        ->setPos(0, l.quitY);
    return b;
}

Clip* makeSuiviDuo() {
    return makeSuiviDuoBoard({});
}

Clip* makeZoneDuo() {
    auto* z = new Clip(QStringLiteral("ZoneDuo"));
    addFrame(z, kZoneDuoW, kZoneDuoH);
    addCard(z, QRectF(-374, -75, 748, 150), 40);
    // The three texts are made without a position, so all lie at the origin until the game lays
    // them out. They are anchored left, so their x is where the text begins. The keypads reach the
    // answer through the name rep.
    for (const char* name : {"val1", "val2", "rep"}) {
        auto* t = text(QString::fromLatin1(name), QString(), 76, true, Qt::white,
                       engine::TextField::Anchor::Left, TextStyle::Line);
        z->addChild(t);
    }
    z->childAs<TextField>(QStringLiteral("rep"))->setText(QStringLiteral("?"));
    // Here frame 2 is the tick and frame 1 the cross, the reverse of the correction rows; code
    // that shows a result must use the right pair. At 322 the disc ends at 361, inside the card's
    // edge at 374.
    z->addChild(mark(QStringLiteral("checkSol"), 78, 2))->setPos(322, 0);
    z->setMouseChildren(false);
    return z;
}

Clip* makeWait() {
    auto* w = new Clip(QStringLiteral("Wait"));
    addFrame(w, kWaitSide, kWaitSide);
    w->addEllipse(QRectF(-146, -146, 292, 292), withAlpha(palette::night, 0.88), QPen(palette::outline, 2));
    for (int i = 1; i <= kWaitSegments; ++i) {
        auto* seg = w->addChild(new Clip(QStringLiteral("c%1").arg(i)));
        seg->addRoundedRect(QRectF(-9, -19, 18, 38), 8, palette::idle);
        // Segments are numbered from 1, so c1 has angle 0 and sits at the top, at (0, -118). The
        // others follow clockwise at equal steps: a quarter of the way round gives (118, 0).
        const double a = qDegreesToRadians((i - 1) * 360.0 / kWaitSegments);
        seg->setPos(118 * std::sin(a), -118 * std::cos(a));
        // Turned by its own angle, so that each segment's long side points to the centre. The
        // outer ends reach 118 + 19 = 137, inside the disc's radius of 146.
        seg->setRotationDeg((i - 1) * 360.0 / kWaitSegments);
        seg->setMouseEnabled(false);
    }
    w->addChild(text(QStringLiteral("titre"), QStringLiteral("Prêt ?"), 46, true, palette::primary,
                     TextField::Anchor::Center, TextStyle::Line))
        ->setPos(0, -14);
    w->addChild(text(QStringLiteral("texte"), QStringLiteral("Ça va commencer"), 20, false,
                     palette::secondary, TextField::Anchor::Center, TextStyle::Line))
        ->setPos(0, 34);
    w->setMouseChildren(false);
    return w;
}

Clip* makeAttenteFinish() {
    auto* a = new Clip(QStringLiteral("AttenteFinish"));
    addFrame(a, kAttenteW, kAttenteH);
    addCard(a, QRectF(-364, -70, 728, 140), 40);
    // An hourglass.
    auto* ic = a->addChild(new Clip(QStringLiteral("icone")));
    QPainterPath glass;
    // Goes down the right side and back up the left, narrowing to 12 units at the neck, where y is
    // 0. The two halves mirror each other.
    glass.moveTo(-26, -38);
    glass.lineTo(26, -38);
    glass.cubicTo(26, -10, 6, -6, 6, 0);
    glass.cubicTo(6, 6, 26, 10, 26, 38);
    glass.lineTo(-26, 38);
    glass.cubicTo(-26, 10, -6, 6, -6, 0);
    glass.cubicTo(-6, -6, -26, -10, -26, -38);
    glass.closeSubpath();
    ic->addShape(glass, withAlpha(palette::highlight, 0.25), QPen(palette::highlight, 4));
    QPainterPath sand;
    // The heap stays in the lower bulb, its tip at 16 and its base 4 units above the glass's own.
    sand.moveTo(-16, 34);
    sand.lineTo(16, 34);
    sand.lineTo(0, 16);
    sand.closeSubpath();
    ic->addShape(sand, palette::highlight);
    ic->setPos(-296, 0);
    ic->setMouseEnabled(false);
    a->addChild(text(QStringLiteral("titre"), QStringLiteral("Tu as fini !"), 38, true, palette::right,
                     engine::TextField::Anchor::Left, TextStyle::Line))
        ->setPos(-236, -24);
    auto* t = text(QStringLiteral("texte"), QStringLiteral("Attends que l'autre joueur termine…"), 24, false,
                   palette::primary, engine::TextField::Anchor::Left, TextStyle::Line);
    // From -236 the text can reach 324 at most, short of the card's edge at 364.
    t->setMaxWidth(560);
    a->addChild(t)->setPos(-236, 26);
    a->setMouseChildren(false);
    // The notice takes no presses, neither itself nor through its children.
    a->setMouseEnabled(false);
    return a;
}

Clip* makeBilanDuo() {
    auto* b = new Clip(QStringLiteral("BilanDuo"));
    addFrame(b, kBilanDuoW, kBilanDuoH);
    addCard(b, QRectF(-490, -370, 980, 740), 36);

    // The clip stays at the origin and its contents carry the offsets, so they share the panel's
    // coordinates. The two column frames below work the same way.
    auto* top = b->addChild(new Clip(QStringLiteral("topBilan")));
    top->addRoundedRect(QRectF(-466, -350, 932, 100), 30, withAlpha(palette::night, 0.55));
    top->addChild(makeAvatar(80, QStringLiteral("imgAvatar1")))->setPos(-408, -300);
    top->addChild(makeAvatar(80, QStringLiteral("imgAvatar2")))->setPos(408, -300);
    auto* id1 = text(QStringLiteral("id01"), QStringLiteral("Invité"), 28, true, palette::primary,
                     engine::TextField::Anchor::Left, TextStyle::Line);
    // The two names may cover -356 to -106 and 106 to 356, which leaves 212 units in the middle
    // for the title.
    id1->setMaxWidth(250);
    top->addChild(id1)->setPos(-356, -300);
    auto* id2 = text(QStringLiteral("id02"), QStringLiteral("Invité"), 28, true, palette::primary,
                     TextField::Anchor::Right, TextStyle::Line);
    id2->setMaxWidth(250);
    top->addChild(id2)->setPos(356, -300);
    top->addChild(text(QStringLiteral("titre"), QStringLiteral("Résultats"), 30, true, palette::highlight,
                       TextField::Anchor::Center, TextStyle::Line))
        ->setPos(0, -300);
    top->setMouseEnabled(false);

    for (int n : {1, 2}) {
        const double cx = n == 1 ? -360 : 360;
        auto* col = b->addChild(new Clip(QStringLiteral("cadre%1").arg(n)));
        col->addRoundedRect(QRectF(cx - 116, -232, 232, 480), 28, withAlpha(palette::night, 0.55));
        col->setMouseEnabled(false);
        // Both cups hold the gold and the grey frame; nothing here picks a winner, so the caller
        // must set the frame on each side.
        b->addChild(cup(QStringLiteral("coupe%1").arg(n)))->setPos(cx, -140);
        auto* score = text(QStringLiteral("score%1").arg(n), QStringLiteral("0 \nPOINT..."), 38, true,
                           palette::primary, TextField::Anchor::Center);
        // Wraps at 220, which leaves 6 units on each side of the 232-wide column. The number and
        // the word for points stand on separate lines.
        score->setMultiline(true, 220);
        score->setMouseEnabled(false);
        b->addChild(score)->setPos(cx, -62);
        b->addChild(text(QStringLiteral("repJ%1").arg(n), QString(), 20, true, palette::right,
                         TextField::Anchor::Center, TextStyle::Line))
            ->setPos(cx, 90);
        b->addChild(text(QStringLiteral("repF%1").arg(n), QString(), 20, true, palette::wrong,
                         TextField::Anchor::Center, TextStyle::Line))
            ->setPos(cx, 126);
        for (auto* t : {b->childAs<TextField>(QStringLiteral("repJ%1").arg(n)),
                        b->childAs<TextField>(QStringLiteral("repF%1").arg(n))})
            t->setMaxWidth(220);
    }
    // An empty clip that draws nothing of its own and marks a place in the panel. Added at this
    // point, it lies above the columns but below the hint and the buttons.
    auto* cible = b->addChild(new Clip(QStringLiteral("cible")));
    cible->setPos(kCibleX, kCibleY);
    b->addChild(text(QStringLiteral("indicateur"), QStringLiteral("▲ Fais glisser la liste ▼"), 18, false,
                     palette::secondary, TextField::Anchor::Center, TextStyle::Line))
        ->setPos(0, 266);
    // The solo results' two buttons, with their icons.
    auto* back = panel::button(QStringLiteral("btBack"), QStringLiteral("Menu"), 230, 64, palette::idle,
                               palette::primary, panel::Glyph::House, 26);
    back->setPos(-250, 290);
    b->addChild(back);
    auto* replay = panel::button(QStringLiteral("btReplay"), QStringLiteral("Rejouer"), 230, 64,
                                 palette::right, palette::night, panel::Glyph::Replay, 26);
    replay->setPos(20, 290);
    b->addChild(replay);
    return b;
}

// Unlike the pieces with a centred frame, a row has its origin at its top left corner, so rows can
// be stacked by adding up heights. Both marks show the tick on frame 1 and the cross on frame 2,
// and sit at equal distances from the two ends.
Clip* makeCorrectionModeDuo() {
    auto* r = new Clip(QStringLiteral("CorrectionModeDuo"));
    r->addRoundedRect(QRectF(0, 0, kRowW, kRowH), 14, withAlpha(palette::idle, 0.55));
    r->addChild(mark(QStringLiteral("check1"), 32, 1))->setPos(28, kRowH / 2);
    r->addChild(mark(QStringLiteral("check2"), 32, 1))->setPos(kRowW - 28, kRowH / 2);
    r->addChild(text(QStringLiteral("val"), QString(), 24, true, palette::primary, TextField::Anchor::Center,
                     TextStyle::Line))
        ->setPos(kRowW / 2, kRowH / 2);
    // The row itself takes presses, so that a finger on it drags the list.
    r->setMouseChildren(false);
    return r;
}

namespace {
// The initialiser of this constant does the registering as the program's static objects are set
// up, so no other code has to call it. Each key is also the name its maker gives the clip.
const bool kRegistered = [] {
    // makeOptionDuo has two overloads, so its bare name would be ambiguous here; the lambda picks
    // the one without arguments.
    registerAsset(QStringLiteral("OptionDuo"), [] { return makeOptionDuo(); });
    registerAsset(QStringLiteral("SelectPlayers"), makeSelectPlayers);
    registerAsset(QStringLiteral("SuiviDuo"), makeSuiviDuo);
    registerAsset(QStringLiteral("ZoneDuo"), makeZoneDuo);
    registerAsset(QStringLiteral("Wait"), makeWait);
    registerAsset(QStringLiteral("AttenteFinish"), makeAttenteFinish);
    registerAsset(QStringLiteral("BilanDuo"), makeBilanDuo);
    registerAsset(QStringLiteral("CorrectionModeDuo"), makeCorrectionModeDuo);
    return true;
}();
}

} // namespace assets
