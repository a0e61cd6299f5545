/*
 * Checks the page that shows a pupil's progress on the multiplication facts, from its text and
 * counting rules up to the clips on screen. The rule tests build answers by hand and need no game.
 * The page tests select a pupil, record answers in the game's store, open the page and read cells
 * and texts back by path. A fact and its twin, such as 7 × 8 and 8 × 7, share one record but have
 * two cells, and many of the expected counts and rings rest on that.
 */
#include "support/fixture_gtest.h"

#include "accounts/fact_store.h"
#include "accounts/my_account.h"
#include "accounts/my_pages.h"
#include "accounts/my_progress.h"
#include "engine/text_field.h"
#include "shell/main_menu.h"

using engine::Clip;
using engine::TextField;
using facts::Answer;
using facts::State;

namespace {

// The store key of the pupil that startPupil selects. The two have to agree, or answers would be
// recorded for a pupil whose page is not the one opened.
const QString kPupil = QStringLiteral("DURAND-Léa-CM1");

class MyProgressTest : public GameTest {
  protected:
    void startPupil(QSize size = {1366, 768}) {
        make({.size = size});
        auto& sgc = h->app().sgc();
        sgc.addUser("durand", "léa", "cm1", 5, "1234");
        sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        h->start();
    }
    // The factors may come in either order, as factOf gives the same fact for both. A failed
    // ASSERT_TRUE in a helper leaves only the helper, so the test itself goes on.
    void give(int x, int y, bool right, double seconds, const QString& date = "23/12/2026",
              const QString& given = "") {
        ASSERT_TRUE(
            facts::recordAnswer(h->app().store(), kPupil, facts::factOf(x, y), right, seconds, date, given));
    }
    void open() {
        h->app().myProgress().afficheMesProgres();
        h->advance(0.1);
    }
    // The first number, t, runs from 2 to 13 and the second, m, from 1 to 10. A product with a
    // first factor of 1 therefore has no cell.
    Clip* cell(int t, int m) { return h->find(QStringLiteral("MesProgres.grille.c%1_%2").arg(t).arg(m)); }
    // A missing field gives "<absent>" rather than an empty text, so a check for "" cannot pass
    // just because the path is wrong.
    QString text(const QString& path) {
        auto* t = qobject_cast<TextField*>(h->find("MesProgres." + path));
        return t ? t->text() : QStringLiteral("<absent>");
    }
    bool ringed(int t, int m) { return cell(t, m)->child("selection")->isVisible(); }
};

} // namespace

