// The side panel's menus, the profile menu and the three information pages.
#include "shell/side_panel_assets.h"

#include "engine/text_field.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QPainterPath>
#include <QStringList>

#ifndef KALKORA_VERSION
// Fallback for a build that passes no version. It has to stay a narrow string literal, because
// makeAbout wraps it in QLatin1String; with this value the page reads "Version ?".
#define KALKORA_VERSION "?"
#endif

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {

// An enumerator without its own case in iconPath yields an empty path, so its row would show a
// label with no drawing and no error.
enum class Icon { Help, Apps, About, Class, Scores, Badges, Progress, Account, Logout, Login, Create, Quit };

// Icons of one style: strokes on a 20-unit square centred on the origin.
QPainterPath iconPath(Icon icon) {
    // Coordinates run from about -9 to 9 with y growing downwards, so negative y is up. A moveTo
    // starts a separate stroke, which lets one path hold several unjoined lines; icon() later
    // strokes it without filling it.
    QPainterPath p;
    switch (icon) {
    case Icon::Help:
        p.addEllipse(QPointF(0, 0), 9, 9);
        p.moveTo(-3, -3);
        // The hook of the question mark: one curve arches from (-3, -3) over to (3, -3), the next
        // drops back to the middle at (0, 3), just above the dot.
        p.cubicTo(-3, -7, 3, -7, 3, -3);
        p.cubicTo(3, 0, 0, 0, 0, 3);
        // The dot needs no fill: its radius of 0.6 is less than half the 2-unit pen, so the stroke
        // covers the centre and it looks solid.
        p.addEllipse(QPointF(0, 6), 0.6, 0.6);
        break;
    case Icon::Apps:
        // Bit tricks place a 2 by 2 grid: i % 2 picks the column and i / 2 the row. For i = 2 the
        // square starts at (-8.5, 1.5). Squares of 7 units leave a gap of 3 around the origin,
        // from -1.5 to 1.5.
        for (int i = 0; i < 4; ++i)
            p.addRoundedRect(QRectF(i % 2 ? 1.5 : -8.5, i / 2 ? 1.5 : -8.5, 7, 7), 2, 2);
        break;
    case Icon::Class:
        // A board on its stand.
        p.addRoundedRect(QRectF(-9, -8, 18, 12), 1.5, 1.5);
        p.moveTo(-4, 4);
        p.lineTo(-6, 9);
        p.moveTo(4, 4);
        p.lineTo(6, 9);
        break;
    case Icon::About:
        p.addEllipse(QPointF(0, 0), 9, 9);
        p.moveTo(0, -1);
        p.lineTo(0, 5);
        p.addEllipse(QPointF(0, -5), 0.6, 0.6);
        break;
    case Icon::Scores:
        p.moveTo(-8, 8);
        p.lineTo(8, 8);
        // The three bars stand on the same base line: top plus height gives 8 for each (0 + 8, -4
        // + 12, -8 + 16). Changing a bar's height means moving its top by the same amount.
        p.addRect(QRectF(-6, 0, 3, 8));
        p.addRect(QRectF(-1.5, -4, 3, 12));
        p.addRect(QRectF(3, -8, 3, 16));
        break;
    case Icon::Badges: {
        p.addEllipse(QPointF(0, -2), 6, 6);
        p.moveTo(-4, 3);
        p.lineTo(-6, 9);
        p.lineTo(-2, 7);
        p.moveTo(4, 3);
        p.lineTo(6, 9);
        p.lineTo(2, 7);
        break;
    }
    case Icon::Progress: // a line that climbs
        p.moveTo(-8, 7);
        p.lineTo(-3, 1);
        p.lineTo(1, 4);
        p.lineTo(8, -5);
        // The arrowhead is a second stroke that passes through the end of the climbing line, (8,
        // -5), so both must move together.
        p.moveTo(3, -5);
        p.lineTo(8, -5);
        p.lineTo(8, 0);
        break;
    case Icon::Account:
        p.addEllipse(QPointF(0, -4), 4.5, 4.5);
        p.moveTo(-8, 9);
        // Shoulders: the control points at y = 1 pull the curve up to y = 3 at its middle, which
        // keeps it below the head, whose lowest point is 0.5.
        p.cubicTo(-8, 1, 8, 1, 8, 9);
        break;
    case Icon::Logout:
        // A door frame open on the right with an arrow leaving through the opening. Login mirrors
        // the frame and keeps the arrow pointing right, so there it enters.
        p.moveTo(1, -8);
        p.lineTo(-7, -8);
        p.lineTo(-7, 8);
        p.lineTo(1, 8);
        p.moveTo(-2, 0);
        p.lineTo(9, 0);
        p.moveTo(5, -4);
        p.lineTo(9, 0);
        p.lineTo(5, 4);
        break;
    case Icon::Login:
        p.moveTo(-1, -8);
        p.lineTo(7, -8);
        p.lineTo(7, 8);
        p.lineTo(-1, 8);
        p.moveTo(-9, 0);
        p.lineTo(3, 0);
        p.moveTo(-1, -4);
        p.lineTo(3, 0);
        p.lineTo(-1, 4);
        break;
    case Icon::Create:
        p.addEllipse(QPointF(0, 0), 9, 9);
        p.moveTo(-4.5, 0);
        p.lineTo(4.5, 0);
        p.moveTo(0, -4.5);
        p.lineTo(0, 4.5);
        break;
    case Icon::Quit: // a power button: a ring open at the top, a bar through the gap
        p.arcMoveTo(QRectF(-8, -7, 16, 16), 55);
        p.arcTo(QRectF(-8, -7, 16, 16), 55, 290);
        p.moveTo(0, -9);
        p.lineTo(0, 0);
        break;
    }
    return p;
}

// Returns a new clip without a parent; the caller must add it to one, as entry() does. The origin
// is the centre of the drawing, so it is positioned by its middle and not by a corner.
Clip* icon(Icon which, double size, const QColor& colour) {
    auto* c = new Clip(QStringLiteral("icone"));
    QPen pen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    c->addShape(iconPath(which), Qt::NoBrush, pen);
    // The path is drawn on 20 units, so this turns size into a factor: the 34-unit rows ask for
    // 17, which gives 0.85. The pen belongs to the same clip, so line thickness shrinks with the
    // drawing.
    c->setScaleXY(size / 20.0);
    c->setMouseEnabled(false);
    return c;
}

// One entry of a menu: a rounded row with an icon and a label; the whole row takes the press.
Clip* entry(const QString& name, const QString& label, Icon which, double w, double h, double px,
            const QColor& accent) {
    // Everything inside is derived from the height, so one function serves both menus. With h = 34
    // the icon is 17 wide and centred at 18.7, the label starts at 37.4, and its maximum width
    // leaves 5.1 free at the right edge.
    auto* b = new Clip(name);
    b->addRoundedRect(QRectF(0, 0, w, h), h * 0.3, palette::card, QPen(palette::outline, 1));
    auto* i = icon(which, h * 0.5, accent);
    i->setPos(h * 0.55, h / 2);
    b->addChild(i);
    auto* t = text(QStringLiteral("label"), label, px, false, palette::primary);
    t->setVerticalCenter(true);
    t->setPos(h * 1.1, h / 2);
    t->setMaxWidth(w - h * 1.25);
    t->setMouseEnabled(false);
    b->addChild(t);
    // The hit area matches the drawn row, and children are shut out of mouse handling, so the row
    // itself is what a listener finds under the press, not its icon or label.
    b->setHitArea(QRectF(0, 0, w, h));
    b->setMouseChildren(false);
    b->setButtonMode(true);
    return b;
}

// Plain pointers to string literals, so a table of entries owns nothing. The name is read as
// Latin-1 and should stay ASCII, while the label is read as UTF-8 and may carry accents.
struct Entry {
    const char* name;
    const char* label;
    Icon icon;
};

// Both panel menus: a title, the information entries, then the account entries.
Clip* menuLateral(const QString& assetName, const QList<Entry>& account) {
    // The two menus differ in their asset name and account entries alone; a change to the title,
    // the quit button or the information rows therefore shows in both.
    auto* c = new Clip(assetName);
    constexpr double w = kMenuLateralWidth, pad = 10, rowH = 34, gap = 5, labelPx = 12, headPx = 11;
    c->addRect(QRectF(0, 0, w, kMenuLateralHeight), Qt::transparent);
    auto* title = text(QStringLiteral("titre"), QStringLiteral("Kalkora 2"), 16, true, palette::highlight);
    title->setPos(pad, 16);
    c->addChild(title);
    // Leaving the game sits beside the title, away from the entries a pupil uses.
    constexpr double quitW = 88;
    auto* quit = entry(QStringLiteral("btQuitter"), QStringLiteral("Quitter"), Icon::Quit, quitW, rowH,
                       labelPx, palette::wrong);
    // Ends at w - pad, the same right edge as the rows below. It spans y 10 to 44, which leaves 12
    // units before the first heading at 56.
    quit->setPos(w - pad - quitW, 10);
    c->addChild(quit);
    // Running position shared by both lambdas through capture by reference, so the order of the
    // calls below is the layout. The information heading sits at 56 and its rows at 76, 115, 154
    // and 193; the account heading follows at 246 and its rows start at 266. Four account rows end
    // at 417, and nothing here checks that against kMenuLateralHeight.
    double y = 56;
    auto heading = [&](const QString& name, const QString& label) {
        auto* t = text(name, label, headPx, true, palette::secondary);
        t->setPos(pad, y);
        c->addChild(t);
        y += 20;
    };
    auto rows = [&](const QList<Entry>& list, const QColor& accent) {
        for (const auto& e : list) {
            c->addChild(entry(QString::fromLatin1(e.name), QString::fromUtf8(e.label), e.icon, w - 2 * pad,
                              rowH, labelPx, accent));
            // Relies on the row just added being the last child, so nothing may be added between
            // these two statements.
            c->childClips().last()->setPos(pad, y);
            y += rowH + gap;
        }
        y += 14;
    };
    heading(QStringLiteral("titreInfos"), QStringLiteral("Informations"));
    rows({{"btInfos1", "Aide", Icon::Help},
          {"btInfos2", "Autres applications", Icon::Apps},
          {"btInfos3", "À propos", Icon::About},
          {"btClasse", "Ma classe", Icon::Class}},
         palette::highlight);
    heading(QStringLiteral("titreCompte"), QStringLiteral("Mon compte"));
    rows(account, palette::right);
    // The "bt" prefix is what keeps an entry pressable. Titles and headings lose the mouse here,
    // and so would a new button named otherwise.
    for (auto* k : c->childClips())
        if (!k->name().startsWith(QLatin1String("bt"))) k->setMouseEnabled(false);
    return c;
}

// Common head of the three information pages. It takes up the first 100 units, which is why each
// page starts its own content at y = 100.
Clip* pageTitle(Clip* page, const QString& label) {
    // The page is 700 units wide whatever it draws: it is scaled on that width.
    page->addRect(QRectF(0, 0, kInfoPageWidth, 100), Qt::transparent);
    auto* t = text(QStringLiteral("titre"), label, 34, true, palette::highlight);
    t->setPos(48, 32);
    t->setMouseEnabled(false);
    page->addChild(t);
    auto* cb = closeButton(QStringLiteral("btClose"));
    cb->setPos(kInfoPageWidth - 48 - 32, 52);
    page->addChild(cb);
    return t;
}

// Wrapping is set before the field is returned, because callers read localBounds().height()
// straight away to stack or centre the text.
TextField* paragraph(const QString& name, const QString& value, double width, double px = 20,
                     const QColor& colour = palette::primary, bool bold = false) {
    auto* t = text(name, value, px, bold, colour);
    t->setMultiline(true, width);
    t->setMouseEnabled(false);
    return t;
}

} // namespace

