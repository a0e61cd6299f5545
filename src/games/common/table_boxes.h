#pragma once

#include "ui/palette.h"

#include <QColor>
#include <QPointF>

namespace engine {
class Clip;
}

namespace assets {

// The table boxes coche2 to coche13 and the buttons btAll, btNo, btAlea, drawn
// for a screen height of 768. Options panels scale with the screen, so a box
// is drawn 64 units tall to stay above 56 px once the panel is fitted.
inline constexpr double kTableBoxesWidth = 610;
inline constexpr double kTableBoxesHeight = 224;

// How a box shows its table chosen or not, in the box's own units. The box's
// fond takes the table's colour when chosen, the idle colour otherwise; the
// number stays dark on the bright colours and light on the idle one.
struct TableBoxLook {
    double cocheAlpha;
    double cocheX;
    double valX;
    QColor valTint;
};
inline const TableBoxLook kTableBoxSelected{1.0, -16.0, -8.0, palette::night};
inline const TableBoxLook kTableBoxUnselected{0.0, -29.0, -21.7, palette::primary};

// Adds the fifteen pieces straight into an options panel, the top-left corner
// of their block at `topLeft` in the panel's units, every box unselected.
void addTableBoxes(engine::Clip* panel, const QPointF& topLeft = {});

} // namespace assets