// The fields of an answer are right, seconds, sequence number, date and typed text. The line keeps
// the day and month, then "juste" or the typed text, then the time to one decimal with a comma, so
// 3.06 becomes 3,1. A typed "?" means no answer and drops the time, and an empty date leaves no
// separator behind.
TEST(MyProgressRules, AnswerLinesAndStateWords) {
    struct Case {
        Answer a;
        QString line;
    } cases[] = {
        {{true, 2.44, 1, "23/12/2026", "56"}, "23/12 · juste · 2,4 s"},
        {{false, 3.06, 2, "01/02/2027", "54"}, "01/02 · 54 · 3,1 s"},
        {{false, 10.6, 3, "01/02/2027", "?"}, "01/02 · sans réponse"},
        {{true, 1, 4, "", ""}, "juste · 1,0 s"},
        // Whatever a store holds, the line stays short.
        {{true, 59.9, 5, "23/12/2026", ""}, "23/12 · juste · 59,9 s"},
        {{false, 1e9, 6, "23/12/2026", "54"}, "23/12 · 54 · plus d'1 min"},
        {{false, 2, 7, "a very long stored text that is not a date", "123456789"}, "123 · 2,0 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(myprogress::answerLine(c.a), c.line);
    EXPECT_EQ(myprogress::stateName(State::NotSeen), "Pas encore vu");
    EXPECT_EQ(myprogress::stateName(State::ToLearn), "À apprendre");
    EXPECT_EQ(myprogress::stateName(State::Fragile), "Fragile");
    EXPECT_EQ(myprogress::stateName(State::Known), "Je sais");
    EXPECT_EQ(myprogress::factTitle(8, 7), "8 × 7 = 56");
}

// An answer typed in place of a factor shows the calculation it made.
TEST(MyProgressRules, AGapAnswerShowsTheCalculationThePupilMade) {
    // The product is 56 with either 7 or 8 hidden. The pupil's number takes the place of the
    // missing factor and the other stays: 9 typed for the 7 reads 9 × 8, and 6 typed for the 8
    // reads 7 × 6.
    const facts::Fact f{7, 8};
    struct Case {
        int missing;
        QString typed;
        bool right;
        QString line;
    } cases[] = {
        {7, "9", false, "23/12 · 9 × 8 · 3,1 s"}, // ? × 8 = 56 or 8 × ? = 56
        {8, "6", false, "23/12 · 7 × 6 · 3,1 s"}, // 7 × ? = 56
        {8, "10", false, "23/12 · 7 × 10 · 3,1 s"},
        {8, "8", true, "23/12 · juste · 3,1 s"},
        {8, "?", false, "23/12 · sans réponse"},
        {8, "130", false, "23/12 · 130 · 3,1 s"}, // no room for the mark: as typed
    };
    for (const auto& c : cases) {
        const QString kept = myprogress::gapAnswer(f, c.missing, c.typed);
        // An answer line shows at most three characters of a typed text, so the kept form must fit
        // in them. Two digits and the mark do, as with 10; 130 fills all three by itself.
        EXPECT_LE(kept.size(), 3) << c.typed.toStdString();
        const Answer a{c.right, 3.1, 1, "23/12/2026", kept};
        // The fact is passed along because the kept text holds only the typed number; the other
        // factor comes from here.
        EXPECT_EQ(myprogress::answerLine(a, f), c.line) << c.typed.toStdString();
    }
    // A product typed, as before.
    EXPECT_EQ(myprogress::answerLine(Answer{false, 2, 1, "23/12/2026", "54"}, f), "23/12 · 54 · 2,0 s");
}

// The legend counts what the grid shows: its numbers add up to its 120 cells.
TEST(MyProgressRules, TheLegendCountsTheCellsOfTheGrid) {
    facts::FactRecord r;
    r.add({7, 8}, false, 2, "", "1");  // 7x8 and 8x7: one fact, two cells
    r.add({1, 12}, true, 9, "", "12"); // only 12x1 in the grid
    r.add({3, 3}, true, 1, "", "9");
    r.add({3, 3}, true, 1, "", "9");
    // The grid has 12 × 10 = 120 cells. 7 × 8 takes two, 12 × 1 one and 3 × 3 one, being its own
    // twin, which leaves 116 not seen. Counting facts instead of cells would not reach 120.
    const auto counts = myprogress::stateCounts(r);
    EXPECT_EQ(counts[size_t(State::ToLearn)], 2);
    EXPECT_EQ(counts[size_t(State::Fragile)], 1);
    EXPECT_EQ(counts[size_t(State::Known)], 1);
    EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 120);
}

// A fragile fact says why: right but slow, or right only once, which a fast
// first answer is.
TEST(MyProgressRules, EachStateSaysWhyInAPupilsWords) {
    // Answers are listed oldest first, with sequence numbers rising from 1, so the last pair is
    // the newest answer.
    auto answers = [](std::initializer_list<std::pair<bool, double>> given) {
        QList<Answer> out;
        qint64 seq = 0;
        for (auto [right, seconds] : given)
            out << Answer{right, seconds, ++seq, "23/12/2026", right ? "" : "1"};
        return out;
    };
    struct Case {
        QList<Answer> a;
        const char* reason;
    } cases[] = {
        {answers({{true, 1.2}}), "juste une seule fois"},
        {answers({{true, 9}}), "juste, mais lentement"},
        {answers({{true, 1}, {true, 8}}), "juste, mais lentement"},
        {answers({{true, 8}, {true, 1}}), "juste, mais lentement"},
        {answers({{true, 8}, {true, 1}, {true, 1}}), "juste et rapide"},
        {answers({{false, 1}, {true, 1}}), "une erreur récente"},
        {{}, ""},
    };
    // The newest two answers settle these cases. After 8 s and 1 s one of them is still slow; a
    // further fast answer pushes the 8 s out and the fact becomes known. An error followed by one
    // right answer still counts as recent.
    for (const auto& c : cases)
        EXPECT_EQ(myprogress::stateReason(c.a), QString::fromUtf8(c.reason)) << c.a.size();
}

TEST_F(MyProgressTest, AStoreWithoutTheRecordShowsEveryFactNotSeen) {
    startPupil();
    // A pupil with games played before the record existed.
    h->app().sgc().updateScores(
        "T", QJsonArray{QJsonArray{0, 0, 0, 0, 0, 0, 0},
                        QJsonArray{"01/12/2026", 10, 10, QJsonArray{7}, 1, "08 / 10", 3000}});
    // Makes sure that playing games alone has not created the record; otherwise the page would not
    // be opened on a store without one.
    ASSERT_FALSE(h->app().store().contains(kPupil, facts::kStoreKey));
    open();
    ASSERT_NE(h->find("MesProgres"), nullptr);
    EXPECT_EQ(h->find("MesProgres.clipProgres")->currentFrame(), 2);
    for (int t = 2; t <= 13; ++t)
        for (int m = 1; m <= 10; ++m)
            ASSERT_EQ(cell(t, m)->currentFrame(), 1) << t << "x" << m;
    EXPECT_EQ(text("legende.etat1.nom"), "Pas encore vu");
    EXPECT_EQ(text("legende.etat1.nombre"), "120");
    EXPECT_EQ(text("legende.etat4.nombre"), "0");
    EXPECT_TRUE(h->find("MesProgres.detail.aide")->isVisible());
}

TEST_F(MyProgressTest, CellsTakeTheColourOfTheirStateAndTheLegendSaysItInWords) {
    startPupil();
    // One wrong answer puts a fact in "À apprendre", and a single right answer in 9 s makes it
    // fragile. The two answers to 3 × 4 and 4 × 3 add up on the same fact, and two fast right ones
    // make it known.
    give(7, 8, false, 2, "20/12/2026", "54");
    give(6, 9, true, 9);
    give(3, 4, true, 1);
    give(4, 3, true, 2);
    open();
    struct Case {
        int t, m;
        State s;
    } cases[] = {{7, 8, State::ToLearn}, {8, 7, State::ToLearn}, {6, 9, State::Fragile},
                 {9, 6, State::Fragile}, {3, 4, State::Known},   {4, 3, State::Known},
                 {5, 5, State::NotSeen}};
    for (const auto& c : cases)
        EXPECT_EQ(cell(c.t, c.m)->currentFrame(), int(c.s) + 1) << c.t << "x" << c.m;
    const char* names[] = {"Pas encore vu", "À apprendre", "Fragile", "Je sais"};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(text(QStringLiteral("legende.etat%1.nom").arg(s + 1)), QString::fromUtf8(names[s]));
        // Three facts were answered and each has two cells, so the three seen states show 2 and
        // 120 - 6 = 114 cells remain.
        EXPECT_EQ(text(QStringLiteral("legende.etat%1.nombre").arg(s + 1)), s == 0 ? "114" : "2");
        EXPECT_FALSE(text(QStringLiteral("legende.etat%1.aide").arg(s + 1)).isEmpty());
    }
}

