#pragma once

// The pupil's own pages: My scores (MesScores and its table rows) and My
// badges (MesBadges).
namespace engine {
class Clip;
}

namespace assets {

// Both pages draw a card of kMyCardW x kMyCardH units centred on their origin.
inline constexpr double kMyCardW = 1060, kMyCardH = 800;
// A clear margin round the card keeps it 24 pixels or more off the screen's
// edges once the page is fitted to a screen of 1024 x 768.
inline constexpr double kMyPageMargin = 28;
inline constexpr double kMyPageW = kMyCardW + 2 * kMyPageMargin, kMyPageH = kMyCardH + 2 * kMyPageMargin;
// Height of one table row of My scores (tab1, tab2, tab3).
inline constexpr double kTabRowH = 44;

// MesScores: frame 1 the overview (ex1..ex3 with tf1..tf5, btE1..btE3),
// frames 2, 4 and 5 the detail of the Tables quiz, Target number and Dominoes
// (alerte, maxLabel, minLabel, cibleTab, infos, btRetour); on every frame
// bt02, bt03, btQuitter and clipScores (two frames).
engine::Clip* makeMesScores();
// One table row of game 1, 2 or 3: `fond` and tf0..tf7 / tf0..tf4 / tf0..tf5,
// 860 x kTabRowH from its top-left origin.
engine::Clip* makeTab(int game);
// MesBadges: badge1..8, nc1..8, dt1..8 (BadgeS pictures at 1 to 4, BadgeP at
// 5 to 8), bt01, bt03, btQuitter and clipBadges (two frames).
engine::Clip* makeMesBadges();

} // namespace assets