// The menu for a pupil who is logged in. Names are numbered by position: btCompte1 is "Mes scores"
// here but "Se connecter" in makeMenuLateral2, so code that connects entries by name must know
// which of the two it holds.
Clip* makeMenuLateral1() {
    return menuLateral(QStringLiteral("MenuLateral1"), {{"btCompte1", "Mes scores", Icon::Scores},
                                                        {"btCompte2", "Mes badges", Icon::Badges},
                                                        {"btCompte3", "Mon compte", Icon::Account},
                                                        {"btCompte4", "Se déconnecter", Icon::Logout}});
}

Clip* makeMenuLateral2() {
    return menuLateral(QStringLiteral("MenuLateral2"), {{"btCompte1", "Se connecter", Icon::Login},
                                                        {"btCompte2", "Créer un compte", Icon::Create}});
}

// The origin is the top right corner: the box is drawn from -w to 0, so placing the clip sets
// where its right edge hangs and the menu extends to the left and down.
Clip* makeMenuProfil() {
    auto* c = new Clip(QStringLiteral("MenuProfil"));
    constexpr double w = kMenuProfilWidth, h = kMenuProfilHeight, pad = 8, rowH = 60;
    c->addRoundedRect(QRectF(-w, 0, w, h), 16, palette::night, QPen(palette::outline, 2));
    engine::DropShadow s;
    s.color = Qt::black;
    s.alpha = 0.5;
    s.blurX = s.blurY = 16;
    s.distance = 4;
    s.angle = 90;
    c->setDropShadow(s);
    // These names are identifiers, not positions: bt05 stands third. Reordering the list must keep
    // each name with its label.
    const Entry entries[] = {{"bt01", "Mes scores", Icon::Scores},
                             {"bt02", "Mes badges", Icon::Badges},
                             {"bt05", "Mes progrès", Icon::Progress},
                             {"bt03", "Mon compte", Icon::Account},
                             {"bt04", "Se déconnecter", Icon::Logout}};
    // Rows advance by 60 but are 56 tall, leaving gaps of 4. The five of them start at 8 and end
    // at 304, so kMenuProfilHeight must allow for that plus the lower margin.
    double y = pad;
    for (const auto& e : entries) {
        auto* b = entry(QString::fromLatin1(e.name), QString::fromUtf8(e.label), e.icon, w - 2 * pad,
                        rowH - 4, 20, palette::right);
        b->setPos(-w + pad, y);
        c->addChild(b);
        y += rowH;
    }
    return c;
}

