// The pieces of the solo results screens: the Tables quiz results panel, the
// scores and badges panel and the results QR clip.
#include "games/common/results_assets.h"

#include "ui/badges.h"
#include "ui/common.h"
#include "ui/palette.h"
#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/assets.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <array>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {

// Medals are gold: the one colour outside the palette, kept for the best badges.
const QColor kGold(0xFF, 0xC2, 0x4B);

QColor withAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}

engine::DropShadow softShadow(double distance = 8, double blur = 18) {
    return engine::DropShadow{QColor(0x0B, 0x0E, 0x18), 0.55, blur, blur, distance, 90};
}

// A panel background: a card with a light top, an outline and a soft shadow.
Clip* cardBackground(const QRectF& r, double radius) {
    auto* fond = new Clip(QStringLiteral("fond"));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x2E, 0x37, 0x57));
    g.setColorAt(1, palette::card);
    // The outline lies inside `r`, so the card's extent is exactly `r`.
    fond->addRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius, g, QPen(palette::outline, 3));
    fond->setDropShadow(softShadow());
    fond->setMouseEnabled(false);
    return fond;
}

// A tile of a panel: a darker well that groups a label and its value.
void addTile(Clip* c, const QRectF& r, const QColor& accent = QColor()) {
    c->addRoundedRect(r, 22, withAlpha(palette::night, 0.75));
    if (accent.isValid()) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(r.left() + 18, r.top(), r.width() - 36, 5), 2.5, 2.5);
        c->addShape(bar, accent);
    }
}

TextField* label(const QString& name, const QString& value, double px, const QColor& color,
                 TextField::Anchor anchor = TextField::Anchor::Left, bool bold = false) {
    auto* t = text(name, value, px, bold, color, anchor);
    t->setMouseEnabled(false);
    return t;
}

TextField* centredLines(const QString& name, const QString& value, double px, double width,
                        const QColor& color, bool bold = false) {
    auto* t = label(name, value, px, color, TextField::Anchor::Center, bold);
    t->setMultiline(true, width);
    t->setVerticalCenter(true);
    return t;
}

// ------------------------------------------------------------------ icons

// A small QR-like glyph: three finder squares and a few modules.
QPainterPath qrGlyph(const QRectF& r) {
    QPainterPath p;
    const double m = r.width() / 7;
    auto finder = [&](double x, double y) {
        QPainterPath f;
        f.addRect(QRectF(x, y, 2.4 * m, 2.4 * m));
        f.addRect(QRectF(x + 0.5 * m, y + 0.5 * m, 1.4 * m, 1.4 * m));
        f.addRect(QRectF(x + 0.85 * m, y + 0.85 * m, 0.7 * m, 0.7 * m));
        return f;
    };
    p.setFillRule(Qt::OddEvenFill);
    p.addPath(finder(r.left(), r.top()));
    p.addPath(finder(r.right() - 2.4 * m, r.top()));
    p.addPath(finder(r.left(), r.bottom() - 2.4 * m));
    const QPointF mods[] = {{3.1, 0.2}, {3.1, 1.3}, {4.2, 3.1}, {3.1, 3.1}, {5.3, 4.2}, {3.1, 5.3},
                            {4.2, 5.3}, {6.0, 6.0}, {0.2, 3.1}, {1.3, 4.2}, {5.3, 3.1}, {6.0, 4.8}};
    for (QPointF d : mods)
        p.addRect(QRectF(r.left() + d.x() * m, r.top() + d.y() * m, 0.9 * m, 0.9 * m));
    return p;
}

QPainterPath houseGlyph(QPointF c, double s) {
    QPainterPath p;
    p.moveTo(c + QPointF(-0.5 * s, -0.02 * s));
    p.lineTo(c + QPointF(0, -0.48 * s));
    p.lineTo(c + QPointF(0.5 * s, -0.02 * s));
    p.moveTo(c + QPointF(-0.34 * s, -0.14 * s));
    p.lineTo(c + QPointF(-0.34 * s, 0.44 * s));
    p.lineTo(c + QPointF(0.34 * s, 0.44 * s));
    p.lineTo(c + QPointF(0.34 * s, -0.14 * s));
    return p;
}

