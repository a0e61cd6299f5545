// The Tables quiz panel, its solo keypad and the quit confirmation window.
#include "games/tables_quiz/exo_tables.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/keypad_keys.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {

const engine::DropShadow kCardShadow{QColor(0x0B, 0x0E, 0x1A), 0.55, 14, 14, 6, 90};

QLinearGradient cardGradient(const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    return g;
}

// A card of the panel's own drawing, with its outline.
Clip* card(const QString& name, const QRectF& r, double radius) {
    auto* c = new Clip(name);
    c->addRoundedRect(r, radius, cardGradient(r), QPen(palette::outline, 2));
    c->setDropShadow(kCardShadow);
    c->setMouseEnabled(false);
    return c;
}

// `at` is the middle of the text both across and down. The mouse is off so that a label does not
// catch a press meant for the piece around it.
TextField* centredText(const QString& name, const QString& value, double px, bool bold, const QColor& colour,
                       const QPointF& at) {
    auto* t = text(name, value, px, bold, colour, TextField::Anchor::Center);
    t->setVerticalCenter(true);
    t->setPos(at);
    t->setMouseEnabled(false);
    return t;
}

// ------------------------------------------------------------ keypad

constexpr double kKey = 100, kKeyGap = 14;
constexpr double kKeypadLeft = -375;
// Shown at y = 250, the keys sit halfway between the calculation and the bottom edge.
constexpr double kRow1 = -188, kRow2 = kRow1 + kKey + kKeyGap;
// The five digit keys and their four gaps take 556 units, so the side keys start at -375 + 556 +
// 24 = 205 and end at 205 + 170 = 375. The keypad is therefore centred on x = 0; a change to a key
// size, a gap or the side width needs a new kKeypadLeft to keep it so.
constexpr double kSideX = kKeypadLeft + 5 * kKey + 4 * kKeyGap + 24, kSideW = 170;
// A question mark of size `s` around the origin, made to be stroked and not filled. Its dot is a
// line only 0.01 s long, which shows as a dot because the pen has round caps; with flat caps it
// would almost vanish.
QPainterPath questionPath(double s) {
    QPainterPath p;
    p.moveTo(-0.3 * s, -0.2 * s);
    p.cubicTo(-0.3 * s, -0.62 * s, 0.36 * s, -0.62 * s, 0.36 * s, -0.22 * s);
    p.cubicTo(0.36 * s, 0.02 * s, 0.02 * s, 0.04 * s, 0.02 * s, 0.24 * s);
    p.moveTo(0.02 * s, 0.48 * s);
    p.lineTo(0.02 * s, 0.49 * s);
    return p;
}

// ------------------------------------------------------------ correction

constexpr double kCorrW = 760, kCorrH = 250;