// The title and the close button belong to the page, while all the text goes into clipHelp. Moving
// that one clip therefore shifts the text and leaves the head where it is.
Clip* makeHelp() {
    auto* page = new Clip(QStringLiteral("Help"));
    pageTitle(page, QStringLiteral("Aide"));
    auto* clip = new Clip(QStringLiteral("clipHelp"));
    clip->setPos(48, 100);
    page->addChild(clip);
    struct Section {
        const char* titre;
        const char* texte;
    };
    const Section sections[] = {
        {"Bienvenue !",
         "Kalkora 2 t'aide à apprendre les tables de multiplication de 2 à 13. Choisis un jeu sur l'écran "
         "principal : trois jeux pour jouer seul, trois jeux pour jouer à deux."},
        {"Le quiz des tables",
         "Choisis tes tables, le nombre de questions et le temps pour répondre. Tape ta réponse sur le "
         "clavier. Plus tu réponds vite, plus tu gagnes de points."},
        {"Le nombre cible",
         "Touche les cases de la grille dont le produit donne le nombre cible. Les points baissent quand le "
         "temps passe : sois rapide !"},
        {"Les dominos",
         "Fais glisser chaque domino pour que chaque calcul soit à côté de son résultat, puis vérifie. "
         "Moins tu fais d'essais, plus ton score est grand."},
        {"Les jeux à deux",
         "Pose l'appareil à plat entre toi et ton camarade : chacun joue depuis son bord de l'écran. Dans le "
         "duel, réponds le plus vite possible. Dans le duel avec bonus, trois bonnes réponses de suite "
         "donnent un bonus. Dans la course spatiale, chaque bonne réponse rapproche ta fusée de la Terre."},
        {"Ton compte",
         "Crée ton compte avec ton nom, ton prénom, ta classe, une image et un code secret de 4 à 8 "
         "chiffres. Tes scores et tes badges sont gardés sur cet appareil."},
        {"Les badges",
         "Chaque jeu seul a huit badges : quatre pour tes meilleurs scores et quatre pour le nombre de "
         "parties jouées. Retrouve-les dans « Mes badges »."},
        {"Le QR code",
         "À la fin d'une partie, un QR code résume ton résultat. Ton enseignant peut le lire avec un autre "
         "appareil. Sans compte, tape ton nom et ton prénom pour obtenir ton code."},
        {"Pour se déconnecter",
         "Touche ton nom en haut à droite, ou ouvre le menu à gauche, puis choisis « Se déconnecter »."},
    };
    constexpr double w = 605;
    // Grows by measured heights, so a longer text pushes the later ones down without any position
    // to edit. After the loop it holds the full height, which is why the ground is sized last.
    double y = 0;
    int n = 1;
    for (const auto& s : sections) {
        auto* t = paragraph(QStringLiteral("titre%1").arg(n), QString::fromUtf8(s.titre), w, 24,
                            palette::right, true);
        t->setPos(0, y);
        clip->addChild(t);
        y += t->localBounds().height() + 6;
        auto* p = paragraph(QStringLiteral("texte%1").arg(n), QString::fromUtf8(s.texte), w);
        p->setPos(0, y);
        clip->addChild(p);
        y += p->localBounds().height() + 26;
        ++n;
    }
    // A transparent ground under the text, so a drag between lines still grabs it.
    clip->addRect(QRectF(0, 0, w, y), Qt::transparent);
    return page;
}

