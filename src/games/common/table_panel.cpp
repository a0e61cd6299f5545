/*
 * Keeps which tables are chosen on an options panel and makes the boxes show it. The choice lives
 * in arrayTables, indexed by table number, where an entry holds its own number when chosen and 0
 * otherwise. Presses, the single-box calls and the select-all, none and random calls all write an
 * entry through setEntry, then animate the box with showLook. Call initTables first on a panel;
 * compteTablesSelection then takes the snapshot that checkValeursTables tests.
 */
#include "games/common/table_panel.h"

#include "engine/random.h"
#include "engine/text_field.h"
#include "games/common/table_boxes.h"
#include "shell/app.h"
#include "ui/palette.h"

namespace exercise {

QList<int> selectedTables(const QList<int>& arrayTables) {
    QList<int> out;
    // A list that is too short, or empty, just ends the scan early. The result is in ascending
    // order.
    for (int t = kFirstTable; t <= kLastTable && t < arrayTables.size(); ++t)
        if (arrayTables[t] != 0) out << t;
    return out;
}

// An empty `wanted` is held by any selection; order and duplicates don't matter.
bool holdsAll(const QList<int>& selection, const QList<int>& wanted) {
    for (int t : wanted)
        if (!selection.contains(t)) return false;
    return true;
}

QList<int> drawAleaTables(engine::Random& random) {
    QList<int> entries(kLastTable + 1, 0);
    int count = 0;
    // Each table is drawn on its own with about an even chance, and the whole draw is thrown away
    // until its count lies from kAleaMin to kAleaMax, both included. Trimming or topping up a draw
    // instead would favour some tables.
    do {
        count = 0;
        for (int t = kFirstTable; t <= kLastTable; ++t) {
            const bool chosen = random.next() > 0.5;
            entries[t] = chosen ? t : 0;
            count += chosen;
        }
    } while (count < kAleaMin || count > kAleaMax);
    return entries;
}

} // namespace exercise

using namespace exercise;

TablePanel::TablePanel(App& app, QObject* parent) : QObject(parent), app_(app) {}

TablePanel& TablePanel::of(App& app) {
    return app.shared<TablePanel>();
}

engine::Clip* TablePanel::box(engine::Clip* panel, int t) {
    return panel ? panel->child(QStringLiteral("coche%1").arg(t)) : nullptr;
}

void TablePanel::initTables(engine::Clip* panel) {
    // One entry more than the last table, so a table number is its own index; the entries below
    // kFirstTable stay 0.
    arrayTables = QList<int>(kLastTable + 1, 0);
    for (int t = kFirstTable; t <= kLastTable; ++t) {
        engine::Clip* b = box(panel, t);
        if (!b) continue;
        if (auto* val = b->childAs<engine::TextField>(QStringLiteral("val")))
            val->setText(QString::number(t));
        // A panel used again must not show a choice that arrayTables no longer holds:
        // the click reads the state from the look.
        setUnselectedNow(b);
        // Unique, because a second call on the same panel would otherwise connect twice, and one
        // press would then run caseCoche twice.
        connect(b, &engine::Clip::clicked, this, &TablePanel::caseCoche, Qt::UniqueConnection);
    }
}

void TablePanel::removeListenersTables(engine::Clip* panel) {
    for (int t = kFirstTable; t <= kLastTable; ++t)
        if (engine::Clip* b = box(panel, t))
            disconnect(b, &engine::Clip::clicked, this, &TablePanel::caseCoche);
}

void TablePanel::caseCoche(const engine::PointerEvent& e) {
    engine::Clip* b = e.current;
    if (!b || !b->name().startsWith(QLatin1String("coche"))) return;
    bool ok = false;
    // "coche7" gives 7. The check mark inside a box is named plain "coche": it has no number, so
    // the conversion fails and it is ignored.
    const int t = b->name().mid(5).toInt(&ok);
    if (!ok || t < kFirstTable || t > kLastTable) return;
    engine::Clip* mark = b->child(QStringLiteral("coche"));
    // The mark's alpha is 0 unselected and 1 chosen. A box with no mark counts as unselected, so a
    // press selects it.
    const bool looksSelected = mark && mark->alpha() >= 0.1;
    setEntry(t, !looksSelected);
    showLook(b, t, !looksSelected);
}

