/*
 * Exercises the shared table selection: boxes for the tables 2 to 13 and three buttons, on a panel
 * built by the fixture. A click on a box reaches TablePanel, which sets the table's entry in
 * arrayTables at once and lets the look of the box follow over a short animation;
 * compteTablesSelection then turns the entries into the list arrayTablesSelection. The tests
 * compare entries, list and looks, and have to let the animation finish before they check a
 * settled look. The random draw and the colours are also tested without an app.
 */
#include "support/fixture_gtest.h"

#include "engine/random.h"
#include "engine/text_field.h"
#include "games/common/table_boxes.h"
#include "games/common/table_panel.h"
#include "ui/assets.h"
#include "ui/palette.h"

#include <QDir>
#include <QImage>

#include <memory>

using engine::Clip;

namespace {

// Also used as an expected result, so it must stay ascending like the lists it is compared with.
const QList<int> kAll{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// The table boxes placed on the stage as an options screen places them, with
// the three buttons bound to the routines the way its handlers call them.
class TableSelectionTest : public GameTest {
  protected:
    void SetUp() override {
        make();
        h->start();
        // The selection belongs to the app, not to a panel, so its entries outlive a panel that is
        // destroyed; initTables is what clears them for the next one.
        sel = &TablePanel::of(h->app());
        newPanel();
    }

    // An options panel: a card holding the boxes, the way the options screens build theirs.
    void newPanel() {
        if (panel) {
            // The boxes are released while the old panel still exists. It must then go, because
            // the new one takes the same name and the "option1" paths have to lead to it.
            sel->removeListenersTables(panel);
            panel->destroy();
        }
        panel = h->app().root()->addChild(new Clip("option1"));
        // The same 40 is written out in BoxesAndButtonsAreLargeEnoughAndApart, so the two have to
        // change together.
        const double pad = 40;
        const QRectF card(0, 0, assets::kTableBoxesWidth + 2 * pad, assets::kTableBoxesHeight + 2 * pad);
        panel->addRoundedRect(card, 28, assets::palette::night, QPen(assets::palette::outline, 2));
        panel->setPos((1366 - card.width()) / 2, (768 - card.height()) / 2);
        assets::addTableBoxes(panel, {pad, pad});
        sel->initTables(panel);
        // The handlers capture the fixture and read panel at the time of the click, so they act on
        // the panel then in use.
        QObject::connect(panel->child("btAll"), &Clip::clicked, [this] { sel->selectAllTables(panel); });
        QObject::connect(panel->child("btNo"), &Clip::clicked, [this] { sel->unselectAllTables(panel); });
        QObject::connect(panel->child("btAlea"), &Clip::clicked, [this] { sel->selectAleaTables(panel); });
    }

    void clickBox(int t) { ASSERT_TRUE(h->click(QStringLiteral("option1.coche%1").arg(t))); }
    // A little more than the animation's length, so that the looks have reached their end values.
    void settle() { h->advance(TablePanel::kLookSeconds + 0.05); }
    QList<int> selection() {
        // The list is filled by the count, so it is refreshed here before being read; otherwise it
        // could still show an earlier choice.
        sel->compteTablesSelection();
        return TablePanel::of(h->app()).arrayTablesSelection;
    }
    Clip* mark(int t) { return panel->child(QStringLiteral("coche%1.coche").arg(t)); }

    // Whether box t shows, once settled, exactly the look of a chosen or unchosen table.
    void expectLook(int t, bool selected) {
        SCOPED_TRACE(testing::Message() << "box " << t << (selected ? " selected" : " unselected"));
        const assets::TableBoxLook& look = selected ? assets::kTableBoxSelected : assets::kTableBoxUnselected;
        Clip* b = TablePanel::box(panel, t);
        ASSERT_NE(b, nullptr);
        // Compared without a tolerance: the animation has to land on the values of the look
        // itself, which is why callers settle first.
        EXPECT_DOUBLE_EQ(b->child("coche")->alpha(), look.cocheAlpha);
        EXPECT_DOUBLE_EQ(b->child("coche")->x(), look.cocheX);
        EXPECT_DOUBLE_EQ(b->child("val")->x(), look.valX);
        EXPECT_EQ(b->child("val")->paintColor(Qt::black), look.valTint);
        EXPECT_EQ(b->child("fond")->paintColor(Qt::black),
                  selected ? TablePanel::setCouleur(t) : assets::palette::idle);
    }
    void expectLooksMatchSelection() {
        const QList<int> s = selection();
        for (int t : kAll)
            expectLook(t, s.contains(t));
    }

    TablePanel* sel = nullptr;
    Clip* panel = nullptr;
};

} // namespace

TEST_F(TableSelectionTest, TheRegisteredPieceHoldsTheBoxesAndTheButtons) {
    // The piece is made outside the stage and has no parent to delete it, so the test owns it.
    std::unique_ptr<Clip> piece(assets::make("TableBoxes"));
    ASSERT_NE(piece, nullptr);
    QStringList names;
    for (Clip* c : piece->childClips())
        names << c->name();
    // The comparison covers the order of the children as well as their names: boxes ascending,
    // then the three buttons.
    QStringList expected;
    for (int t : kAll)
        expected << QStringLiteral("coche%1").arg(t);
    expected << "btAll"
             << "btNo"
             << "btAlea";
    EXPECT_EQ(names, expected);
    for (int t : kAll)
        for (const char* part : {"val", "coche", "fond"})
            EXPECT_NE(piece->child(QStringLiteral("coche%1.%2").arg(t).arg(part)), nullptr) << t << part;
    EXPECT_NE(piece->childAs<engine::TextField>("coche9.val"), nullptr);
}

TEST_F(TableSelectionTest, ANewPanelShowsTheTableNumbersAndNothingChosen) {
    // Table t sits at index t, so 13 as the highest table needs 14 entries; 0 and 1 stand for no
    // table here.
    ASSERT_EQ(TablePanel::of(h->app()).arrayTables.size(), 14);
    for (int t : kAll) {
        EXPECT_EQ(TablePanel::of(h->app()).arrayTables[t], 0);
        auto* val = panel->childAs<engine::TextField>(QStringLiteral("coche%1.val").arg(t));
        ASSERT_NE(val, nullptr);
        EXPECT_EQ(val->text(), QString::number(t));
        expectLook(t, false);
    }
    EXPECT_EQ(sel->compteTablesSelection(), 0);
}

TEST_F(TableSelectionTest, ClicksToggleTablesAndTheSelectionIsAscending) {
    struct Case {
        QList<int> clicks;
        QList<int> selection;
    };
    // A table clicked twice drops out and the rest are sorted: 13, 9, 2, 5, 9 leaves 13, 2 and 5,
    // listed as 2, 5, 13.
    const Case cases[] = {
        {{7}, {7}},         {{7, 7}, {}},       {{12, 3}, {3, 12}},
        {{3, 12}, {3, 12}}, {{13, 2, 13}, {2}}, {{13, 9, 2, 5, 9}, {2, 5, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.clicks.begin(), c.clicks.end())));
        newPanel();
        for (int t : c.clicks) {
            clickBox(t);
            // A click acts on the look of the box, so the animation must end before the same box
            // is clicked again. For 7, 7 without this wait, the second click could find the mark
            // still hidden and choose the table once more.
            settle();
        }
        EXPECT_EQ(sel->compteTablesSelection(), c.selection.size());
        EXPECT_EQ(TablePanel::of(h->app()).arrayTablesSelection, c.selection);
        // A chosen table's entry holds its own number and not a flag: 12 and 3 clicked give
        // arrayTables[12] == 12 and arrayTables[3] == 3.
        for (int t : kAll)
            EXPECT_EQ(TablePanel::of(h->app()).arrayTables[t], c.selection.contains(t) ? t : 0);
        expectLooksMatchSelection();
    }
}