TEST_F(MyProgressTest, ATappedCellShowsItsLastAnswersNewestFirstAndRingsItsTwin) {
    startPupil();
    // Nine answers go in, in both factor orders and with two errors among the first three. The two
    // newest are right and fast, so the fact is known, and the older ones must not appear in the
    // five lines.
    give(7, 8, true, 2.0, "18/12/2026", "56");
    give(8, 7, false, 4.1, "20/12/2026", "54");
    give(7, 8, false, 10.6, "21/12/2026", "?");
    for (int i = 0; i < 6; ++i)
        give(7, 8, true, 1.5, "23/12/2026", "56");
    open();
    ASSERT_TRUE(h->tap("MesProgres.grille.c8_7"));
    h->ticks(1);
    // The title follows the cell that was tapped, not the order in which the fact is stored.
    EXPECT_EQ(text("detail.titre"), "8 × 7 = 56");
    EXPECT_EQ(text("detail.etat"), "Je sais");
    EXPECT_EQ(text("detail.raison"), "juste et rapide");
    EXPECT_FALSE(h->find("MesProgres.detail.aide")->isVisible());
    // Five answers kept: the six newest right ones, of which five are shown.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(text(QStringLiteral("detail.reponse%1").arg(i)), "23/12 · juste · 1,5 s") << i;
    EXPECT_TRUE(ringed(8, 7));
    EXPECT_TRUE(ringed(7, 8));
    EXPECT_FALSE(ringed(7, 7));

    // Another cell moves the ring; one never seen says so.
    ASSERT_TRUE(h->tap("MesProgres.grille.c2_1"));
    h->ticks(1);
    EXPECT_FALSE(ringed(8, 7));
    // The twin 1 × 2 is outside the grid, so only this cell can carry the ring.
    EXPECT_TRUE(ringed(2, 1));
    EXPECT_EQ(text("detail.titre"), "2 × 1 = 2");
    EXPECT_EQ(text("detail.etat"), "Pas encore vu");
    EXPECT_EQ(text("detail.raison"), "");
    EXPECT_EQ(text("detail.reponse1"), "Pas encore de réponse.");
    EXPECT_EQ(text("detail.reponse2"), "");
}