void TablePanel::allumeCase(engine::Clip* panel, int t) {
    // The entry is set even when the panel is null or lacks this box; only the look is skipped.
    setEntry(t, true);
    if (engine::Clip* b = box(panel, t)) showLook(b, t, true);
}

void TablePanel::eteindCase(engine::Clip* panel, int t) {
    setEntry(t, false);
    if (engine::Clip* b = box(panel, t)) showLook(b, t, false);
}

void TablePanel::selectAllTables(engine::Clip* panel) {
    for (int t = kFirstTable; t <= kLastTable; ++t)
        allumeCase(panel, t);
}

void TablePanel::unselectAllTables(engine::Clip* panel) {
    for (int t = kFirstTable; t <= kLastTable; ++t)
        eteindCase(panel, t);
}

void TablePanel::selectAleaTables(engine::Clip* panel) {
    // Only the last draw is shown: the draws before it would be taken over by it
    // within the same instant anyway.
    const QList<int> draw = drawAleaTables(app_.random());
    // Each table is switched one way or the other, so nothing of the earlier choice remains.
    for (int t = kFirstTable; t <= kLastTable; ++t) {
        if (draw[t] != 0)
            allumeCase(panel, t);
        else
            eteindCase(panel, t);
    }
}

QColor TablePanel::setCouleur(int t) {
    // Colour of each table, from 2 to 13.
    static const QColor* const colours[] = {
        &assets::palette::right,     &assets::palette::right,     &assets::palette::right,
        &assets::palette::right,     &assets::palette::highlight, &assets::palette::highlight,
        &assets::palette::highlight, &assets::palette::highlight, &assets::palette::right,
        &assets::palette::highlight, &assets::palette::wrong,     &assets::palette::wrong,
    };
    // Also keeps the index below inside the twelve colours.
    if (t < kFirstTable || t > kLastTable) return assets::palette::idle;
    return *colours[t - kFirstTable];
}

// Refreshes arrayTablesSelection as well as counting. Later changes to arrayTables don't reach
// that list until this is called again.
int TablePanel::compteTablesSelection() {
    arrayTablesSelection = selectedTables(arrayTables);
    return int(arrayTablesSelection.size());
}

// Tests the list from the last compteTablesSelection, not the boxes as they stand now.
bool TablePanel::checkValeursTables(const QList<int>& tables) const {
    return holdsAll(arrayTablesSelection, tables);
}

void TablePanel::setEntry(int t, bool selected) {
    if (t < kFirstTable || t > kLastTable) return;
    // Lets a table be set before initTables has sized the list.
    if (arrayTables.size() <= kLastTable) arrayTables.resize(kLastTable + 1, 0);
    arrayTables[t] = selected ? t : 0;
}

// Sets the look at once, without animation. Each child's tweens are killed first: one still
// running from an earlier press would go on and overwrite the values set here.
void TablePanel::setUnselectedNow(engine::Clip* b) {
    const assets::TableBoxLook& look = assets::kTableBoxUnselected;
    if (auto* mark = b->child(QStringLiteral("coche"))) {
        app_.tweens().killTweensOf(mark);
        mark->setAlpha(look.cocheAlpha);
        mark->setX(look.cocheX);
    }
    if (auto* fond = b->child(QStringLiteral("fond"))) {
        app_.tweens().killTweensOf(fond);
        fond->setTint(assets::palette::idle);
    }
    if (auto* val = b->child(QStringLiteral("val"))) {
        app_.tweens().killTweensOf(val);
        val->setX(look.valX);
        val->setTint(look.valTint);
    }
}

// Animates the three parts to the chosen or idle look; a missing part is skipped. Only the
// background takes the table's own colour, as the mark and number use the same look for every
// table.
void TablePanel::showLook(engine::Clip* b, int t, bool selected) {
    const assets::TableBoxLook& look = selected ? assets::kTableBoxSelected : assets::kTableBoxUnselected;
    auto& tw = app_.tweens();
    if (auto* mark = b->child(QStringLiteral("coche")))
        tw.to(mark, kLookSeconds, engine::TweenProps().setAlpha(look.cocheAlpha).setX(look.cocheX));
    if (auto* fond = b->child(QStringLiteral("fond")))
        tw.to(fond, kLookSeconds,
              engine::TweenProps().tint(selected ? setCouleur(t) : assets::palette::idle));
    if (auto* val = b->child(QStringLiteral("val")))
        tw.to(val, kLookSeconds, engine::TweenProps().setX(look.valX).tint(look.valTint));
}