TEST_F(TableSelectionTest, AllAndNoneButtonsChooseEveryTableOrNone) {
    // One table is chosen beforehand, to show that btAll sets the boxes rather than toggling them:
    // a toggle would drop 4.
    clickBox(4);
    settle();
    ASSERT_TRUE(h->click("option1.btAll"));
    settle();
    EXPECT_EQ(selection(), kAll);
    expectLooksMatchSelection();

    ASSERT_TRUE(h->click("option1.btNo"));
    settle();
    EXPECT_TRUE(selection().isEmpty());
    expectLooksMatchSelection();
}

TEST_F(TableSelectionTest, RandomButtonLeavesThreeToNineTablesShownAsChosen) {
    QList<QList<int>> draws;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(h->click("option1.btAlea"));
        // Read straight after the click, since the entries do not wait for the animation. The
        // looks are compared on every tenth draw, once settled.
        const QList<int> s = selection();
        ASSERT_GE(s.size(), 3);
        ASSERT_LE(s.size(), 9);
        draws << s;
        if (i % 10 == 0) {
            settle();
            expectLooksMatchSelection();
        }
    }
    // Some of the 40 draws may repeat, but more than 30 must differ, which a draw stuck on a few
    // choices would fail.
    EXPECT_GT(QSet<QList<int>>(draws.begin(), draws.end()).size(), 30);
}