// Frame 1 is the tall layout and frame 2 the wide one. The cards belong to both; the introduction
// and the hint are each tied to one frame.
Clip* makeOtherApp() {
    auto* page = new Clip(QStringLiteral("OtherApp"));
    page->setTotalFrames(2);
    pageTitle(page, QStringLiteral("Autres applications"));
    // The order is a contract with LiensSettings: card n opens articles[n - 1], so moving a name
    // here without moving its article number would send the card to another application's page.
    const char* names[kOtherAppCards] = {"Calcul mental", "Les fractions", "Géométrie",   "Lire l'heure",
                                         "La monnaie",    "Les nombres",   "Conjugaison", "Orthographe",
                                         "Les divisions", "Le périmètre",  "Les angles",  "Les décimaux",
                                         "Problèmes",     "Les mesures"};
    const QColor colours[] = {palette::teal, palette::answer, palette::magenta,
                              palette::rose, palette::right,  palette::highlight};
    auto* clip = new Clip(QStringLiteral("clipApp"));
    clip->setPos(48, 100);
    page->addChild(clip);
    // Three columns of cards, which fit the short wide page; the tall page has an introduction under them.
    constexpr double cw = 193, ch = 70, gx = 13, gy = 10;
    // Cards fill row by row. The last of the 14, i = 13, falls in column 1 of row 4, at (206,
    // 320). Three columns take 3 * 193 + 2 * 13 = 605 units, the width used for text on the other
    // pages.
    for (int i = 0; i < kOtherAppCards; ++i) {
        auto* card = new Clip(QStringLiteral("card%1").arg(i + 1));
        card->addRoundedRect(QRectF(0, 0, cw, ch), 16, palette::card, QPen(palette::outline, 1.5));
        const QColor& col = colours[i % 6];
        // The disc is centred at x = 12 + 19 = 31, and the number below is anchored on that same
        // point.
        card->addEllipse(QRectF(12, ch / 2 - 19, 38, 38), col);
        auto* num = text(QStringLiteral("numero"), QString::number(i + 1), 20, true, palette::night,
                         TextField::Anchor::Center);
        num->setVerticalCenter(true);
        num->setPos(31, ch / 2);
        num->setMouseEnabled(false);
        card->addChild(num);
        // Every name on one line, "Calcul mental" the longest.
        auto* t = paragraph(QStringLiteral("nom"), QString::fromUtf8(names[i]), cw - 64, 19, palette::primary,
                            true);
        // A paragraph is placed by its top, so half its measured height is taken off to centre it
        // on the card.
        t->setPos(58, ch / 2 - t->localBounds().height() / 2);
        card->addChild(t);
        card->setMouseChildren(false);
        card->setButtonMode(true);
        card->setPos((i % 3) * (cw + gx), (i / 3) * (ch + gy));
        clip->addChild(card);
    }
    auto* intro =
        paragraph(QStringLiteral("intro"),
                  QStringLiteral("Touche une carte pour découvrir l'application sur le site où elle "
                                 "est présentée. Elles sont toutes gratuites et faites pour l'école."),
                  605, 20, palette::secondary);
    // The 5 is the number of card rows, giving y = 520, below the last row's end at 490. Another
    // row of cards means changing it here by hand.
    intro->setPos(48, 100 + 5 * (ch + gy) + 20);
    page->addChild(intro);
    page->setChildFrames(intro, {1});
    // The wide page fills the free slot beside the last card.
    auto* hint = paragraph(QStringLiteral("hint"), QStringLiteral("Touche une carte pour la découvrir."), cw,
                           18, palette::secondary);
    // Column 2 of row 4, the slot a fifteenth card would take. The 8 units set the text off from
    // the last card.
    hint->setPos(48 + 2 * (cw + gx) + 8, 100 + 4 * (ch + gy) + ch / 2 - hint->localBounds().height() / 2);
    page->addChild(hint);
    page->setChildFrames(hint, {2});
    return page;
}

