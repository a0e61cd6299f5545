// The picture grid, tried where pupils meet it: the creation wizard and the
// picture window of My account.
#include "support/fixture_gtest.h"

#include "avatar_grid_helpers.h"

#include "accounts/avatar_grid.h"
#include "accounts/my_account.h"
#include "accounts/system_gestion_compte.h"
#include "engine/stage.h"
#include "engine/text_field.h"
#include "shell/notifications.h"

#include <functional>

using engine::Clip;

namespace {

// Checks the grid's arithmetic alone, with no window built: 48 pictures fill four pages of twelve,
// so 13 is the first picture of page 2 and 37 the first of page 4.
TEST(AvatarGridRules, TwelvePicturesAPageAndPagesTurnRound) {
    EXPECT_EQ(AvatarGrid::pageCount(), 4);
    struct {
        int picture, page;
    } pages[] = {{1, 1}, {12, 1}, {13, 2}, {36, 3}, {37, 4}, {48, 4}, {0, 1}, {49, 1}};
    // Numbers outside 1 to 48, here 0 and 49, count as page 1, so pageOf gives a page that exists
    // for them too.
    for (const auto& c : pages)
        EXPECT_EQ(AvatarGrid::pageOf(c.picture), c.page) << c.picture;
    // Pages wrap both ways: one step on from 4 gives 1, one step back from 1 gives 4, and two
    // steps on from 3 pass 4 and end on 1.
    struct {
        int page, step, to;
    } turns[] = {{1, 1, 2}, {3, 1, 4}, {4, 1, 1}, {1, -1, 4}, {2, -1, 1}, {3, 2, 1}};
    for (const auto& c : turns)
        EXPECT_EQ(AvatarGrid::turnedPage(c.page, c.step), c.to) << c.page << " " << c.step;
}

// One of the two windows that hold the grid, from a fresh start to the grid
// taking presses, and from there to the store.
struct Place {
    // Becomes the end of the gtest case name, so it must be made of letters, digits and
    // underscores and differ from one place to the other.
    const char* name;
    // The clip that holds the grid; the fixture builds its paths from it, as in
    // windowAccount.grilleAvatars.
    const char* window;
    int startPicture; // what the grid shows chosen when it opens
    // Calls start() itself, because My account needs its account in the store before the game
    // starts.
    std::function<void(Harness&)> open;
    // Confirms the choice with a double tap on the window's button, goes on to
    // the store, and returns the picture stored.
    std::function<int(Harness&)> confirm;
};

// The account's key in the store: a space inside a part is kept as % and a hyphen as _, so the
// hyphens left are the ones that separate family name, first name and class.
const QString kLea = QStringLiteral("LE%GALL-Anne_marie-CM1_B");

// Counts the success banners with exactly this text among the root's own children. A count, rather
// than a yes or no, lets confirm tell one banner from two after a double tap.
int successes(Harness& h, const QString& text) {
    int n = 0;
    for (Clip* c : h.app().root()->childClips())
        if (c->name() == "Notify" && c->currentFrame() == Notifications::lookOf("Success") &&
            c->childAs<engine::TextField>("texte")->text() == text)
            ++n;
    return n;
}

// Goes from the guest's profile button through the wizard's name and code steps to its picture
// step. The advances give each change of window or step time to end before the next press.
const Place kWizard{"wizard", "windowAccount", 1,
                    [](Harness& h) {
                        h.start();
                        h.click("profil.bt02");
                        h.advance(0.5);
                        h.type("windowAccount.account_nom", "petit");
                        h.type("windowAccount.account_prenom", "noé");
                        h.type("windowAccount.account_classe", "ce1");
                        h.click("windowAccount.btContinuer");
                        h.advance(0.35);
                        for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
                            h.click(QStringLiteral("windowAccount.clavier.%1").arg(k));
                        h.advance(0.35);
                    },
                    [](Harness& h) {
                        // No time passes between the two taps, so the second lands while the step
                        // is still changing. It must not carry the wizard past frame 4.
                        h.tap("windowAccount.btContinuer");
                        h.tap("windowAccount.btContinuer");
                        EXPECT_EQ(h.find("windowAccount")->currentFrame(), 4) << "one step on";
                        h.advance(0.35);
                        h.tap("windowAccount.btCreateAccount");
                        // The key comes from the text typed in lower case earlier: petit, noé and
                        // ce1 are stored as PETIT, Noé and CE1.
                        return h.app().sgc().getNumImage("PETIT-Noé-CE1");
                    }};

// Opens the picture window for an account that already has picture 30, so the grid starts on page
// 3 rather than on the wizard's page 1.
const Place kMyAccount{"my_account", "fenImage", 30,
                       [](Harness& h) {
                           auto& sgc = h.app().sgc();
                           sgc.addUser("le gall", "anne-marie", "cm1-b", 30, "1234");
                           // Takes the three parts in their stored form, with % and _, whereas
                           // addUser above takes them as typed.
                           sgc.setDefaultUserByName("LE%GALL", "Anne_marie", "CM1_B");
                           h.start();
                           h.app().myAccount().afficheMonCompte();
                           h.advance(0.1);
                           h.click("MonCompte.btImage");
                           h.advance(0.5);
                       },
                       [](Harness& h) {
                           h.tap("fenImage.btContinuer");
                           h.tap("fenImage.btContinuer");
                           h.advance(0.5);
                           EXPECT_FALSE(h.find("fenImage"));
                           // The second tap falls on a window that is already closing; a second
                           // banner would mean that it was heard as well.
                           EXPECT_EQ(successes(h, "Image du compte modifiée avec succès"), 1);
                           const int stored = h.app().sgc().getNumImage(kLea);
                           // My account, which stayed open behind the window, must show the new
                           // picture without being opened again.
                           EXPECT_EQ(h.find("MonCompte.imgAvatar")->currentFrame(), stored);
                           return stored;
                       }};

// Runs every test once for each Place. A test calls open() first: h is null until then, and the
// other helpers use it directly.
class AvatarGridPlaces : public ::testing::TestWithParam<Place> {
  protected:
    void open(QSize size = {1366, 768}) {
        h = std::make_unique<Harness>(Harness::Config{.size = size});
        GetParam().open(*h);
        ASSERT_TRUE(grid()) << "the grid is on screen";
    }
    QString path(const QString& rest = {}) const {
        // With no argument this is the grid itself; with avatar7 it is
        // windowAccount.grilleAvatars.avatar7 in the wizard.
        return QStringLiteral("%1.grilleAvatars").arg(GetParam().window) + (rest.isEmpty() ? "" : "." + rest);
    }
    Clip* grid() const { return h->find(path()); }
    Clip* cell(int n) const { return h->find(path(QStringLiteral("avatar%1").arg(n))); }
    // Chosen means that ring and tick both show; a cell that is not found counts as not chosen.
    bool marked(int n) const {
        Clip* c = cell(n);
        return c && c->child("anneau")->isVisible() && c->child("coche")->isVisible();
    }
    // Goes through all 48 numbers in rising order, not just the page shown, so comparing the
    // result with a list of one picture also proves that no other is marked.
    QList<int> markedPictures() const {
        QList<int> out;
        for (int n = 1; n <= 48; ++n)
            if (marked(n)) out << n;
        return out;
    }
    // Waits for the page to finish sliding, since an arrow pressed during the slide is not heard.
    void turn(const char* arrow) {
        ASSERT_TRUE(h->tap(path(arrow)));
        h->advance(0.3);
    }
    std::unique_ptr<Harness> h;
};

TEST_P(AvatarGridPlaces, ATapChoosesThePictureAndTheStoreGetsIt) {
    open();
    const int start = GetParam().startPicture;
    EXPECT_EQ(grid()->currentFrame(), AvatarGrid::pageOf(start)) << "opens on the page of the picture";
    EXPECT_EQ(markedPictures(), QList<int>{start});
    // A picture on another page than the one shown at first.
    const int picture = start == 1 ? 19 : 7;
    // Picture 19 is one turn from page 1; picture 7 is two turns from page 3, by way of page 4 and
    // round to page 1.
    ASSERT_TRUE(pickAvatar(*h, path(), picture, true));
    EXPECT_EQ(markedPictures(), QList<int>{picture}) << "ring and tick move to it";
    EXPECT_EQ(GetParam().confirm(*h), picture);
}

TEST_P(AvatarGridPlaces, TheArrowsReachTheLastPicture) {
    open();
    // Four turns make a full round, so the limit ends the loop if the last page never shows, and
    // the assertion after it reports that.
    int turns = 0;
    while (grid()->currentFrame() != AvatarGrid::pageCount() && turns < 4) {
        turn("btPageSuiv");
        ++turns;
    }
    ASSERT_EQ(grid()->currentFrame(), AvatarGrid::pageCount());
    Clip* last = cell(48);
    ASSERT_TRUE(last->visibleOnStage());
    // hitTest gives the clip that would take a press at that point, so a clip lying over the
    // picture would come back in its place.
    EXPECT_EQ(h->stage().hitTest(h->centreOf(last)), last) << "nothing lies over it";
    EXPECT_FALSE(cell(1)->visibleOnStage()) << "one page at a time";
    ASSERT_TRUE(h->tap(path("avatar48")));
    EXPECT_EQ(GetParam().confirm(*h), 48);
}

TEST_P(AvatarGridPlaces, DoubleTapsAndTwoFingersChooseOnce) {
    open();
    const int page = grid()->currentFrame();
    // Two quick taps on an arrow turn one page: the second falls while it slides.
    h->tap(path("btPageSuiv"));
    h->tap(path("btPageSuiv"));
    h->advance(0.3);
    ASSERT_EQ(grid()->currentFrame(), AvatarGrid::turnedPage(page, 1));
    // The first picture on the page reached: 13 in the wizard, which went from page 1 to 2, and 37
    // in My account, which went from 3 to 4.
    const int first = (grid()->currentFrame() - 1) * 12 + 1;
    // A double tap on a picture leaves it chosen, not chosen and then unchosen.
    ASSERT_TRUE(h->tap(path(QStringLiteral("avatar%1").arg(first + 5))));
    ASSERT_TRUE(h->tap(path(QStringLiteral("avatar%1").arg(first + 5))));
    EXPECT_EQ(markedPictures(), QList<int>{first + 5});
    // Two fingers on two pictures at once: the first finger's picture only.
    h->touchesAt({h->centreOf(cell(first + 2)), h->centreOf(cell(first + 9))});
    EXPECT_EQ(markedPictures(), QList<int>{first + 2});
    // The next finger, once both are lifted, is heard again.
    ASSERT_TRUE(h->tap(path(QStringLiteral("avatar%1").arg(first + 9))));
    EXPECT_EQ(markedPictures(), QList<int>{first + 9});
    // The store must get the last choice and none of the earlier ones: picture 22 in the wizard,
    // 46 in My account.
    EXPECT_EQ(GetParam().confirm(*h), first + 9);
}

TEST_P(AvatarGridPlaces, PressesBetweenThePicturesFallOnNothing) {
    open();
    const int page = grid()->currentFrame();
    // value(0) gives 0 when nothing is marked, and the last comparison of the test then fails
    // instead of reading past the list.
    const int chosen = markedPictures().value(0);
    const int first = (page - 1) * 12 + 1;
    // Relies on rows of four: first + 4 lies right under first, and first + 5 under its neighbour.
    const QPointF a = h->centreOf(cell(first)), b = h->centreOf(cell(first + 1)),
                  below = h->centreOf(cell(first + 4));
    // The middle of the gap between two columns, of the gap between two rows, and the point where
    // four pictures meet.
    const QPointF gaps[] = {(a + b) / 2, (a + below) / 2, (a + b + below + h->centreOf(cell(first + 5))) / 4};
    for (const QPointF& p : gaps) {
        Clip* hit = h->stage().hitTest(p);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit, grid()) << "the grid's tray takes it, not " << hit->name().toStdString();
        EXPECT_FALSE(hit->listensToPresses());
        h->tapAt(p);
        h->pressAt(p), h->releaseAt(p);
    }
    // A page turn set off by mistake would need time to show, so time passes before the page is
    // compared.
    h->advance(0.3);
    EXPECT_EQ(grid()->currentFrame(), page);
    EXPECT_EQ(markedPictures(), QList<int>{chosen});
}

