/*
 * Drives both players' keypads in a duel through taps and touches, and checks the pieces the duel
 * screens are made of. The keypad tests start a game, act on keys by name and read back the answer
 * of each player. One shuffles player 1's keys and restores them; the other cancels a touch while
 * both players hold a key down. The last test needs no game: it makes each asset alone and looks
 * its children up by path.
 */
#include "../duel/duel_fixture.h"

#include "ui/assets.h"

#include <algorithm>

// The keypads rebuilt by the bonuses: shuffled, then plain again.
class DuoKeypadTest : public DuelTest {};

TEST_F(DuoKeypadTest, AShuffledKeypadTypesWhatEachKeyShowsAndAPlainOneComesBack) {
    startGame();
    DuoKeypads& k = duel().claviers();
    typeDigits(1, "4");
    int validated = 0;
    // The function given here is what btValider runs on the shuffled keypad; the counter shows
    // below that one tap runs it once.
    k.shuffleClavier(1, [&validated] { ++validated; });
    EXPECT_TRUE(k.clavier1IsShuffle);
    EXPECT_EQ(rep(1), "4"); // the answer typed so far stays
    // arrayTouche1[i] is the digit on key t followed by i. Sorting a copy shows that the shuffle
    // neither lost nor doubled a digit.
    QList<int> sorted = k.arrayTouche1;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_NE(k.arrayTouche1, sorted); // this seed's draw moves some keys
    // Already in view, fully opaque.
    EXPECT_DOUBLE_EQ(h->find("clavier1")->x(), k.places().shownX1);
    EXPECT_DOUBLE_EQ(h->find("clavier1")->alpha(), 1);
    for (int i : {0, 5, 9}) {
        // Empties the answer, "4" in the first round and the last key's digit afterwards, so that
        // rep(1) holds this round's digit alone. The second delete finds nothing left and must do
        // no harm.
        tapKey(1, "tDelete");
        tapKey(1, "tDelete");
        // Read from the key's own text field, so the test ties what the player sees to what the
        // key types.
        const QString shown = text(QStringLiteral("clavier1.t%1.val").arg(i));
        EXPECT_EQ(shown, QString::number(k.arrayTouche1[i]));
        tapKey(1, QStringLiteral("t%1").arg(i));
        EXPECT_EQ(rep(1), shown) << "key t" << i;
    }
    tapKey(1, "btValider");
    EXPECT_EQ(validated, 1);

    // isShuffle() returns a reference, so this assignment clears player 1's flag before the plain
    // keypad is asked for.
    k.isShuffle(1) = false;
    k.restoreClavier(1);
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(text(QStringLiteral("clavier1.t%1.val").arg(d)), QString::number(d));
    EXPECT_FALSE(k.validerBound(1)); // the next question binds it
    tapKey(1, "tDelete");
    tapKey(1, "t7");
    EXPECT_EQ(rep(1), "7");
    // Player 2's keypad was never touched.
    EXPECT_EQ(k.arrayTouche2, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Both players' fingers on their keys when the system takes the touch: no key
// types, no answer is validated, and the next taps work at once.
TEST_F(DuoKeypadTest, ACancelledTouchTypesNothingAndLeavesBothKeypadsWorking) {
    startGame();
    const QString before1 = rep(1), before2 = rep(2);
    // Two separate touches, 1 and 2, are down and not released when the cancel comes: one on a
    // digit, one on the validate button.
    h->touchDown(1, h->centreOf(h->find(keyPath(1, "t4"))));
    h->touchDown(2, h->centreOf(h->find(keyPath(2, "btValider"))));
    h->touchCancel();
    h->ticks(2);
    EXPECT_EQ(rep(1), before1);
    EXPECT_EQ(rep(2), before2);
    // Different digits, so a tap that reached the other player's keypad would show.
    typeDigits(1, "4");
    typeDigits(2, "7");
    EXPECT_EQ(rep(1), "4");
    EXPECT_EQ(rep(2), "7");
}

TEST(DuelAssets, EveryPieceHasItsNamedChildrenAndFrames) {
    struct Expected {
        const char* asset;
        std::vector<std::pair<QString, int>> children; // path, frames (0: not checked)
    };
    // Two rows are completed by position further down: "SuiviDuo" must stay third and "Clavier"
    // last, or the added children go to the wrong asset. An empty list, as for "AttenteFinish",
    // checks that the asset can be made.
    std::vector<Expected> table = {
        {"OptionDuo",
         {{"btDemarrer", 0},
          {"btDisabled", 0},
          {"btBack", 0},
          {"btRegle", 0},
          {"btAll", 0},
          {"btNo", 0},
          {"btAlea", 0},
          {"switchNbQuestions", 4},
          {"switchNbQuestions.roue", 0},
          {"switchDelaiT", 4},
          {"switchDelaiT.roue", 0},
          {"switchDelaiT.bt04", 0},
          {"alertNBTables", 4},
          {"selectType.bt01", 0},
          {"selectType.bt02", 0},
          {"selectType.direct", 2},
          {"selectType.indirect", 2},
          {"selectType.pulse", 0},
          {"coche2", 0},
          {"coche13", 0}}},
        {"SelectPlayers",
         {{"tf_p1_prenom", 0},
          {"tf_p2_prenom", 0},
          {"img1", 48},
          {"img2", 48},
          {"btAnnuler", 0},
          {"btGo", 0}}},
        {"SuiviDuo", {{"btQuitter", 0}}},
        {"ZoneDuo", {{"val1", 0}, {"val2", 0}, {"rep", 0}, {"checkSol", 2}}},
        {"Wait", {{"c1", 0}, {"c18", 0}}},
        {"AttenteFinish", {}},
        {"BilanDuo",
         {{"topBilan.imgAvatar1", 48},
          {"topBilan.imgAvatar2", 48},
          {"topBilan.id01", 0},
          {"topBilan.id02", 0},
          {"coupe1", 2},
          {"coupe2", 2},
          {"score1", 0},
          {"score2", 0},
          {"repJ1", 0},
          {"repJ2", 0},
          {"repF1", 0},
          {"repF2", 0},
          {"cible", 0},
          {"indicateur", 0},
          {"btBack", 0},
          {"btReplay", 0}}},
        {"CorrectionModeDuo", {{"val", 0}, {"check1", 2}, {"check2", 2}}},
        {"Clavier", {{"tDelete.fond", 0}, {"btValider", 0}}},
    };
    for (const char* p : {"player1", "player2"})
        for (const char* part : {"numJoueur", "prenom", "score", "numeroQuest", "imgAvatar", "clipTime"})
            table[2].children.push_back({QStringLiteral("%1.%2").arg(p, part), 0});
    // Ten digit keys with a text and a background each: 20 more paths for "Clavier".
    for (int d = 0; d <= 9; ++d) {
        table.back().children.push_back({QStringLiteral("t%1.val").arg(d), 0});
        table.back().children.push_back({QStringLiteral("t%1.fond").arg(d), 0});
    }
    for (const auto& e : table) {
        std::unique_ptr<engine::Clip> clip(assets::make(e.asset));
        ASSERT_NE(clip, nullptr) << e.asset;
        for (const auto& [path, frames] : e.children) {
            // A dot in the path goes down one level: "topBilan.id01" is the child id01 of
            // topBilan.
            engine::Clip* c = clip->child(path);
            ASSERT_NE(c, nullptr) << e.asset << " lacks " << path.toStdString();
            if (frames) {
                EXPECT_EQ(c->totalFrames(), frames) << e.asset << "." << path.toStdString();
            }
        }
    }
    // The table can't say that a child must be absent, so this is checked apart. The temporary
    // owner lives to the end of the full expression, long enough for the lookup.
    EXPECT_EQ(std::unique_ptr<engine::Clip>(assets::make("OptionDuo"))->child("btBadges"), nullptr);
}
