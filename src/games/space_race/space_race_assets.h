#pragma once

#include <QPointF>

#include <array>

namespace engine {
class Clip;
}

// The pieces of the Space race, drawn by our own code. Each is centred on its
// origin and registered by name with the asset factory.
namespace space_race::art {

// The options panel, drawn for a screen of 1020 x 768 like the other options.
inline constexpr double kOptionDuo3Width = 1020, kOptionDuo3Height = 768;
// The race board's frame that is fitted to the screen; its starfield reaches
// well beyond it so that any screen shape is filled.
inline constexpr double kCourseWidth = 1024, kCourseHeight = 768;
// An answer pad and a calculation zone, their long side along the player's edge.
inline constexpr double kSpaceRepWidth = 768, kSpaceRepHeight = 132;
inline constexpr double kZoneSpaceWidth = 768, kZoneSpaceHeight = 96;
inline constexpr double kWaitSize = 300;
inline constexpr int kWaitSegments = 18;
inline constexpr double kPanelWidth = 768, kPanelHeight = 440;
inline constexpr int kLooksCount = 14; // the ship's looks, one frame each

// The ship's start and the 20 step marks, in a track's own units (the track
// is turned to face its player; heading 0 points away from him).
std::array<QPointF, 21> stepPositions();

engine::Clip* makeOptionDuo3();
engine::Clip* makeCourse();
engine::Clip* makeShip();
engine::Clip* makeSpaceRep(int player);
engine::Clip* makeZoneSpace();
// Fits the zone's backdrop to a calculation `textWidth` wide.
void sizeZoneBackdrop(engine::Clip* zone, double textWidth);
engine::Clip* makeSpaceWait();
engine::Clip* makeSpaceWin();
engine::Clip* makeSpaceLoose();

} // namespace space_race::art
