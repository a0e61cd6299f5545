#pragma once

#include <QPointF>

namespace engine {
class Clip;
}

namespace assets {

// The Tables quiz panel, drawn 1024 x 768 units around its centre for a
// screen height of 768; the quiz scales it to fit the screen.
inline constexpr double kExoTablesWidth = 1024;
inline constexpr double kExoTablesHeight = 768;
// The calculation's centre line, in the panel's units; its pieces are placed
// along it from x = -w/2.
inline constexpr double kCalculY = -125;
// The time bar grows from its left end, at this x, this wide at scale 1.
inline constexpr double kTimeBarX = -440;
inline constexpr double kTimeBarWidth = 790; // the seconds left are written after it

// The quiz panel ExoTables: val1, val2, rep, numQuestion, score, tf_note,
// clipTime (frame 2: no time limit), correction (frames right, wrong, no
// answer; valeur), clavier, btQuitter.
engine::Clip* makeExoTables();

// The solo keypad clavier: keys t0 to t9 (val, fond), tDelete (fond), btValider.
engine::Clip* makeClavierSolo();

} // namespace assets