QPainterPath replayGlyph(QPointF c, double s) {
    QPainterPath p;
    const QRectF r(c.x() - 0.42 * s, c.y() - 0.42 * s, 0.84 * s, 0.84 * s);
    p.arcMoveTo(r, 60);
    p.arcTo(r, 60, 280);
    // The arrow head at the start of the arc.
    const QPointF tip = r.center() + QPointF(std::cos(qDegreesToRadians(60.0)) * 0.42 * s,
                                             -std::sin(qDegreesToRadians(60.0)) * 0.42 * s);
    p.moveTo(tip + QPointF(-0.26 * s, -0.08 * s));
    p.lineTo(tip);
    p.lineTo(tip + QPointF(0.02 * s, 0.27 * s));
    return p;
}

QPainterPath pencilGlyph(QPointF c, double s) {
    QPainterPath p;
    QPolygonF body;
    body << QPointF(-0.38, 0.38) << QPointF(-0.3, 0.12) << QPointF(0.2, -0.38) << QPointF(0.38, -0.2)
         << QPointF(-0.12, 0.3) << QPointF(-0.38, 0.38);
    for (QPointF& q : body)
        q = c + q * s;
    p.addPolygon(body);
    return p;
}

QPainterPath crossGlyph(QPointF c, double s) {
    QPainterPath p;
    p.moveTo(c + QPointF(-s / 2, -s / 2));
    p.lineTo(c + QPointF(s / 2, s / 2));
    p.moveTo(c + QPointF(s / 2, -s / 2));
    p.lineTo(c + QPointF(-s / 2, s / 2));
    return p;
}

// A finger-sized button with an icon and a word, its origin at its top-left.
enum class Glyph { None, House, Replay, Pencil, Cross, Check };

Clip* button(const QString& name, const QString& word, double w, double h, const QColor& fill,
             const QColor& ink, Glyph glyph, double px = 26, bool outlined = false, double padding = -1) {
    auto* b = new Clip(name);
    const QRectF r(0, 0, w, h);
    b->addRoundedRect(r.translated(0, 5), h / 2, withAlpha(QColor(0x0B, 0x0E, 0x18), 0.45));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, fill.lighter(112));
    g.setColorAt(1, fill);
    b->addRoundedRect(r, h / 2, g, outlined ? QPen(palette::outline, 2.5) : QPen(Qt::NoPen));

    auto* t = label(QStringLiteral("label"), word, px, ink, TextField::Anchor::Left, true);
    t->setVerticalCenter(true);
    const double iconS = glyph == Glyph::None ? 0 : h * 0.4;
    const double gap = glyph == Glyph::None ? 0 : 10;
    if (padding < 0) padding = h * 0.3;
    t->setMaxWidth(w - 2 * padding - iconS - gap);
    const double total = iconS + gap + t->textWidth();
    const double left = (w - total) / 2;
    t->setPos(left + iconS + gap, h / 2);
    b->addChild(t);
    if (glyph != Glyph::None) {
        const QPointF c(left + iconS / 2, h / 2);
        QPen pen(ink, h * 0.075, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        QPainterPath path;
        switch (glyph) {
        case Glyph::House:
            path = houseGlyph(c, iconS);
            break;
        case Glyph::Replay:
            path = replayGlyph(c, iconS);
            break;
        case Glyph::Pencil:
            path = pencilGlyph(c, iconS);
            break;
        case Glyph::Cross:
            path = crossGlyph(c, iconS * 0.7);
            break;
        case Glyph::Check:
            path = checkPath(c, iconS);
            break;
        case Glyph::None:
            break;
        }
        b->addShape(path, Qt::NoBrush, pen);
    }
    b->setHitArea(r.adjusted(-4, -4, 4, 8));
    b->setMouseChildren(false);
    b->setButtonMode(true);
    return b;
}

} // namespace

// ------------------------------------------------------------------ clipQrCode

