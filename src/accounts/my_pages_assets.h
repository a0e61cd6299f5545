#pragma once

// The pupil's own pages: My scores (MesScores and its table rows) and My
// badges (MesBadges), a part for each game that keeps scores, in the order given.
#include <QRectF>

#include <vector>

namespace engine {
class Clip;
}
struct ScoreGame;

namespace assets {

// Both pages draw a card of kMyCardW x kMyCardH units centred on their origin.
inline constexpr double kMyCardW = 1060, kMyCardH = 800;
// A clear margin round the card keeps it 24 pixels or more off the screen's
// edges once the page is fitted to a screen of 1024 x 768.
inline constexpr double kMyPageMargin = 28;
inline constexpr double kMyPageW = kMyCardW + 2 * kMyPageMargin, kMyPageH = kMyCardH + 2 * kMyPageMargin;
// Height of one table row of My scores (tab1, tab2, tab3).
inline constexpr double kTabRowH = 44;

// MesScores: frame 1 the overview (ex1, ex2... with tf1..tf5, btE1, btE2...),
// then the detail of game k on frame detailFrame(k) (alerte, maxLabel,
// minLabel, cibleTab, infos, btRetour); on every frame bt02, bt03,
// btQuitter and clipScores (two frames).
engine::Clip* makeMesScores(const std::vector<const ScoreGame*>& games);
int detailFrame(int game);
// One table row of game k: `fond` and tf0 (the number) then a text a column,
// 860 x kTabRowH from its top-left origin.
engine::Clip* makeTab(int game, const ScoreGame& g);
// MesBadges: a section a game with its badges <badgeName>1..8 (BadgeS
// pictures at 1 to 4, BadgeP at 5 to 8), bt01, bt03, btQuitter and clipBadges
// (two frames). Beyond kMyBadgesShown games the sections lie in listeBadges,
// which scrolls in kMyBadgesView.
engine::Clip* makeMesBadges(const std::vector<const ScoreGame*>& games);
inline constexpr int kMyBadgesShown = 3;
inline constexpr QRectF kMyBadgesView(-kMyCardW / 2 + 30, -kMyCardH / 2 + 112, kMyCardW - 60, kMyCardH - 128);

} // namespace assets