// Unlike the help page, positions are fixed: the introduction has 80 units before the button at
// 180, and the long text has 230 before the emblem's top at 490. Longer wording must still fit
// those spaces.
Clip* makeAbout() {
    auto* page = new Clip(QStringLiteral("About"));
    page->setTotalFrames(2);
    pageTitle(page, QStringLiteral("À propos"));
    // Which game this is, for whoever reports a problem: beside the title, clear of the close button.
    auto* version =
        text(QStringLiteral("version"), QStringLiteral("Version %1").arg(QLatin1String(KALKORA_VERSION)), 20,
             false, palette::secondary, TextField::Anchor::Right);
    version->setVerticalCenter(true);
    // Anchored on its right edge, so a longer version string grows towards the title and its
    // distance from the close button stays the same.
    version->setPos(kInfoPageWidth - 48 - 60 - 20, 52);
    version->setMouseEnabled(false);
    page->addChild(version);
    auto* intro = paragraph(QStringLiteral("intro"),
                            QStringLiteral("Kalkora 2 est un jeu pour apprendre les tables de multiplication "
                                           "en s'amusant, seul ou à deux."),
                            605, 22, palette::primary, true);
    intro->setPos(48, 100);
    page->addChild(intro);
    auto* mail = pillButton(QStringLiteral("btMail"), QStringLiteral("Écrire un message"), 240, 60,
                            palette::highlight, palette::night, 20);
    mail->setPos(48, 180);
    page->addChild(mail);
    auto* details = paragraph(
        QStringLiteral("texte"),
        QStringLiteral(
            "Les comptes, les scores et les badges restent sur cet appareil : rien n'est envoyé ailleurs. "
            "Seul le QR code de fin de partie permet de partager un résultat.\n\n"
            "Une question, une idée, un problème ? Écris-nous, nous lirons ton message avec plaisir."),
        605);
    details->setPos(48, 260);
    page->addChild(details);
    // The tall page has room for the game's emblem under the text.
    auto* emblem = new Clip(QStringLiteral("embleme"));
    emblem->addRoundedRect(QRectF(-70, -70, 140, 140), 36, palette::card, QPen(palette::highlight, 3));
    // Drawn at the emblem's origin, which is also the middle of its square (-70 to 70), so moving
    // the emblem keeps the sign centred.
    auto* x = text(QStringLiteral("signe"), QStringLiteral("2×"), 64, true, palette::highlight,
                   TextField::Anchor::Center);
    x->setVerticalCenter(true);
    emblem->addChild(x);
    emblem->setPos(kInfoPageWidth / 2, 560);
    emblem->setMouseEnabled(false);
    page->addChild(emblem);
    page->setChildFrames(emblem, {1});
    return page;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("MenuLateral1"), makeMenuLateral1},
    {QStringLiteral("MenuLateral2"), makeMenuLateral2},
    {QStringLiteral("MenuProfil"), makeMenuProfil},
    {QStringLiteral("Help"), makeHelp},
    {QStringLiteral("OtherApp"), makeOtherApp},
    {QStringLiteral("About"), makeAbout},
});
} // namespace

} // namespace assets