Clip* makeClipQrCode() {
    auto* c = new Clip(QStringLiteral("clipQrCode"));
    c->setTotalFrames(4);
    const double W = kQrClipW, side = kQrCibleSide;
    const double cx = W / 2, left = (W - side) / 2;
    // An invisible frame keeps the clip's extent the same in every state.
    c->addRect(QRectF(0, 0, W, kQrClipH), Qt::transparent);

    auto on = [c](Clip* child, std::set<int> frames) {
        c->addChild(child);
        c->setChildFrames(child, std::move(frames));
        return child;
    };

    // States 1 and 4: the code on a white card.
    const double cibleTop = 46;
    auto* titre = on(label(QStringLiteral("titre"), QStringLiteral("Ton QR code"), 24, palette::primary,
                           TextField::Anchor::Center, true),
                     {1, 4});
    titre->setPos(cx, 0);
    auto* carte = on(new Clip(QStringLiteral("carte")), {1, 4});
    carte->addRoundedRect(QRectF(left - 8, cibleTop - 8, side + 16, side + 16), 16, Qt::white);
    carte->setDropShadow(softShadow(5, 12));
    carte->setMouseEnabled(false);
    auto* cible = on(new Clip(QStringLiteral("cible")), {1, 4});
    cible->addRect(QRectF(0, 0, side, side), Qt::white);
    cible->setPos(left, cibleTop);
    cible->setMouseEnabled(false);
    auto* scan =
        on(centredLines(QStringLiteral("legende"), QStringLiteral("Scanne-le pour garder ton résultat."), 20,
                        W, palette::secondary),
           {1});
    scan->setPos(cx, cibleTop + side + 44);

    // State 2: the guest's request.
    auto* invite = on(centredLines(QStringLiteral("invite"),
                                   QStringLiteral("Écris ton nom pour obtenir le QR code de ta partie."), 20,
                                   W, palette::secondary),
                      {2});
    invite->setPos(cx, 50);
    auto* bt = on(new Clip(QStringLiteral("btQrcode")), {2});
    {
        const QRectF r(0, 0, side, 180);
        bt->addRoundedRect(r.translated(0, 5), 26, withAlpha(QColor(0x0B, 0x0E, 0x18), 0.45));
        bt->addRoundedRect(r, 26, withAlpha(palette::night, 0.9), QPen(palette::highlight, 3));
        auto* glyph = bt->addChild(new Clip(QStringLiteral("icone")));
        glyph->addRoundedRect(QRectF(side / 2 - 50, 18, 100, 100), 14, Qt::white);
        glyph->addShape(qrGlyph(QRectF(side / 2 - 38, 30, 76, 76)), palette::night);
        glyph->setMouseEnabled(false);
        auto* word = label(QStringLiteral("label"), QStringLiteral("Mon QR code"), 26, palette::highlight,
                           TextField::Anchor::Center, true);
        word->setVerticalCenter(true);
        word->setPos(side / 2, 148);
        bt->addChild(word);
        bt->setMouseChildren(false);
        bt->setButtonMode(true);
        bt->setPos(left, 116);
    }

    // State 3: the two names and the two buttons.
    const double fieldH = 54;
    auto field = [&](const QString& name, const QString& title, double top) {
        auto* t = on(
            label(QStringLiteral("titre") + name, title, 21, palette::primary, TextField::Anchor::Left, true),
            {3});
        t->setPos(left, top);
        auto* box = on(new Clip(QStringLiteral("fond") + name), {3});
        box->addRoundedRect(QRectF(left, top + 30, side, fieldH), 16, palette::night,
                            QPen(palette::outline, 2));
        box->setMouseEnabled(false);
        auto* e = new engine::EditField(name, QSizeF(side - 28, 40));
        e->setFont(font(24));
        e->setTextColor(palette::primary);
        // Names only: letters (also accented), spaces, hyphens and apostrophes;
        // a ";" would break the record into more fields.
        e->setAllowedCharacters(QStringLiteral("A-Za-zÀ-ÖØ-öø-ÿŒœ '\\-"));
        e->setMaxLength(24);
        e->setPos(left + 14, top + 30 + (fieldH - 40) / 2);
        on(e, {3});
    };
    field(QStringLiteral("qrNom"), QStringLiteral("Nom"), 0);
    field(QStringLiteral("qrPrenom"), QStringLiteral("Prénom"), 96);
    const double btW = (side - 10) / 2, btY = 196;
    auto* annuler = on(button(QStringLiteral("btAnnuler"), QStringLiteral("Annuler"), btW, 58, palette::card,
                              palette::primary, Glyph::None, 21, true, 8),
                       {3});
    annuler->setPos(left, btY);
    auto* valider = on(button(QStringLiteral("btValider"), QStringLiteral("Valider"), btW, 58, palette::right,
                              palette::night, Glyph::None, 21, false, 8),
                       {3});
    valider->setPos(left + btW + 10, btY);
    auto* aide = on(centredLines(QStringLiteral("aide"), QStringLiteral("Au moins 3 lettres par nom."), 19, W,
                                 palette::secondary),
                    {3});
    aide->setPos(cx, btY + 58 + 30);

    // State 4: a button to make the code out in another name.
    auto* edit = on(button(QStringLiteral("btEdit"), QStringLiteral("Changer de nom"), side, 58,
                           palette::card, palette::primary, Glyph::Pencil, 20, true, 8),
                    {4});
    edit->setPos(left, cibleTop + side + 16);

    c->setMouseEnabled(false);
    c->gotoFrame(1);
    return c;
}

