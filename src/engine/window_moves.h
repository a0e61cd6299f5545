#pragma once

#include <QPointF>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace engine {

// Mouse moves read off the X server's own input events, before the toolkit
// turns each into an event of its own and routes it through the window and
// its widgets (a sixth of a frame's work during a drag at 60 Hz). A move is
// offered to `take` with the X window it happened in and its place there;
// when `take` accepts it, the toolkit never sees it. Only the plain moves of
// a mouse (a master pointer that moved along x and y and nothing else): a
// tablet's pressure, a touchpad's scrolling and the moves a touch screen
// makes up for its fingers go their usual way.
class WindowMoves {
  public:
    using Take = std::function<bool(quintptr window, const QPointF& at)>;
    // Null where the moves cannot be read that way (another window system,
    // no input extension, no connection).
    static std::unique_ptr<WindowMoves> install(Take take);
    virtual ~WindowMoves() = default;
    // How many moves `take` accepted.
    virtual qint64 taken() const = 0;
};

} // namespace engine
