#pragma once

#include <QList>
#include <QRectF>
#include <QStringList>

namespace engine {
class Clip;
}

namespace assets {

struct OptionsHeader;

// The Tables quiz options panel, drawn for a screen of 1020 x 768 and centred
// on its origin: fitted to the screen, it keeps its texts at 18 px or more on
// every screen 768 pixels high, whether 4:3 or wide.
inline constexpr double kOption1Width = 1020;
inline constexpr double kOption1Height = 768;

// Positions of the switches: frame n of switchNbQuestions and of switchDelaiT.
inline constexpr int kNbQuestionsPositions = 4;
inline constexpr int kDelaiPositions = 5;

// The panel with btDemarrer, btDisabled over it, btBack, btRegle, btBadges,
// the table boxes and their three buttons, switchNbQuestions, alertNBTables,
// switchDelaiT and selectType (bt01, bt02, direct, indirect, pulse).
engine::Clip* makeOption1();
// The same panel under another game's header (the Duels).
engine::Clip* makeOption1For(const OptionsHeader& header);

// The block of the two kinds of calculation, `area` wide and high, placed at
// its top-left corner: selectType with bt01, bt02, their tick boxes direct
// and indirect, and the pulse that says whether the choice is valid.
engine::Clip* makeSelectType(const QRectF& area);

// The visible card of the panel, in its own units (the frame around it is clear).
QRectF option1Card();

} // namespace assets