TEST(TableSelectionRules, RandomDrawsHoldThreeToNineTablesAndReachBothBounds) {
    engine::Random random(11);
    QSet<int> counts;
    for (int i = 0; i < 20000; ++i) {
        // A draw has the layout of arrayTables: 14 entries, with t at index t for a chosen table.
        const QList<int> draw = exercise::drawAleaTables(random);
        ASSERT_EQ(draw.size(), 14);
        const QList<int> s = exercise::selectedTables(draw);
        ASSERT_GE(s.size(), 3);
        ASSERT_LE(s.size(), 9);
        for (int t : s)
            ASSERT_EQ(draw[t], t);
        counts.insert(int(s.size()));
    }
    // Equality of the sets asks for more than the bounds: each size from 3 to 9 has to turn up at
    // least once.
    EXPECT_EQ(counts, QSet<int>({3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(TableSelectionTest, AllumeAndEteindSetATableWhateverItsStateAndAnimateOverALookTime) {
    for (int t : kAll) {
        // The second call must leave the table chosen, where a toggle would clear it. The entry is
        // checked before any time has passed.
        sel->allumeCase(panel, t);
        sel->allumeCase(panel, t);
        EXPECT_EQ(TablePanel::of(h->app()).arrayTables[t], t);
    }
    // Half way through, a mark has to be partly shown, so neither a jump to the final look nor an
    // animation that has not begun would do. The repeated call above must not upset this either.
    h->advance(TablePanel::kLookSeconds / 2);
    for (int t : kAll) {
        EXPECT_GT(mark(t)->alpha(), 0.2);
        EXPECT_LT(mark(t)->alpha(), 0.8);
    }
    settle();
    for (int t : kAll)
        expectLook(t, true);

    // The first table, one in the middle and the last are switched off, twice each; the list below
    // is what remains of the twelve.
    for (int t : {2, 7, 13}) {
        sel->eteindCase(panel, t);
        sel->eteindCase(panel, t);
        EXPECT_EQ(TablePanel::of(h->app()).arrayTables[t], 0);
    }
    settle();
    EXPECT_EQ(selection(), QList<int>({3, 4, 5, 6, 8, 9, 10, 11, 12}));
    expectLooksMatchSelection();
}

TEST(TableSelectionRules, EachTableHasItsColour) {
    const QColor green(0x9B, 0xDD, 0x40), cyan(0x5C, 0xCE, 0xFF), pink(0xE5, 0x62, 0xA0);
    // The list starts at table 2, so table t is at index t - 2. The colours do not run in plain
    // blocks: 10 is green between the cyan 9 and 11.
    const QList<QColor> expected{green, green, green, green, cyan, cyan, cyan, cyan, green, cyan, pink, pink};
    for (int t = 2; t <= 13; ++t)
        EXPECT_EQ(TablePanel::setCouleur(t), expected[t - 2]) << "table " << t;
}

TEST_F(TableSelectionTest, CheckValeursTablesAsksForEveryListedTable) {
    struct Case {
        QList<int> selection, wanted;
        bool result;
    };
    // Extra chosen tables and the order asked for make no difference: 3 and 12 chosen satisfy 12.
    // One missing table is enough to fail, as 9 is in the second case, and an empty request is met
    // even with nothing chosen.
    const Case cases[] = {
        {kAll, {2, 3, 4, 5, 6, 7, 8, 9}, true},
        {{2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8, 9}, false},
        {{3, 12}, {12}, true},
        {{}, {}, true},
        {{}, {2}, false},
        {{2, 9}, {9, 2}, true},
    };
    for (const Case& c : cases) {
        // The cases share one panel, so the tables of the case before are cleared first.
        sel->unselectAllTables(panel);
        for (int t : c.selection)
            sel->allumeCase(panel, t);
        // Brings the selection list in line with the entries just set before the check is asked.
        sel->compteTablesSelection();
        EXPECT_EQ(sel->checkValeursTables(c.wanted), c.result)
            << testing::PrintToString(std::vector<int>(c.selection.begin(), c.selection.end()));
    }
}

// The state is read from the check mark: a click while a box animates acts on
// the look reached so far, not on the table's entry.
TEST_F(TableSelectionTest, AClickDuringTheAnimationActsOnTheLookReachedSoFar) {
    struct Case {
        const char* what;
        bool startSelected;
        double wait;      // between the two clicks
        bool markVisible; // check mark at 0.1 or more when the second click comes
        bool endsSelected;
    };
    // The second click clears the table if the mark is at 0.1 or more, and chooses it otherwise.
    // In the second case the entry is already 7 but the mark is still under 0.1, so the table is
    // chosen again and stays on. In the third the entry is already 0 but the mark still shows, so
    // the table is cleared again and stays off.
    const Case cases[] = {
        {"selecting, mark half shown", false, 0.15, true, false},
        {"selecting, mark barely shown", false, 1.0 / 60, false, true},
        {"unselecting, mark half shown", true, 0.15, true, false},
        {"unselecting, mark nearly gone", true, 0.28, false, true},
    };
    const int t = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newPanel();
        if (c.startSelected) {
            sel->allumeCase(panel, t);
            settle();
        }
        clickBox(t);
        h->advance(c.wait);
        // Confirms that the wait brought the mark to the intended side of 0.1. If the length or
        // curve of the animation changes, the test stops here instead of failing on the result
        // below.
        ASSERT_EQ(mark(t)->alpha() >= 0.1, c.markVisible) << mark(t)->alpha();
        clickBox(t);
        EXPECT_EQ(TablePanel::of(h->app()).arrayTables[t], c.endsSelected ? t : 0);
        settle();
        expectLook(t, c.endsSelected);
    }
}

TEST_F(TableSelectionTest, BoxesListenOnceAndStopWhenReleased) {
    sel->initTables(panel); // a second set-up must not toggle a box twice per click
    clickBox(5);
    settle();
    EXPECT_EQ(selection(), QList<int>({5}));

    // Once released, neither click may count: 5 would otherwise go off and 8 come on.
    sel->removeListenersTables(panel);
    clickBox(5);
    clickBox(8);
    settle();
    EXPECT_EQ(selection(), QList<int>({5}));
    expectLook(5, true);
    expectLook(8, false);
    sel->removeListenersTables(panel); // releasing again is harmless

    // Setting up again clears the choice, both the entries and the looks.
    sel->initTables(panel);
    EXPECT_TRUE(selection().isEmpty());
    expectLook(5, false);
    clickBox(8);
    settle();
    EXPECT_EQ(selection(), QList<int>({8}));
}

TEST_F(TableSelectionTest, BoxesAndButtonsAreLargeEnoughAndApart) {
    QList<QRectF> keys;
    for (int t : kAll)
        keys << TablePanel::box(panel, t)->stageBounds();
    for (const char* name : {"btAll", "btNo", "btAlea"})
        keys << panel->child(name)->stageBounds();
    // The area kept for the boxes, that is the panel without its margin of 40.
    const QRectF block(panel->x() + 40, panel->y() + 40, assets::kTableBoxesWidth, assets::kTableBoxesHeight);
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_GE(keys[i].height(), 56) << i;
        EXPECT_TRUE(block.adjusted(-1, -1, 1, 6).contains(keys[i])) << i; // shadows hang 4 below
        // Each pair is compared once, with 4 taken off the bottom of the earlier key: its shadow
        // may reach into the next row, but the key itself may not.
        for (int j = i + 1; j < keys.size(); ++j)
            EXPECT_FALSE(keys[i].adjusted(0, 0, 0, -4).intersects(keys[j])) << i << "," << j;
    }
    for (int t : kAll) {
        auto* val = panel->childAs<engine::TextField>(QStringLiteral("coche%1.val").arg(t));
        EXPECT_GE(val->font().pixelSize(), 18);
    }
}

// The tables 2, 5, 7, 10 and 12 chosen: the screenshot shows the three colours
// next to idle boxes. The background of each box is sampled below its number.
TEST_F(TableSelectionTest, ScreenshotOfAMixedSelection) {
    // By setCouleur, 2, 5 and 10 are green, 7 is cyan and 12 is pink.
    const QList<int> chosen{2, 5, 7, 10, 12};
    for (int t : chosen)
        clickBox(t);
    settle();
    const QString file = QDir::temp().filePath("kalkora_table_boxes_mixed.png");
    ASSERT_TRUE(h->screenshot(file));
    std::cout << "screenshot: " << file.toStdString() << "\n";
    // The colours are read back from the saved file, so the saving is checked along with the
    // drawing.
    const QImage img(file);
    ASSERT_FALSE(img.isNull());
    for (int t : kAll) {
        Clip* b = TablePanel::box(panel, t);
        // The point is given in the box's own coordinates and taken through the scene to the view,
        // so it follows the box wherever the panel stands. Reading it from the image requires one
        // image pixel per view pixel.
        const QPoint p = h->stage().mapFromScene(b->mapToScene(QPointF(-21.7, 24)));
        const QColor got = img.pixelColor(p);
        const QColor want = chosen.contains(t) ? TablePanel::setCouleur(t) : assets::palette::idle;
        // The differences of the three channels are added up, so a sample off by 2 in each, 6 in
        // total, still passes.
        EXPECT_LE(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                      std::abs(got.blue() - want.blue()),
                  6)
            << "box " << t << " shows " << got.name().toStdString();
    }
}