// ------------------------------------------------------------------ BilanT

Clip* makeBilanT() {
    auto* c = new Clip(QStringLiteral("BilanT"));
    const double h = kBilanSide / 2;
    c->addChild(cardBackground(QRectF(-h, -h, kBilanSide, kBilanSide), 40));
    c->setMouseEnabled(false);

    auto* titre = label(QStringLiteral("titre"), QStringLiteral("Bilan de la partie"), 34, palette::primary,
                        TextField::Anchor::Left, true);
    titre->setPos(-h + 30, -h + 20);
    c->addChild(titre);

    // Left: the grade and the score, each in its tile, then the settings;
    // right: the QR code.
    const double colLeft = -h + 24, colW = 360;
    const double tileTop = -240, tileH = 112, tileW = (colW - 16) / 2;
    const QRectF noteTile(colLeft, tileTop, tileW, tileH),
        scoreTile(colLeft + tileW + 16, tileTop, tileW, tileH);
    auto* tiles = c->addChild(new Clip(QStringLiteral("tuiles")));
    addTile(tiles, noteTile, palette::right);
    addTile(tiles, scoreTile, palette::highlight);
    tiles->setMouseEnabled(false);
    auto tileText = [&](const QString& name, const QString& value, const QRectF& tile, double px,
                        const QColor& colour, double y, bool bold) {
        auto* t = label(name, value, px, colour, TextField::Anchor::Center, bold);
        t->setVerticalCenter(true);
        t->setMaxWidth(tile.width() - 20);
        t->setPos(tile.center().x(), tile.top() + y);
        c->addChild(t);
    };
    tileText(QStringLiteral("titreNote"), QStringLiteral("Note"), noteTile, 20, palette::secondary, 28,
             false);
    tileText(QStringLiteral("note"), QStringLiteral("00 / 20"), noteTile, 40, palette::right, 72, true);
    tileText(QStringLiteral("titreScore"), QStringLiteral("Score"), scoreTile, 20, palette::secondary, 28,
             false);
    tileText(QStringLiteral("score"), QStringLiteral("0"), scoreTile, 40, palette::highlight, 72, true);

    // A gold ribbon pinned on the score tile when the best score is beaten.
    auto* highscore = c->addChild(new Clip(QStringLiteral("highscore")));
    {
        const QRectF r(-62, -18, 124, 36);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kGold.lighter(112));
        g.setColorAt(1, kGold.darker(108));
        highscore->addRoundedRect(r, 18, g, QPen(QColor(255, 255, 255, 200), 2));
        highscore->addShape(starPath(QPointF(-40, 0), 11, 4.6), palette::night);
        auto* word = label(QStringLiteral("label"), QStringLiteral("Record !"), 20, palette::night,
                           TextField::Anchor::Center, true);
        word->setVerticalCenter(true);
        word->setPos(12, 0);
        highscore->addChild(word);
        highscore->setDropShadow(softShadow(3, 8));
        highscore->setRotationDeg(-8);
        highscore->setPos(scoreTile.right() - 52, tileTop - 4);
        highscore->setMouseEnabled(false);
        highscore->setMouseChildren(false);
    }

    // The settings: questions and time on one line, then the tables and the
    // kinds of calculation, which may be long.
    const QRectF settings(colLeft, -114, colW, 134);
    addTile(tiles, settings);
    const double rowH = 38, rowTop = settings.top() + 28, pad = 18;
    auto row = [&](int i, const QString& nameTitle, const QString& title, double x, const QString& name,
                   const QString& sample, double right) {
        auto* t = label(nameTitle, title, 20, palette::secondary);
        t->setVerticalCenter(true);
        t->setPos(x, rowTop + i * rowH);
        c->addChild(t);
        auto* v = label(name, sample, 20, palette::primary, TextField::Anchor::Left, true);
        v->setVerticalCenter(true);
        const double vx = x + t->textWidth() + 12;
        v->setMaxWidth(right - vx);
        v->setPos(vx, rowTop + i * rowH);
        c->addChild(v);
    };
    const double mid = settings.left() + 190;
    row(0, QStringLiteral("titreNbQ"), QStringLiteral("Questions"), settings.left() + pad,
        QStringLiteral("nbQ"), QStringLiteral("20"), mid - 8);
    row(0, QStringLiteral("titreDelai"), QStringLiteral("Temps"), mid, QStringLiteral("delai"),
        QStringLiteral("10 s"), settings.right() - pad);
    row(1, QStringLiteral("titreTables"), QStringLiteral("Tables"), settings.left() + pad,
        QStringLiteral("tablesUtil"), QStringLiteral("2,3,4"), settings.right() - 10);
    row(2, QStringLiteral("titreTypeC"), QStringLiteral("Calculs"), settings.left() + pad,
        QStringLiteral("typeC"), QStringLiteral("calculs directs / à trous"), settings.right() - pad);

    auto* qr = makeClipQrCode();
    qr->setPos(colLeft + colW + 10, -h + 18);
    c->addChild(qr);

    // Below: the badges, then the two buttons.
    auto* info = centredLines(
        QStringLiteral("infoBadge"),
        QStringLiteral("Connecte-toi à ton compte pour garder tes scores et gagner des badges !"), 23,
        kBilanSide - 90, palette::primary, true);
    info->setPos(0, 96);
    c->addChild(info);

    const double btW = 270, btH = 70, btY = h - 30 - btH;
    auto* menu = button(QStringLiteral("btGoBackMenu"), QStringLiteral("Menu"), btW, btH, palette::card,
                        palette::primary, Glyph::House, 28, true);
    menu->setPos(-btW - 12, btY);
    c->addChild(menu);
    auto* again = button(QStringLiteral("btPlayAgain"), QStringLiteral("Rejouer"), btW, btH, palette::right,
                         palette::night, Glyph::Replay, 28);
    again->setPos(12, btY);
    c->addChild(again);
    return c;
}