TEST_F(MyProgressTest, TheLastAnswersOfAFactStillToLearn) {
    startPupil();
    give(6, 7, true, 2.0, "18/12/2026", "42");
    give(6, 7, false, 4.1, "20/12/2026", "48");
    give(7, 6, false, 10.6, "21/12/2026", "?");
    open();
    ASSERT_TRUE(h->click("MesProgres.grille.c6_7"));
    EXPECT_EQ(text("detail.etat"), "À apprendre");
    // The last answer recorded comes first, even though it was given as 7 × 6 and the tapped cell
    // is 6 × 7.
    EXPECT_EQ(text("detail.reponse1"), "21/12 · sans réponse");
    EXPECT_EQ(text("detail.reponse2"), "20/12 · 48 · 4,1 s");
    EXPECT_EQ(text("detail.reponse3"), "18/12 · juste · 2,0 s");
    EXPECT_EQ(text("detail.reponse4"), "");
}

// Stored texts of any length keep the detail's lines whole and at their size,
// inside the card, at every screen size.
TEST_F(MyProgressTest, LongStoredTextsStayInsideTheDetailCard) {
    for (QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        startPupil(size);
        give(7, 8, true, 7.5, "23/12/2026", "");
        // Three extremes in one answer: a time far over a minute, a date that is not one and nine
        // typed digits. The date is left out, the digits are cut to 987 and the time becomes "plus
        // d'1 min".
        give(7, 8, false, 5e6, "un texte bien plus long qu'une date", "987654321");
        give(7, 8, false, 12.25, "31/12/2026", "130");
        open();
        ASSERT_TRUE(h->tap("MesProgres.grille.c7_8"));
        h->ticks(1);
        const QRectF card = h->find("MesProgres.detail")->stageBounds();
        for (const char* name : {"titre", "etat", "raison", "reponse1", "reponse2", "reponse3"}) {
            auto* t = qobject_cast<TextField*>(h->find(QStringLiteral("MesProgres.detail.%1").arg(name)));
            ASSERT_TRUE(t) << name;
            // Equal sizes mean that the text was not shrunk to fit its field. The next check, on
            // the card, would not notice shrinking.
            EXPECT_EQ(t->shownPixelSize(), t->font().pixelSize()) << name << " " << t->text().toStdString();
            EXPECT_TRUE(card.contains(t->stageBounds())) << name;
        }
        EXPECT_EQ(text("detail.reponse2"), "987 · plus d'1 min");
        // Ends this game so that the next size starts with a new one.
        h.reset();
    }
}