// One clip serves the three outcomes of a question, one frame each: 1 right, 2 wrong, 3 no answer.
// The accents, glyphs and titles are arrays in that same order, read at f - 1, so a change of
// order must be made in all of them and in the frames given to the texts.
Clip* makeCorrection() {
    auto* c = new Clip(QStringLiteral("correction"));
    c->setTotalFrames(3);
    const std::array<QColor, 3> accent{palette::right, palette::wrong, palette::highlight};
    // The box hangs down from y = 0, so the round badge of 72 units drawn at the origin sits half
    // above its top edge.
    const QRectF box(-kCorrW / 2, 0, kCorrW, kCorrH);
    for (int f = 1; f <= 3; ++f) {
        c->addRoundedRect(box, 34, cardGradient(box), QPen(accent[f - 1], 4), f);
        c->addEllipse(QRectF(-36, -36, 72, 72), accent[f - 1], QPen(palette::night, 5), f);
    }
    c->setDropShadow(kCardShadow);

    const QPen glyph(palette::night, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const std::array<QPainterPath, 3> glyphs{tickPath(44), crossPath(0.72 * 44), questionPath(44)};
    const QStringList titles{QStringLiteral("Bravo !"), QStringLiteral("Ce n'est pas ça…"),
                             QStringLiteral("Pas de réponse")};
    for (int f = 1; f <= 3; ++f) {
        // Each icon and title belongs to a single frame, so going to a frame swaps the colours,
        // the sign and the words together.
        auto* icon = c->addChild(new Clip(QStringLiteral("icone%1").arg(f)));
        icon->addShape(glyphs[f - 1], Qt::NoBrush, glyph);
        c->setChildFrames(icon, {f});
        auto* title = c->addChild(centredText(QStringLiteral("titre%1").arg(f), titles[f - 1], 40, true,
                                              accent[f - 1], QPointF(0, 70)));
        c->setChildFrames(title, {f});
    }
    auto* juste =
        c->addChild(centredText(QStringLiteral("texteJuste"), QStringLiteral("C'est la bonne réponse."), 32,
                                false, palette::primary, QPointF(0, 140)));
    c->setChildFrames(juste, {1});
    // The full calculation, written by the quiz when the answer was not right.
    auto* valeur =
        centredText(QStringLiteral("valeur"), QString(), 60, true, QColor(0xFF, 0xFF, 0xFF), QPointF(0, 140));
    // The text is centred in the box of 760 units, so a limit of 700 keeps 30 free on each side.
    // It shares its place with texteJuste, which is why the two are given different frames.
    valeur->setMaxWidth(kCorrW - 60);
    c->addChild(valeur);
    c->setChildFrames(valeur, {2, 3});
    c->addChild(centredText(QStringLiteral("suite"), QStringLiteral("Appuie n'importe où pour continuer"), 20,
                            false, palette::secondary, QPointF(0, 212)));
    // The correction never takes a press: the quiz listens to the whole screen.
    c->setMouseEnabled(false);
    // The icons are clips of their own, so the mouse is turned off on them too; the texts already
    // had it turned off when they were made.
    for (auto* k : c->childClips())
        k->setMouseEnabled(false);
    return c;
}

// ------------------------------------------------------------ time bar

constexpr double kTimeBarY = -247, kTimeBarH = 30;

// Frame 1: the time left, as long as the bar's x scale says; the colours stay
// where they are along the bar. Frame 2: no limit.
Clip* makeClipTime() {
    // The bar starts at x = 0 and not around its middle, so scaling it in x moves its right end
    // only and the left end stays put.
    const QRectF bar(0, -kTimeBarH / 2, kTimeBarWidth, kTimeBarH);
    auto* t = assets::lengthBar(
        QStringLiteral("clipTime"), bar,
        [](const Clip& c) {
            QLinearGradient g(QPointF(0, 0), QPointF(kTimeBarWidth, 0));
            g.setColorAt(0, c.paintColor(palette::teal));
            g.setColorAt(1, c.paintColor(palette::highlight));
            return QBrush(g);
        },
        1);
    t->setTotalFrames(2);
    // Frame 2 replaces the coloured bar with a plain one of the same size, and the text about the
    // missing limit is shown on that frame alone.
    t->addRoundedRect(bar, kTimeBarH / 2, palette::idle, Qt::NoPen, 2);
    auto* sans =
        t->addChild(centredText(QStringLiteral("sansLimite"), QStringLiteral("∞  Pas de limite de temps"), 20,
                                true, palette::primary, QPointF(kTimeBarWidth / 2, -1)));
    t->setChildFrames(sans, {2});
    t->setMouseEnabled(false);
    return t;
}

// ------------------------------------------------------------ top bar

constexpr double kTop = -372, kInfoH = 80, kInfoW = 268, kInfoGap = 18, kInfoLeft = -340;

void addInfo(Clip* panel, int column, const QString& caption, TextField* value) {
    // Columns 0, 1 and 2 start at -340, -54 and 232. The last box ends at 500, as far from the
    // centre as the quit button's left edge at -500, so a wider box or gap has to be paid for
    // elsewhere on the row.
    const double x = kInfoLeft + column * (kInfoW + kInfoGap);
    auto* box =
        panel->addChild(card(QStringLiteral("info%1").arg(column + 1), QRectF(x, kTop, kInfoW, kInfoH), 22));
    box->addChild(centredText(QStringLiteral("legende"), caption, 18, true, palette::secondary,
                              QPointF(x + kInfoW / 2, kTop + 20)));
    // The value's place is set here, from its column, so the callers can create it with an empty
    // position. It is added to the panel itself and not to the box, so it is found there by name
    // beside the other values.
    value->setPos(x + kInfoW / 2, kTop + 52);
    value->setMaxWidth(kInfoW - 24);
    panel->addChild(value);
}

Clip* makeQuitButton() {
    auto* b = new Clip(QStringLiteral("btQuitter"));
    // Ten units below the top of the boxes and 60 high, the button shares the centre line of the
    // 80-unit boxes beside it. It ends at -354, which leaves 14 units before the first box.
    const QRectF r(-500, kTop + 10, 146, 60);
    b->addRoundedRect(r, 30, palette::card, QPen(palette::outline, 2));
    b->addShape(crossPath(0.72 * 24).translated(r.left() + 32, r.center().y()), Qt::NoBrush,
                QPen(palette::wrong, 5, Qt::SolidLine, Qt::RoundCap));
    auto* label = text(QStringLiteral("label"), QStringLiteral("Quitter"), 21, true, palette::primary);
    label->setVerticalCenter(true);
    label->setPos(r.left() + 56, r.center().y());
    b->addChild(label);
    // Presses count up to 6 units outside the drawn button, which still keeps clear of the first
    // box.
    b->setHitArea(r.adjusted(-6, -6, 6, 6));
    // The label takes no press of its own, so the button is the target wherever it is touched.
    b->setMouseChildren(false);
    b->setButtonMode(true);
    return b;
}

} // namespace

