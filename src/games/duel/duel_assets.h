#pragma once

// The Duel's pieces, each drawn around its centre (rows from their top left).
namespace engine {
class Clip;
}

namespace assets {

// The options panel: the Tables quiz's panel with the Duel's title and a
// delay switch of four positions (no "no time limit" in a duel).
engine::Clip* makeOptionDuo();
struct OptionsHeader;
// The same under another header (the Duel with bonuses).
engine::Clip* makeOptionDuo(const OptionsHeader& header);
// The player selection: tf_p1_prenom, tf_p2_prenom, img1, img2, btAnnuler, btGo.
inline constexpr double kSelectPlayersW = 1000, kSelectPlayersH = 640;
engine::Clip* makeSelectPlayers();
// The central score board, as tall as the screen: player1 and player2 (numJoueur,
// prenom, score, numeroQuest, imgAvatar, clipTime), each turned to face its
// player, and btQuitter.
inline constexpr double kSuiviDuoW = 200, kSuiviDuoH = 768;
// The time bar's length at scale 1, from its left end.
inline constexpr double kDuoTimeBarW = 506;
engine::Clip* makeSuiviDuo();
// The board with its player strips laid out otherwise (strips `panelLength`
// long centred at `panelY`, the quit button at `quitY`), for a board that
// needs room for more.
struct SuiviDuoLayout {
    double panelLength = 600, panelY = 42, nameWidth = 230, quitY = -318;
};
engine::Clip* makeSuiviDuoBoard(const SuiviDuoLayout& layout);
// A calculation zone: val1, val2, rep, and checkSol (1 wrong, 2 right).
inline constexpr double kZoneDuoW = 768, kZoneDuoH = 170;
engine::Clip* makeZoneDuo();
// The start countdown: segments c1 to c18 round a dial.
inline constexpr int kWaitSegments = 18;
inline constexpr double kWaitSide = 300;
engine::Clip* makeWait();
// The sign of a player who has finished.
inline constexpr double kAttenteW = 768, kAttenteH = 170;
engine::Clip* makeAttenteFinish();
// The results: topBilan (imgAvatar1, imgAvatar2, id01, id02), coupe1, coupe2
// (1 winner, 2 other), score1, score2, repJ1, repJ2, repF1, repF2, cible,
// indicateur, btBack, btReplay.
inline constexpr double kBilanDuoW = 1000, kBilanDuoH = 760;
// Where the list of rows lies, in the results' units, and its row pitch.
inline constexpr double kCibleX = -220, kCibleY = -232, kCibleW = 440, kRowPitch = 48;
engine::Clip* makeBilanDuo();
// One row of the results' list: val, check1 and check2 (1 right, 2 wrong).
inline constexpr double kRowW = 440, kRowH = 44;
engine::Clip* makeCorrectionModeDuo();

} // namespace assets