TEST_F(MyProgressTest, TheGridFitsWithFingerSizedCellsAtEverySize) {
    for (QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1600)}) {
        startPupil(size);
        give(7, 8, false, 2);
        open();
        const QRectF screen(0, 0, size.width(), size.height());
        const QRectF page = h->find("MesProgres.fond")->stageBounds();
        EXPECT_TRUE(screen.contains(page)) << size.width();
        // 56 px or more on a screen 768 high, in proportion on the others.
        const double scale = 768.0 / size.height();
        // These two cells are one step apart in both factors, so their centres give the spacing
        // across and down at once. On a screen 1080 high the scale is about 0.71, so a spacing of
        // 79 px counts as 56.
        const QRectF first = cell(2, 1)->stageBounds(), next = cell(3, 2)->stageBounds();
        EXPECT_GE((next.center().x() - first.center().x()) * scale, 56) << size.width();
        EXPECT_GE((next.center().y() - first.center().y()) * scale, 56) << size.width();
        EXPECT_TRUE(page.contains(cell(13, 10)->stageBounds())) << size.width();
        // The last cell has the largest factors and product, which gives the longest title to fit.
        ASSERT_TRUE(h->tap("MesProgres.grille.c13_10"));
        EXPECT_EQ(text("detail.titre"), "13 × 10 = 130") << size.width();
        // Every text of the side column stays inside its card.
        for (const char* card : {"legende", "detail"}) {
            Clip* c = h->find(QStringLiteral("MesProgres.") + card);
            // One pixel of slack on each side keeps fractional edges from failing the check.
            const QRectF box = c->stageBounds().adjusted(-1, -1, 1, 1);
            // findChildren goes through nested clips too, so the texts inside each legend entry
            // are checked. Hidden and empty fields are skipped because nothing of them is seen.
            for (Clip* t : c->findChildren<Clip*>()) {
                if (qobject_cast<TextField*>(t) && t->isVisible() &&
                    !static_cast<TextField*>(t)->text().isEmpty()) {
                    EXPECT_TRUE(box.contains(t->stageBounds()))
                        << size.width() << " " << t->name().toStdString() << " "
                        << static_cast<TextField*>(t)->text().toStdString();
                }
            }
        }
        h.reset();
    }
}

TEST_F(MyProgressTest, ItsTabStandsBesideTheOtherPupilsPages) {
    startPupil();
    h->app().myPages().afficheMesScores();
    // On these pages bt01 leads to the scores, bt02 to the badges, bt03 to the account and bt04 to
    // the progress. The round enters and leaves the progress page through each of the others. No
    // time is advanced between clicks, so each page must be in place as soon as the click returns.
    ASSERT_TRUE(h->click("MesScores.bt04"));
    EXPECT_EQ(h->find("MesScores"), nullptr);
    ASSERT_NE(h->find("MesProgres"), nullptr);
    ASSERT_TRUE(h->click("MesProgres.bt02"));
    EXPECT_EQ(h->find("MesProgres"), nullptr);
    ASSERT_TRUE(h->click("MesBadges.bt04"));
    ASSERT_TRUE(h->click("MesProgres.bt03"));
    ASSERT_NE(h->find("MonCompte"), nullptr);
    ASSERT_TRUE(h->click("MonCompte.bt04"));
    ASSERT_TRUE(h->click("MesProgres.bt01"));
    ASSERT_NE(h->find("MesScores"), nullptr);
    ASSERT_TRUE(h->click("MesScores.bt04"));
    ASSERT_TRUE(h->click("MesProgres.btQuitter"));
    EXPECT_EQ(h->find("MesProgres"), nullptr);
    EXPECT_NE(h->app().mainMenu().menu, nullptr);
    // A second press on the gone page's place does nothing more.
    h->advance(0.5);
    EXPECT_EQ(h->find("MesProgres"), nullptr);
}

TEST_F(MyProgressTest, AGuestGetsTheMenuBackInsteadOfAnEmptyPage) {
    // No pupil is added or selected here, so there is no one whose progress could be shown.
    make();
    h->start();
    h->app().myProgress().afficheMesProgres();
    EXPECT_EQ(h->find("MesProgres"), nullptr);
    EXPECT_NE(h->app().mainMenu().menu, nullptr);
}
