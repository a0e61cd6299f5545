/*
 * Builds assets by name through assets::make and compares each with a table of expected frame
 * counts and child paths, so a renamed or dropped child fails here instead of in the screen that
 * looks it up. table() assembles the expectations, with loops for the numbered children, and the
 * first test walks them row by row on newly made clips. The second test pins the other side of the
 * contract: a name that is not an asset gives null.
 */
#include "ui/assets.h"

#include <gtest/gtest.h>

#include <memory>

// Every named asset holds the children and frames the screens rely on.
namespace {

// An aggregate, so the rows below are filled by position: name, own frames, then children. A
// dotted path such as "clavier.t0" goes down one level for each dot.
struct Expected {
    const char* asset;
    // Compared for every row: unlike the counts of the children, 0 here does not switch the check
    // off.
    int frames;                                    // frames of the asset itself
    std::vector<std::pair<QString, int>> children; // path, frames (0: not checked)
};

// Returns the whole list by value. Assets with numbered children are built as a named Expected
// first, so that loops can add to them, then copied into the list.
std::vector<Expected> table() {
    std::vector<Expected> t = {
        {"Fond", 1, {}},
        {"Titre", 1, {}},
        {"BtMenu", 1, {}},
        {"Profil", 1, {{"val1", 0}, {"val2", 0}}},
        {"Profil2", 1, {{"bt01", 0}, {"bt02", 0}}},
        {"Notify", 4, {{"texte", 0}, {"progressBar", 0}}},
    };
    // The game cards come from the registered games: the menu's tests check them.
    t.push_back({"MenuP", 1, {{"modeSolo", 0}, {"modeSolo.imgAvatar", 48}, {"modeDuo.icone", 0}}});
    Expected boxes{"TableBoxes", 1, {{"btAll", 0}, {"btNo", 0}, {"btAlea", 0}}};
    // The empty part stands for the box itself: n = 2 asks for coche2, coche2.val, coche2.coche
    // and coche2.fond. Twelve boxes of four paths add 48 entries to the three buttons.
    for (int n = 2; n <= 13; ++n)
        for (const char* part : {"", ".val", ".coche", ".fond"})
            boxes.children.push_back({QStringLiteral("coche%1%2").arg(n).arg(part), 0});
    // push_back copies, so it has to follow the loop: children added to boxes afterwards would not
    // reach the table.
    t.push_back(boxes);
    // The two switches with numbered buttons have one frame for each button: 4 for
    // switchNbQuestions, 5 for switchDelaiT. A change to either count must be made here and in the
    // matching loop below.
    Expected option1{"Option1",
                     1,
                     {{"btDemarrer", 0},
                      {"btDisabled", 0},
                      {"btBack", 0},
                      {"btRegle", 0},
                      {"btBadges", 0},
                      {"btAll", 0},
                      {"btNo", 0},
                      {"btAlea", 0},
                      {"switchNbQuestions", 4},
                      {"switchNbQuestions.roue", 0},
                      {"alertNBTables", 4},
                      {"switchDelaiT", 5},
                      {"switchDelaiT.roue", 0},
                      {"selectType.bt01", 0},
                      {"selectType.bt02", 0},
                      {"selectType.direct", 2},
                      {"selectType.indirect", 2},
                      {"selectType.pulse", 0}}};
    // The same numbers as in TableBoxes, 2 to 13, but here just the boxes themselves are looked
    // up, not their parts.
    for (int n = 2; n <= 13; ++n)
        option1.children.push_back({QStringLiteral("coche%1").arg(n), 0});
    // bt01 to bt04. The 0 is part of the literal, so this pattern suits numbers of one digit.
    for (int n = 1; n <= 4; ++n)
        option1.children.push_back({QStringLiteral("switchNbQuestions.bt0%1").arg(n), 0});
    for (int n = 1; n <= 5; ++n)
        option1.children.push_back({QStringLiteral("switchDelaiT.bt0%1").arg(n), 0});
    t.push_back(option1);
    // The five rules assets share one expectation: three frames and the same three buttons.
    for (const char* rules : {"RegleT", "regleNC", "regleD", "RegleDuo1", "RegleDuo2"})
        t.push_back({rules, 3, {{"btRegleJeu", 0}, {"btCalculScores", 0}, {"btObtenirbadges", 0}}});
    Expected exo{"ExoTables",
                 1,
                 {{"val1", 0},
                  {"val2", 0},
                  {"rep", 0},
                  {"numQuestion", 0},
                  {"score", 0},
                  {"tf_note", 0},
                  {"clipTime", 0},
                  {"correction", 3},
                  {"correction.valeur", 0},
                  {"clavier.tDelete", 0},
                  {"clavier.btValider", 0},
                  {"btQuitter", 0}}};
    // One key for each digit, t0 to t9. The delete and confirm keys are already in the list above.
    for (int n = 0; n <= 9; ++n)
        exo.children.push_back({QStringLiteral("clavier.t%1").arg(n), 0});
    t.push_back(exo);
    t.push_back({"FenExit", 1, {{"btContinuer", 0}, {"btQuitter", 0}}});
    Expected login{"Login",
                   1,
                   {{"identite", 0},
                    {"mdp", 0},
                    {"erreur", 0},
                    {"cible", 0},
                    {"moreAccount", 0},
                    {"clavier", 0},
                    {"clavier.toucheBack", 0},
                    {"clavier.toucheOK", 0},
                    {"btAnnuler", 0},
                    {"btNewAccount", 0}}};
    for (int n = 0; n <= 9; ++n)
        login.children.push_back({QStringLiteral("clavier.t%1").arg(n), 0});
    t.push_back(login);
    t.push_back({"InfoUser", 1, {{"identite", 0}, {"fond", 0}}});
    // The test does not move the clip to another frame, so these paths must all resolve on a newly
    // made Account, although it has five frames. The grid is sampled at its two ends, avatar1 and
    // avatar48.
    t.push_back({"Account",
                 5,
                 {{"account_nom", 0},
                  {"account_prenom", 0},
                  {"account_classe", 0},
                  {"errorMsg", 0},
                  {"btContinuer", 0},
                  {"pass1", 0},
                  {"clavier.toucheBack", 0},
                  {"clavier.toucheOK", 0},
                  {"imgAvatar", 48},
                  {"grilleAvatars", 4},
                  {"grilleAvatars.avatar1.img", 48},
                  {"grilleAvatars.avatar48.coche", 0},
                  {"grilleAvatars.btPagePrec", 0},
                  {"grilleAvatars.btPageSuiv", 0},
                  {"infos", 0},
                  {"btCreateAccount", 0},
                  {"btFermer", 0},
                  {"btUseAccount", 0},
                  {"btDefaut.caseCoche.cocheOui", 0},
                  {"btDefaut.caseCoche.cocheNon", 0},
                  {"btDefaut.caseCoche.fond", 0},
                  {"btAnnuler", 0},
                  {"btLogin", 0}}});
    t.push_back({"BilanT",
                 1,
                 {{"delai", 0},
                  {"score", 0},
                  {"note", 0},
                  {"tablesUtil", 0},
                  {"nbQ", 0},
                  {"typeC", 0},
                  {"infoBadge", 0},
                  {"highscore", 0},
                  {"btGoBackMenu", 0},
                  {"btPlayAgain", 0},
                  {"clipQrCode", 4}}});
    Expected scores{"ScoreBadgesT",
                    1,
                    {{"lastScore", 0},
                     {"dateLastScore", 0},
                     {"bestScore", 0},
                     {"dateBestScore", 0},
                     {"nbParties", 0},
                     {"btFermer", 0}}};
    for (int n = 1; n <= 8; ++n)
        scores.children.push_back({QStringLiteral("badge%1").arg(n), 0});
    t.push_back(scores);
    Expected option2{"Option2",
                     1,
                     {{"btDemarrer", 0},
                      {"btBack", 0},
                      {"btRegle", 0},
                      {"switchNiveau", 2},
                      {"switchNiveau.bt01", 0},
                      {"switchNiveau.bt02", 0},
                      {"switchNiveau.roue", 0},
                      {"switchDelai", 4},
                      {"switchDelai.roue", 0},
                      {"lastScore", 0},
                      {"dateLastScore", 0},
                      {"bestScore", 0},
                      {"dateBestScore", 0},
                      {"nbParties", 0}}};
    // bt01 to bt04, matching the 4 frames expected of switchDelai.
    for (int n = 1; n <= 4; ++n)
        option2.children.push_back({QStringLiteral("switchDelai.bt0%1").arg(n), 0});
    for (int n = 1; n <= 8; ++n)
        option2.children.push_back({QStringLiteral("badge%1").arg(n), 0});
    t.push_back(option2);
    t.push_back({"BilanNC", 1, {{"delai", 0}, {"score", 0}, {"infoBadge", 0}, {"clipQrCode", 4}}});
    t.push_back({"MenuProfil", 1, {{"bt01", 0}, {"bt02", 0}, {"bt03", 0}, {"bt04", 0}}});
    // With no children listed, the frame count is all that is checked for this asset and the next.
    t.push_back({"BadgeS", 8, {}});
    t.push_back({"BadgeP", 5, {}});
    return t;
}

} // namespace

