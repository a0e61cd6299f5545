/*
 * Checks the text, time, date and chance helpers that the games share. The text functions are
 * static and run on plain tables, while the chronometer, the date and the random draws need a
 * running app, whose clock the tests move by hand. Expected draws come from a copy of the app's
 * random source or from the shares that rounding must give. The chronometer tests follow one path:
 * start on a piece, let time pass, stop, then read the count in dureeJeu.
 */
#include "engine/text_field.h"
#include "fixture_gtest.h"
#include "shell/helpers.h"

#include <QJsonArray>

#include <cmath>
#include <limits>
#include <map>
#include <set>

using engine::Clip;
using engine::TextField;

// ------------------------------------------------------------------- text

TEST(HelpersText, FirstLetterUpperCase) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only a space starts a new word, so the letter after a hyphen goes to lower case:
    // "jean-PIERRE" becomes "Jean-pierre".
    const Case cases[] = {
        {"jean-PIERRE marc", "Jean-pierre Marc"},
        {"ANNE  marie", "Anne  Marie"}, // the empty piece between two spaces survives
        {" léa", " Léa"},
        {"éLODIE", "Élodie"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Helpers::firstLetterUpperCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(HelpersText, CheckStringIsValideMessages) {
    struct Case {
        const char* label;
        const char* value;
        int minimum;
        const char* message;
    };
    // An empty message means the value is accepted. The minimum counts the characters that are not
    // spaces, and more than three spaces are too many: "a b c d e" has four. "a    " fails on both
    // counts and gets the joint message.
    const Case cases[] = {
        {"Nom", "  ab", 3, "Nom : Il faut 3 caractères minimum"},
        {"Nom", "a b c d e", 3, "Nom : Il y a trop d'espaces !"},
        {"Classe", "a    ", 2, "Classe : Il faut 2 caractères minimum (et il y a trop d'espaces !)."},
        {"Prénom", "a b c d", 3, ""}, // three spaces are still allowed
        {"Nom", "abc", 3, ""},        // exactly the minimum
        {"Classe", "  CM2 ", 2, ""},  // spaces do not count as characters
        {"Prénom", "   ", 3, "Prénom : Il faut 3 caractères minimum"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Helpers::checkStringIsValide(QString::fromUtf8(c.label), QString::fromUtf8(c.value), c.minimum),
            QString::fromUtf8(c.message))
            << c.label << " [" << c.value << "]";
}

TEST(HelpersText, CountReplaceAndTrim) {
    EXPECT_EQ(Helpers::countOccurrenceOfLetter("aaaa", "aa"), 2); // not overlapping
    // The second "ana" of "banana" shares a letter with the first, so it is not counted.
    EXPECT_EQ(Helpers::countOccurrenceOfLetter("banana", "ana"), 1);
    EXPECT_EQ(Helpers::countOccurrenceOfLetter("a b  c", " "), 3);
    EXPECT_EQ(Helpers::countOccurrenceOfLetter("", "a"), 0);
    EXPECT_EQ(Helpers::countOccurrenceOfLetter("abc", ""), 0);

    EXPECT_EQ(Helpers::remplaceCharInString("LE GALL-DURAND", " ", "%"), "LE%GALL-DURAND");
    EXPECT_EQ(Helpers::remplaceCharInString("LE%GALL_DURAND", "_", "-"), "LE%GALL-DURAND");
    EXPECT_EQ(Helpers::remplaceCharInString("a%%b", "%", " "), "a  b");
    // Replacing goes from the left: the first two letters become "b" and the lone "a" left over
    // stays.
    EXPECT_EQ(Helpers::remplaceCharInString("aaa", "aa", "b"), "ba");
    // An empty search text leaves the string as it is, without putting the new text between its
    // letters.
    EXPECT_EQ(Helpers::remplaceCharInString("abc", "", "x"), "abc");

    EXPECT_EQ(Helpers::deleteSpace("  CM2 "), "CM2");
    EXPECT_EQ(Helpers::deleteSpace(" CE1 A  "), "CE1 A");
    // Trimming stops at the first character that is not a space, so the tab and the line feed stay
    // and only the last space goes.
    EXPECT_EQ(Helpers::deleteSpace("\tCP\n "), "\tCP\n"); // only the space character
    EXPECT_EQ(Helpers::deleteSpace("    "), "");
}

// ------------------------------------------------------------------- time

TEST(HelpersTime, FormatTime) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are dropped, not rounded: 13.9 gives 13. The hours appear from 3600 on and may
    // take more than two digits: 360000 / 3600 = 100. Negative values and NaN show as zero.
    const Case cases[] = {
        {0, "00:00"},
        {13, "00:13"},
        {59, "00:59"},
        {60, "01:00"},
        {754, "12:34"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {3725, "01:02:05"},
        {13.9, "00:13"},
        {360000, "100:00:00"},
        {-1, "00:00"},
        {-0.5, "00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Helpers::formatTime(c.seconds), c.text) << c.seconds;
}

class HelpersGame : public GameTest {
  protected:
    // The helpers keep to the app they are built on, so they come after make().
    void SetUp() override {
        make();
        h->start();
        helpers = std::make_unique<Helpers>(h->app());
    }
    // Lets go of the helpers while the app they were built on still exists.
    void TearDown() override { helpers.reset(); }

    // A game piece with its `duree` field, as the timed games have one.
    Clip* addContainer(const QString& name) {
        auto* c = new Clip(name);
        auto* duree = new TextField(QStringLiteral("duree"));
        // A text the chronometer does not write, so that a test can tell an untouched field from
        // one showing "00:00".
        duree->setText(QStringLiteral("--:--"));
        c->addChild(duree);
        h->app().root()->addChild(c);
        return c;
    }
    QString duree(Clip* c) { return c->childAs<TextField>(QStringLiteral("duree"))->text(); }

    std::unique_ptr<Helpers> helpers;
};

TEST_F(HelpersGame, ChronometerShowsEachSecondInTurn) {
    Clip* c = addContainer("jeu");
    helpers->start_chrono(c);
    QStringList seen;
    // 61 * 60 ticks make 61 seconds. The text is read after each tick and kept only when it
    // changes, so a skipped or repeated second would show in the list.
    for (int i = 0; i < 61 * 60; ++i) {
        h->ticks(1);
        if (seen.isEmpty() || seen.last() != duree(c)) seen << duree(c);
    }
    // Seconds 0 to 61 make 62 texts. "--:--" is not among them, as the field already shows "00:00"
    // at the first look.
    ASSERT_EQ(seen.size(), 62);
    for (int s = 0; s <= 60; ++s)
        EXPECT_EQ(seen[s], Helpers::formatTime(s));
    EXPECT_EQ(seen[61], "01:01");
}

TEST_F(HelpersGame, StopSetsDureeJeuToTheSecondsCountedAndFreezesTheText) {
    // The count must not depend on the frame length, so a slow 24 frames a second is tried too.
    for (double step : {1.0 / 60, 1.0 / 24}) {
        Clip* c = addContainer("jeu");
        helpers->start_chrono(c);
        // The half second keeps the end away from a whole second, where tiny errors in the summed
        // steps could give 41 or 43.
        h->advance(42.5, step);
        // Whatever the field shows, the count is the timer's.
        c->childAs<TextField>("duree")->setText("99:99");
        helpers->stop_chrono(c);
        EXPECT_EQ(helpers->dureeJeu, 42) << "step " << step;
        h->advance(3, step);
        EXPECT_EQ(duree(c), "99:99");
        // The next round adds another piece of the same name, so this one goes first.
        c->destroy();
    }
}

// Only one chronometer runs at a time: starting on the second piece ends the writing on the first,
// which stays at 5 although 2.5 more seconds pass.
TEST_F(HelpersGame, RestartingReplacesTheRunningChronometer) {
    Clip* first = addContainer("premier");
    Clip* second = addContainer("second");
    helpers->start_chrono(first);
    h->advance(5.5);
    helpers->start_chrono(second);
    h->advance(2.5);
    EXPECT_EQ(duree(first), "00:05");  // no longer written
    EXPECT_EQ(duree(second), "00:02"); // counts from zero
    // Taken before the stop, so that the later check asks about the timer that was really running.
    const auto timer = helpers->myTimer;
    helpers->stop_chrono(second);
    EXPECT_EQ(helpers->dureeJeu, 2);
    EXPECT_FALSE(h->app().clock().isPending(timer));
}

// A text that changes once a second must not keep the clock ticking every frame.
TEST_F(HelpersGame, TheChronometerLetsTheClockWaitBetweenItsSeconds) {
    Clip* c = addContainer("jeu");
    helpers->start_chrono(c);
    h->advance(0.5);
    // Halfway through a second nothing has to be drawn, so the next wake-up must be further away
    // than one frame.
    EXPECT_GT(h->app().clock().nextFrameMs(), engine::Clock::kFrameMs);
    h->advance(1.0);
    EXPECT_EQ(duree(c), "00:01");
    helpers->stop_chrono(c);
}

// The count lives apart from the piece: 3.2 + 2 = 5.2 seconds give 5, though the piece is gone for
// the last two. Stopping must then accept a null piece.
TEST_F(HelpersGame, ContainerRemovedWhileTheChronometerRuns) {
    Clip* c = addContainer("jeu");
    helpers->start_chrono(c);
    h->advance(3.2);
    c->destroy();
    h->advance(2); // must not touch the deleted piece
    helpers->stop_chrono(nullptr);
    EXPECT_EQ(helpers->dureeJeu, 5);
}

TEST(HelpersDate, GetTodayIsTheEngineDateInFrenchDigits) {
    struct Case {
        QDate date;
        const char* text;
    };
    const Case cases[] = {
        {{2026, 12, 23}, "23/12/2026"}, {{2027, 3, 5}, "05/03/2027"}, {{2030, 1, 1}, "01/01/2030"}};
    for (const auto& c : cases) {
        Harness::Config config;
        config.today = c.date;
        Harness h(config);
        Helpers helpers(h.app());
        EXPECT_EQ(helpers.getToday(), c.text);
        // Moves the day on under the same Helpers object, which would still give the old date if
        // it had kept it from its creation.
        h.app().today().setFixed(c.date.addDays(1));
        EXPECT_EQ(helpers.getToday(), h.app().today().date().toString("dd/MM/yyyy")); // read each time
    }
}

// ------------------------------------------------------------------ chance

TEST_F(HelpersGame, RandomizeAndShuffleDrawFromTheAppsSource) {
    // The copy moves on by itself, so each call to the helper must use exactly one draw. One more
    // or one less and the two sequences part for good.
    engine::Random replay = h->app().random(); // same state, same draws
    for (int i = 0; i < 200; ++i) {
        const int expected = replay.next() > 0.5 ? 1 : -1;
        ASSERT_EQ(helpers->randomize(QString("a"), 3), expected) << i;
    }

    QList<int> list, replayed;
    for (int i = 0; i < 20; ++i)
        list << i;
    replayed = list;
    std::set<QList<int>> orders;
    for (int round = 0; round < 20; ++round) {
        // Both lists are shuffled again from their last order, not from a sorted one, so a single
        // difference would carry over into the rounds after it.
        helpers->shuffle(list);
        replay.shuffle(replayed);
        ASSERT_EQ(list, replayed);
        orders.insert(list);
    }
    QList<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    QList<int> identity;
    for (int i = 0; i < 20; ++i)
        identity << i;
    EXPECT_EQ(sorted, identity); // a permutation, nothing lost or doubled
    // Twenty rounds on 20 values should hardly ever repeat an order. The loose limit still catches
    // a shuffle that goes round a few orders.
    EXPECT_GT(orders.size(), 15u);
}

TEST(HelpersChance, CountOccurenceInArrayCountsTheValueInTheJoinedText) {
    EXPECT_EQ(Helpers::countOccurenceInArray(QList<int>{1, 0, 1, 1}, 1), 3);
    EXPECT_EQ(Helpers::countOccurenceInArray(QList<int>{1, 0, 1, 1}, 0), 1);
    EXPECT_EQ(Helpers::countOccurenceInArray(QList<int>{}, 1), 0);
    EXPECT_EQ(Helpers::countOccurenceInArray(QJsonArray{1, 0, 1, 1}, 1), 3);
    EXPECT_EQ(Helpers::countOccurenceInArray(QJsonArray{0, 0, 1}, 0), 2);
    // Counted in the text "101", not among the elements.
    EXPECT_EQ(Helpers::countOccurenceInArray(QList<int>{10, 1}, 1), 2);
    // The joined text is "0.52", in which "0.5" is found once.
    EXPECT_EQ(Helpers::countOccurenceInArray(QList<double>{0.5, 2}, 0.5), 1);
}

// The draw is spread evenly from 1 to 4 and then rounded. 1 receives only 1 to 1.5, which is 0.5 /
// 3 = 1/6, while 2 receives 1.5 to 2.5, which is 1/3. The excluded value 0 is out of reach, so
// nothing is drawn again.
TEST_F(HelpersGame, AleaGivesTheEndValuesHalfTheChanceOfTheInnerOnes) {
    const int n = 60000;
    std::map<double, int> counts;
    for (int i = 0; i < n; ++i)
        counts[helpers->alea(1, 4, 1, 0)]++;
    ASSERT_EQ(counts.size(), 4u);
    const std::map<double, double> expected = {{1, 1.0 / 6}, {2, 1.0 / 3}, {3, 1.0 / 3}, {4, 1.0 / 6}};
    for (const auto& [v, p] : expected)
        EXPECT_NEAR(counts[v] / double(n), p, 0.01) << v;
}

// Without 2, the shares 1/6, 1/3 and 1/6 become 1/4, 1/2 and 1/4: about 1500 ones and 3000 threes
// in 6000 draws. Moving a refused draw to a neighbour would upset that ratio.
TEST_F(HelpersGame, AleaDrawsAgainWhileEqualToTheExcludedValue) {
    std::map<double, int> counts;
    for (int i = 0; i < 6000; ++i)
        counts[helpers->alea(1, 4, 1, 2)]++;
    EXPECT_EQ(counts.count(2), 0u);
    EXPECT_EQ(counts.size(), 3u);
    // The draw that was refused is replaced, so 3 stays twice as likely as 1.
    EXPECT_NEAR(counts[3] / double(counts[1]), 2.0, 0.25);
}

TEST_F(HelpersGame, AleaRoundsToTheStepHalvesUpwardThenToFourDecimals) {
    struct Case {
        double lowest, highest, step, result;
    };
    // An empty range fixes the draw, so the rounding alone decides.
    const Case cases[] = {
        {2.5, 2.5, 1, 3}, {-2.5, -2.5, 1, -2}, // halves upward, not away from zero
        {7.4, 7.4, 5, 5}, {7.5, 7.5, 5, 10},   {1.23456, 1.23456, 0.00001, 1.2346},
    };
    // The excluded value -100 matches no result, so no row is drawn again. With a step of 5, 7.4 /
    // 5 = 1.48 rounds to 1 and gives 5, while 7.5 / 5 = 1.5 rounds to 2 and gives 10.
    for (const auto& c : cases)
        EXPECT_EQ(helpers->alea(c.lowest, c.highest, c.step, -100), c.result) << c.lowest;

    // Multiples of 0.1 come out as the decimal values themselves (0.3, not 0.30000000000000004).
    std::set<double> values;
    for (int i = 0; i < 2000; ++i)
        values.insert(helpers->alea(0, 1, 0.1, -1));
    EXPECT_EQ(values.size(), 11u);
    // Exact equality is meant here: a value off by the last bit would also count as a twelfth
    // member of the set.
    for (double v : values)
        EXPECT_EQ(v, std::round(v * 10) / 10) << v;
}

// From 2.6 to 3.4 every draw rounds to 3, so the excluded value itself comes back. Up to 3.6, the
// tenth of the range above 3.5 gives 4, and the helper must go on drawing until it lands there,
// without giving up after a few tries.
TEST_F(HelpersGame, AleaWithOnlyTheExcludedValueInReachReturnsIt) {
    // Drawing again could never end here.
    EXPECT_EQ(helpers->alea(3, 3, 1, 3), 3);
    EXPECT_EQ(helpers->alea(2.6, 3.4, 1, 3), 3);
    // Not so when another value is in reach, however unlikely.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(helpers->alea(2.6, 3.6, 1, 3), 4);
}
