/*
 * Builds the progress page out of clips and text fields, with no pupil's data in it.
 * makeMesProgres is the entry: it lays the tabs along the top, then the grid on the left and the
 * legend above the detail panel on the right, all placed in page units from shared constants. The
 * cells carry a frame for each state and a hidden ring, the counts start at 0 and the detail's
 * answers are empty; MyProgress finds these parts by name and fills them. factStateColour and
 * addMark give a state the same look in the grid and the legend.
 */
#include "accounts/my_progress_assets.h"

#include "accounts/fact_record.h"
#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/common.h"
#include "ui/page_parts.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace assets {

using engine::Clip;
using engine::TextField;
using namespace pages;

namespace {

// The page's origin is its centre, so the card reaches 530 units to each side and 400 up and down,
// and its top-left coordinates are negative.
constexpr double hw = kMesProgresW / 2, hh = kMesProgresH / 2;
constexpr double kTabTop = -hh + 30;

// The grid: a row of table numbers above, a column of factors on the left.
constexpr int kTables = facts::kLastTable - facts::kFirstTable + 1;
constexpr int kFactors = facts::kLastFactor - facts::kFirstFactor + 1;
// The first cell's corner is at (-472, -254). The 58 units on its left leave room for the column
// of factors and the edge of the well.
constexpr double kGridLeft = -hw + 58, kGridTop = -hh + 146;
constexpr double kCellSide = kCellPitch - 5;
// The side column: legend above, the tapped cell's answers below.
constexpr double kSideLeft = kGridLeft + kTables * kCellPitch + 16, kSideRight = hw - 16;
// Twelve columns of 59 end at 236, so the side column runs from 252 to 514 and is 262 wide. A
// wider pitch takes its room from here.
constexpr double kSideW = kSideRight - kSideLeft;

// The one state colour that does not come from the palette.
const QColor kFragile(0xF5, 0xB9, 0x4A);

// The mark drawn in a cell for a pupil who tells colours apart badly: a tick
// for known, a wave for fragile (right, but slow or only once: not steady
// yet), "!" for to learn.
void addMark(Clip* c, int state, double cx, double cy, double s, const QColor& ink, int frame) {
    // The pen and the shapes are sized as shares of `s`, so one drawing serves the cells (26) and
    // the legend (20).
    const QPen pen(ink, s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath p;
    switch (facts::State(state)) {
    case facts::State::Known:
        p.moveTo(cx - 0.42 * s, cy + 0.02 * s);
        p.lineTo(cx - 0.12 * s, cy + 0.32 * s);
        p.lineTo(cx + 0.44 * s, cy - 0.3 * s);
        c->addShape(p, Qt::NoBrush, pen, frame);
        break;
    case facts::State::Fragile:
        p.moveTo(cx - 0.42 * s, cy + 0.04 * s);
        // The two halves mirror each other through the centre: the first arches up and the second
        // down, since y grows downwards.
        p.cubicTo(cx - 0.28 * s, cy - 0.26 * s, cx - 0.08 * s, cy - 0.26 * s, cx, cy);
        p.cubicTo(cx + 0.08 * s, cy + 0.26 * s, cx + 0.28 * s, cy + 0.26 * s, cx + 0.42 * s, cy - 0.04 * s);
        c->addShape(p, Qt::NoBrush, pen, frame);
        break;
    case facts::State::ToLearn:
        p.moveTo(cx, cy - 0.38 * s);
        p.lineTo(cx, cy + 0.1 * s);
        c->addShape(p, Qt::NoBrush, pen, frame);
        c->addEllipse(QRectF(cx - 0.1 * s, cy + 0.26 * s, 0.2 * s, 0.2 * s), ink, Qt::NoPen, frame);
        break;
    case facts::State::NotSeen:
        break;
    }
}

// One cell: a rounded square in the colour of each state, frames 1 to 4.
Clip* makeCell(int table, int factor) {
    auto* c = new Clip(QStringLiteral("c%1_%2").arg(table).arg(factor));
    c->setTotalFrames(4);
    const QRectF r(-kCellSide / 2, -kCellSide / 2, kCellSide, kCellSide);
    for (int s = 0; s < 4; ++s) {
        // The outline is 2 wide and centred on its path, so the square is drawn 1 unit in: its
        // outer edge then meets that of the filled squares. Each state goes on frame s + 1, the
        // one showCells picks.
        if (facts::State(s) == facts::State::NotSeen)
            c->addRoundedRect(r.adjusted(1, 1, -1, -1), 12, palette::card, QPen(palette::idle, 2), s + 1);
        else
            c->addRoundedRect(r, 12, factStateColour(s), Qt::NoPen, s + 1);
        addMark(c, s, 0, 0, 26, palette::night, s + 1);
    }
    auto* ring = c->addChild(new Clip(QStringLiteral("selection")));
    ring->addRoundedRect(r.adjusted(-4, -4, 4, 4), 15, Qt::NoBrush, QPen(palette::highlight, 4.5));
    ring->setMouseEnabled(false);
    ring->setVisible(false);
    // The hit area is the full pitch of 59 while the square is 54 wide, so neighbouring cells meet
    // and a tap in the gap between them still counts.
    c->setHitArea(QRectF(-kCellPitch / 2, -kCellPitch / 2, kCellPitch, kCellPitch));
    c->setMouseChildren(false);
    c->setButtonMode(true);
    return c;
}

// The position given to such a text is its middle both ways, which lets the heads line up with the
// centres of the cells.
TextField* centred(const QString& name, const QString& value, double px, const QColor& colour, bool bold) {
    auto* t = text(name, value, px, bold, colour, TextField::Anchor::Center, TextStyle::Caption);
    t->setVerticalCenter(true);
    return t;
}

Clip* makeGrid() {
    auto* g = new Clip(QStringLiteral("grille"));
    auto* well = g->addChild(new Clip(QStringLiteral("fond")));
    // The well starts 50 units left of the first cell and 52 above it to take in the heads, and
    // goes 8 past the last cells on the right and below.
    well->addRoundedRect(
        QRectF(kGridLeft - 50, kGridTop - 52, kTables * kCellPitch + 58, kFactors * kCellPitch + 60), 22,
        withAlpha(palette::night, 0.6));
    well->setMouseEnabled(false);
    auto* corner =
        g->addChild(centred(QStringLiteral("signe"), QStringLiteral("×"), 26, palette::secondary, true));
    corner->setPos(kGridLeft - 24, kGridTop - 24);
    for (int i = 0; i < kTables; ++i) {
        const int t = facts::kFirstTable + i;
        auto* head = g->addChild(
            centred(QStringLiteral("table%1").arg(t), QString::number(t), 22, palette::primary, true));
        head->setPos(kGridLeft + (i + 0.5) * kCellPitch, kGridTop - 24);
    }
    for (int j = 0; j < kFactors; ++j) {
        const int m = facts::kFirstFactor + j;
        auto* head = g->addChild(
            centred(QStringLiteral("facteur%1").arg(m), QString::number(m), 22, palette::primary, true));
        head->setPos(kGridLeft - 24, kGridTop + (j + 0.5) * kCellPitch);
        for (int i = 0; i < kTables; ++i) {
            Clip* cell = g->addChild(makeCell(facts::kFirstTable + i, m));
            // A cell is placed by its centre: table 7, factor 8 has i = 5 and j = 7, so it stands
            // at (-147.5, 188.5).
            cell->setPos(kGridLeft + (i + 0.5) * kCellPitch, kGridTop + (j + 0.5) * kCellPitch);
        }
    }
    return g;
}

// The four states in words, each with its mark, its count and a short help.
Clip* makeLegend(double top, double height) {
    auto* l = new Clip(QStringLiteral("legende"));
    l->addRoundedRect(QRectF(kSideLeft, top, kSideW, height), 22, withAlpha(palette::card, 0.95),
                      QPen(palette::outline, 2));
    l->setMouseEnabled(false);
    struct Entry {
        facts::State state;
        const char* name;
        const char* help;
    };
    // The rows are not in the order of the states' numbers, so each is named from its state: the
    // first one, Known, is etat4. showLegend finds them by that name. The names repeat the words
    // of stateName, so change both together.
    const Entry entries[] = {
        {facts::State::Known, "Je sais", "juste et rapide"},
        {facts::State::Fragile, "Fragile", "pas encore sûr"},
        {facts::State::ToLearn, "À apprendre", "une erreur récente"},
        {facts::State::NotSeen, "Pas encore vu", "jamais demandé"},
    };
    const double step = (height - 20) / 4;
    for (int k = 0; k < 4; ++k) {
        const Entry& e = entries[k];
        const int s = int(e.state);
        auto* row = l->addChild(new Clip(QStringLiteral("etat%1").arg(s + 1)));
        const double y = top + 10 + k * step;
        row->setPos(kSideLeft + 16, y);
        row->setMouseEnabled(false);
        const QRectF sw(0, 12, 40, 40);
        if (e.state == facts::State::NotSeen)
            row->addRoundedRect(sw.adjusted(1, 1, -1, -1), 10, palette::card, QPen(palette::idle, 2));
        else
            row->addRoundedRect(sw, 10, factStateColour(s));
        addMark(row, s, sw.center().x(), sw.center().y(), 20, palette::night, 1);
        // The names hold accented letters as UTF-8 bytes, so they are decoded as such; reading
        // them as Latin-1 would garble "À apprendre".
        auto* nom = text(QStringLiteral("nom"), QString::fromUtf8(e.name), 20, true,
                         e.state == facts::State::NotSeen ? palette::primary : factStateColour(s),
                         TextField::Anchor::Left, TextStyle::Caption);
        nom->setVerticalCenter(true);
        nom->setPos(54, 22);
        // Of the row's 230 units, 54 go to the swatch and 38 are kept for the count, which can
        // reach 120 for a new pupil. The name gets the other 138.
        nom->setMaxWidth(kSideW - 32 - 54 - 38);
        row->addChild(nom);
        auto* nombre = text(QStringLiteral("nombre"), QStringLiteral("0"), 21, true, palette::primary,
                            TextField::Anchor::Right, TextStyle::Caption);
        nombre->setVerticalCenter(true);
        nombre->setPos(kSideW - 32, 22);
        row->addChild(nombre);
        auto* aide = text(QStringLiteral("aide"), QString::fromUtf8(e.help), 19, false, palette::secondary,
                          engine::TextField::Anchor::Left, TextStyle::Caption);
        aide->setMultiline(true, kSideW - 32 - 54);
        aide->setPos(54, 38);
        row->addChild(aide);
    }
    return l;
}

Clip* makeDetail(double top, double height) {
    auto* d = new Clip(QStringLiteral("detail"));
    d->addRoundedRect(QRectF(kSideLeft, top, kSideW, height), 22, withAlpha(palette::card, 0.95),
                      QPen(palette::outline, 2));
    d->setMouseEnabled(false);
    const double cx = kSideLeft + kSideW / 2;
    auto* titre = centred(QStringLiteral("titre"), QString(), 28, palette::primary, true);
    titre->setMaxWidth(kSideW - 24);
    titre->setPos(cx, top + 32);
    d->addChild(titre);
    auto* etat = centred(QStringLiteral("etat"), QString(), 21, palette::secondary, true);
    etat->setMaxWidth(kSideW - 24);
    etat->setPos(cx, top + 68);
    d->addChild(etat);
    auto* aide =
        text(QStringLiteral("aide"), QStringLiteral("Touche une case pour voir tes dernières réponses."), 20,
             false, palette::secondary, TextField::Anchor::Center, TextStyle::Caption);
    aide->setMultiline(true, kSideW - 36);
    aide->setPos(cx, top + 100);
    d->addChild(aide);
    // Stands where the hint does; showDetail sees to it that the two are not shown at once.
    auto* raison = centred(QStringLiteral("raison"), QString(), 20, palette::secondary, false);
    raison->setMaxWidth(kSideW - 24);
    raison->setPos(cx, top + 100);
    d->addChild(raison);
    for (int i = 1; i <= kShownAnswers; ++i) {
        auto* r = text(QStringLiteral("reponse%1").arg(i), QString(), 20, false, palette::primary,
                       TextField::Anchor::Left, TextStyle::Caption);
        r->setVerticalCenter(true);
        r->setMaxWidth(kSideW - 36);
        // The fifth line is centred at top + 268 in a panel 308 high. A sixth would fall at 301,
        // too near the edge, so raising kShownAnswers means changing this step or the panel.
        r->setPos(kSideLeft + 20, top + 136 + (i - 1) * 33);
        d->addChild(r);
    }
    return d;
}

} // namespace

QColor factStateColour(int state) {
    // NotSeen and a number outside the enum both end at the idle colour. It is a colour for
    // outlines here: the legend and the detail write "Pas encore vu" in a text colour instead.
    switch (facts::State(state)) {
    case facts::State::ToLearn:
        return palette::wrongText;
    case facts::State::Fragile:
        return kFragile;
    case facts::State::Known:
        return palette::right;
    case facts::State::NotSeen:
        break;
    }
    return palette::idle;
}

Clip* makeMesProgres() {
    auto* c = new Clip(QStringLiteral("MesProgres"));
    addPageCard(c, kMesProgresW, kMesProgresH);

    // The tabs in the places they have on the other pupil's pages.
    const QString titles[] = {QStringLiteral("Mes scores"), QStringLiteral("Mes badges"),
                              QStringLiteral("Mon compte")};
    for (int i = 0; i < 3; ++i) {
        // Padding to two digits gives bt01, bt02 and bt03, the names chargeMesProgres looks up;
        // the order of the titles must follow its handlers.
        Clip* t = tabButton(QStringLiteral("bt%1").arg(i + 1, 2, 10, QLatin1Char('0')), titles[i]);
        t->setPos(tabX(i, kMesProgresW), kTabTop);
        c->addChild(t);
    }
    Clip* heading = headingTab(QStringLiteral("clipProgres"), QStringLiteral("Mes progrès"));
    heading->setPos(tabX(3, kMesProgresW), kTabTop);
    c->addChild(heading);
    auto* quit = c->addChild(pageCloseButton(QStringLiteral("btQuitter")));
    quit->setPos(hw - 62, kTabTop + kTabH / 2);

    c->addChild(makeGrid());
    auto* lecture = centred(QStringLiteral("lecture"),
                            QStringLiteral("En haut, la table ; à gauche, le nombre qui la multiplie."), 20,
                            palette::secondary, false);
    lecture->setMaxWidth(kTables * kCellPitch + 40);
    lecture->setPos(kGridLeft + kTables * kCellPitch / 2 - 20, kGridTop + kFactors * kCellPitch + 36);
    c->addChild(lecture);
    // The side column shares the well's top and bottom, -306 and 344. Of those 650 units the
    // legend takes 330, the gap 12 and the detail panel the 308 left.
    const double sideTop = kGridTop - 52, sideBottom = kGridTop + kFactors * kCellPitch + 8;
    const double legendH = 330;
    c->addChild(makeLegend(sideTop, legendH));
    c->addChild(makeDetail(sideTop + legendH + 12, sideBottom - sideTop - legendH - 12));
    return c;
}

} // namespace assets