TEST(AssetsTable, EveryAssetHasItsNamedChildrenAndFrames) {
    // The range-for keeps the returned vector alive until the loop ends, so the references into it
    // stay valid.
    for (const auto& e : table()) {
        // The test owns the clip: the unique_ptr deletes it at the end of each row, also when an
        // ASSERT leaves early.
        std::unique_ptr<engine::Clip> clip(assets::make(e.asset));
        // ASSERT returns from the test, since the lines below dereference the clip. Rows after a
        // missing asset are therefore not checked in that run, whereas a wrong frame count lets
        // the loop go on.
        ASSERT_NE(clip, nullptr) << e.asset;
        EXPECT_EQ(clip->totalFrames(), e.frames) << e.asset;
        for (const auto& [path, frames] : e.children) {
            engine::Clip* c = clip->child(path);
            ASSERT_NE(c, nullptr) << e.asset << " lacks " << path.toStdString();
            // 0 means the child has to exist but may have any number of frames.
            if (frames) {
                EXPECT_EQ(c->totalFrames(), frames) << e.asset << "." << path.toStdString();
            }
        }
    }
}

// Null rather than an empty clip is what lets the test above tell a wrong asset name from an asset
// that lacks a child.
TEST(AssetsTable, UnknownNamesGiveNothing) {
    EXPECT_EQ(assets::make("PasUnAsset"), nullptr);
}