// gtest shows a case's parameter beside its name: the window rather than the struct's bytes.
void PrintTo(const Place& place, std::ostream* os) {
    *os << place.name;
}

// Ends the case names with wizard or my_account. The TEST_P below this line belongs to the suite
// too, because gtest joins tests and instantiations when the run begins.
INSTANTIATE_TEST_SUITE_P(Windows, AvatarGridPlaces, ::testing::Values(kWizard, kMyAccount),
                         [](const auto& info) { return std::string(info.param.name); });

// Every page at a small and a large screen: each picture and arrow whole on
// screen and in its window, finger-sized, and clear of every other.
TEST_P(AvatarGridPlaces, EveryPageFitsClearOfItselfOnSmallAndLargeScreens) {
    for (QSize size : {QSize(1024, 768), QSize(2560, 1600)}) {
        SCOPED_TRACE(size.width());
        open(size);
        const QRectF screen(QPointF(0, 0), QSizeF(size));
        const QRectF window = h->find(GetParam().window)->stageBounds();
        // The least side grows with the screen: 56 pixels at a height of 768, about 117 at 1600.
        const double minSide = 56.0 * size.height() / 768;
        // As pages wrap, four turns visit every page whether the place opens on page 1 or on page
        // 3.
        for (int turn = 0; turn < AvatarGrid::pageCount(); ++turn) {
            const int page = grid()->currentFrame();
            SCOPED_TRACE(page);
            // Choose on this page too, so that the marks are measured.
            const int first = (page - 1) * 12 + 1;
            ASSERT_TRUE(h->tap(path(QStringLiteral("avatar%1").arg(first + 5))));
            std::vector<std::pair<QString, QRectF>> boxes;
            for (int n = first; n < first + 12; ++n)
                boxes.emplace_back(QString::number(n), cell(n)->stageBounds());
            for (const char* a : {"btPagePrec", "btPageSuiv"})
                boxes.emplace_back(a, h->find(path(a))->stageBounds());
            for (size_t i = 0; i < boxes.size(); ++i) {
                const auto& [name, box] = boxes[i];
                EXPECT_TRUE(screen.contains(box)) << name.toStdString();
                EXPECT_TRUE(window.contains(box)) << name.toStdString();
                EXPECT_GE(std::min(box.width(), box.height()), minSide) << name.toStdString();
                // Starting at i + 1 compares each pair once and no box with itself. Boxes that
                // merely share an edge do not count as intersecting.
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(box.intersects(boxes[j].second))
                        << name.toStdString() << " and " << boxes[j].first.toStdString();
            }
            ASSERT_TRUE(h->tap(path("btPageSuiv")));
            h->advance(0.3);
        }
        // Ends this game before the next open(); otherwise the new harness would be built while
        // the old one was still alive.
        h.reset();
    }
}

} // namespace