// The keys are placed around the keypad's own origin, so its owner moves the whole by setting one
// position. Each digit key is named t followed by its digit, whatever its place, so code that
// looks keys up by name does not depend on the layout.
Clip* makeClavierSolo() {
    auto* k = new Clip(QStringLiteral("clavier"));
    for (int d = 0; d <= 9; ++d) {
        // 1 to 5 on the first row, 6 to 9 then 0 on the second, as on a keyboard.
        const int index = d == 0 ? 9 : d - 1;
        auto* key = keys::digitKey(QStringLiteral("t%1").arg(d), kKey, kKey, QString());
        // Digit 7 has index 6: second row, column 1, x = -375 + 114 = -261. Digit 0 has index 9
        // and so closes that row at x = 81.
        key->setPos(kKeypadLeft + (index % 5) * (kKey + kKeyGap), index < 5 ? kRow1 : kRow2);
        k->addChild(key);
    }
    auto* del = keys::eraseKey(QStringLiteral("tDelete"), kSideW, kKey);
    del->setPos(kSideX, kRow1);
    k->addChild(del);
    auto* ok = keys::validateKey(QStringLiteral("btValider"), kSideW, kKey, QStringLiteral("Valider"));
    ok->setPos(kSideX, kRow2);
    k->addChild(ok);
    return k;
}

// Builds the whole panel once, with sample or empty texts that are replaced later through the
// children's names. Children added later lie above earlier ones, so the order below matters: the
// track goes before the time bar, the calculation's card before its texts, and the correction
// before the keypad.
Clip* makeExoTables() {
    auto* p = new Clip(QStringLiteral("ExoTables"));
    // An invisible frame fixes the panel's extent.
    p->addRect(QRectF(-kExoTablesWidth / 2, -kExoTablesHeight / 2, kExoTablesWidth, kExoTablesHeight),
               Qt::transparent);
    p->setMouseEnabled(false);

    p->addChild(makeQuitButton());
    addInfo(p, 0, QStringLiteral("Question"),
            centredText(QStringLiteral("numQuestion"), QStringLiteral("01 sur 20"), 32, true,
                        palette::primary, {}));
    addInfo(p, 1, QStringLiteral("Bonnes réponses"),
            centredText(QStringLiteral("tf_note"), QStringLiteral("00 / 20"), 32, true, palette::right, {}));
    addInfo(p, 2, QStringLiteral("Points"),
            centredText(QStringLiteral("score"), QStringLiteral("0"), 32, true, palette::highlight, {}));

    // The track under the time bar stays while the bar shrinks.
    auto* track = p->addChild(new Clip(QStringLiteral("pisteTemps")));
    // The track stands out 6 units all round the bar: 802 x 42 against 790 x 30. Its radius is
    // half its own height, which gives it fully round ends like the bar's.
    track->addRoundedRect(
        QRectF(kTimeBarX - 6, kTimeBarY - kTimeBarH / 2 - 6, kTimeBarWidth + 12, kTimeBarH + 12),
        (kTimeBarH + 12) / 2, QColor(0x14, 0x19, 0x2B), QPen(palette::outline, 2));
    track->setMouseEnabled(false);
    auto* time = p->addChild(makeClipTime());
    time->setPos(kTimeBarX, kTimeBarY);
    // The seconds left, for a pupil who does not read a bar's length at a glance.
    p->addChild(centredText(QStringLiteral("tempsRestant"), QString(), 28, true, palette::primary,
                            QPointF(kTimeBarX + kTimeBarWidth + 50, kTimeBarY - 1)));

    p->addChild(card(QStringLiteral("cadreCalcul"), QRectF(-460, kCalculY - 85, 920, 170), 40));
    // The three texts share one centre line, kCalculY, which is also the middle of the card behind
    // them. Their x is set after the loop, as only that differs.
    for (const char* name : {"val1", "val2", "rep"}) {
        auto* t = text(QString::fromLatin1(name), QString(), 104, true, QColor(0xFF, 0xFF, 0xFF));
        t->setVerticalCenter(true);
        t->setPos(0, kCalculY);
        t->setMouseEnabled(false);
        p->addChild(t);
    }
    p->child(QStringLiteral("val1"))->setX(-300);
    p->child(QStringLiteral("val2"))->setX(0);
    p->childAs<TextField>(QStringLiteral("rep"))->setText(QStringLiteral("?"));
    p->child(QStringLiteral("rep"))->setX(200);

    // The correction stays at the panel's origin, so its box covers y = 0 to 250, while the keys
    // cover y = 62 to 276 once the keypad is moved down. The two overlap, and they cannot be used
    // at the same time.
    p->addChild(makeCorrection());
    // Above the correction, so that the hidden correction never covers a key.
    auto* clavier = p->addChild(makeClavierSolo());
    clavier->setY(250);
    return p;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("ExoTables"), makeExoTables},
});
} // namespace

} // namespace assets