// ------------------------------------------------------------------ ScoreBadgesT

Clip* makeScoreBadgesT() {
    auto* c = new Clip(QStringLiteral("ScoreBadgesT"));
    const double hw = kScoreBadgesW / 2, hh = kScoreBadgesH / 2;
    c->addChild(cardBackground(QRectF(-hw, -hh, kScoreBadgesW, kScoreBadgesH), 40));
    c->setMouseEnabled(false);

    auto* titre = label(QStringLiteral("titre"), QStringLiteral("Mes scores et mes badges"), 34,
                        palette::primary, TextField::Anchor::Left, true);
    titre->setPos(-hw + 40, -hh + 24);
    c->addChild(titre);
    auto* sous = label(QStringLiteral("sousTitre"), QStringLiteral("Tables de multiplication"), 21,
                       palette::secondary);
    sous->setPos(-hw + 40, -hh + 70);
    c->addChild(sous);

    auto* fermer = c->addChild(new Clip(QStringLiteral("btFermer")));
    fermer->addEllipse(QRectF(-32, -27, 64, 64), withAlpha(QColor(0x0B, 0x0E, 0x18), 0.45));
    fermer->addEllipse(QRectF(-32, -32, 64, 64), palette::card, QPen(palette::outline, 2.5));
    fermer->addShape(crossGlyph(QPointF(0, 0), 22), Qt::NoBrush,
                     QPen(palette::primary, 5, Qt::SolidLine, Qt::RoundCap));
    fermer->setHitArea(QRectF(-40, -40, 80, 80));
    fermer->setButtonMode(true);
    fermer->setPos(hw - 58, -hh + 56);

    // Three tiles: the last game, the best score, the games played.
    auto* tiles = c->addChild(new Clip(QStringLiteral("tuiles")));
    tiles->setMouseEnabled(false);
    const double tileTop = -hh + 112, tileH = 130, tileW = 280, gap = 20;
    const char* const titles[] = {"Dernière partie", "Meilleur score", "Parties jouées"};
    const QColor accents[] = {palette::answer, palette::highlight, palette::right};
    for (int i = 0; i < 3; ++i) {
        const QRectF r(-hw + 40 + i * (tileW + gap), tileTop, tileW, tileH);
        addTile(tiles, r, accents[i]);
        auto* t = label(QStringLiteral("titreTuile%1").arg(i + 1), QString::fromUtf8(titles[i]), 20,
                        palette::secondary, TextField::Anchor::Center);
        t->setVerticalCenter(true);
        t->setPos(r.center().x(), tileTop + 28);
        c->addChild(t);
    }
    auto tileX = [&](int i) { return -hw + 40 + i * (tileW + gap) + tileW / 2; };
    auto value = [&](const char* name, int tile, double px, const QColor& colour, double y, bool bold) {
        auto* v = label(QString::fromLatin1(name), QStringLiteral("-"), px, colour, TextField::Anchor::Center,
                        bold);
        v->setVerticalCenter(true);
        v->setMaxWidth(tileW - 24);
        v->setPos(tileX(tile), tileTop + y);
        c->addChild(v);
    };
    value("lastScore", 0, 26, palette::primary, 68, true);
    value("dateLastScore", 0, 20, palette::secondary, 104, false);
    value("bestScore", 1, 38, palette::highlight, 66, true);
    value("dateBestScore", 1, 20, palette::secondary, 104, false);
    value("nbParties", 2, 46, palette::right, 78, true);

    const double headY = tileTop + tileH + 22;
    auto* badges = label(QStringLiteral("titreBadges"), QStringLiteral("Mes badges"), 26, palette::primary,
                         TextField::Anchor::Left, true);
    badges->setPos(-hw + 40, headY);
    c->addChild(badges);
    auto* note =
        label(QStringLiteral("noteBadges"),
              QStringLiteral("Badges de score : avec toutes les tables de 2 à 9"), 20, palette::secondary);
    note->setPos(-hw + 40 + badges->textWidth() + 20, headY + 5);
    c->addChild(note);

    // Score badges on the first row, games-played badges on the second, each
    // with what it takes to win it underneath.
    const char* const captions[] = {"19 bonnes réponses sur 20",
                                    "38 bonnes réponses sur 40",
                                    "20 000 points, calculs directs et à trous",
                                    "30 000 points, calculs directs et à trous",
                                    "10 parties",
                                    "25 parties",
                                    "50 parties",
                                    "75 parties"};
    const double colW = (kScoreBadgesW - 80) / 4;
    const double row1 = headY + 86, row2 = row1 + 186;
    for (int b = 1; b <= 8; ++b) {
        const int col = (b - 1) % 4;
        const double x = -hw + 40 + colW * (col + 0.5);
        const double y = b <= 4 ? row1 : row2;
        Clip* pic = b <= 4 ? makeBadgeS(scoreBadgeLabel(QStringLiteral("T"), b)) : makeBadgeP();
        pic->setName(QStringLiteral("badge%1").arg(b));
        pic->gotoFrame(b <= 4 ? b : 1);
        pic->setPos(x, y);
        c->addChild(pic);
        auto* legende = centredLines(QStringLiteral("legende%1").arg(b), QString::fromUtf8(captions[b - 1]),
                                     19, colW - 16, palette::secondary);
        legende->setPos(x, y + (b <= 4 ? 92 : 74));
        c->addChild(legende);
    }
    return c;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("BilanT"), makeBilanT},
    {QStringLiteral("ScoreBadgesT"), makeScoreBadgesT},
});
} // namespace

} // namespace assets
