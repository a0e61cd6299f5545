#pragma once

// Where every game's results window stands: in the middle of the screen, over
// a shade, with nothing of the finished game showing or taking a press.
#include <QList>
#include <QPointer>

class App;
namespace engine {
class Clip;
}

namespace results {

// The side on screen of a solo results panel: 0.8 H, narrowed on a screen too
// narrow for it.
double windowSide(const App& app);

// A shade over the whole screen inside `parent`, under what is added to it
// next, for a window that lives inside a board.
engine::Clip* shadeInside(App& app, engine::Clip* parent);

// Scales and places `panel` (drawn `units` wide around its origin) inside
// its parent so that it is `side` pixels wide with its centre on the screen's.
// Returns the panel's own scale.
double centreOnScreen(App& app, engine::Clip* panel, double units, double side);

// Fades the finished game out over `seconds`, then hides it: the shade alone
// would let it read through, and a hidden node takes no press.
void hideBehind(App& app, const QList<QPointer<engine::Clip>>& nodes, double seconds);

} // namespace results
