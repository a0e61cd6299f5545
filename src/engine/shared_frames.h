#pragma once

#include <QImage>
#include <QRegion>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace engine {

// Frames shown on an X window through a picture shared with the X server (its
// shared-memory extension). Before painting where the last frame was, the
// painter must know the server has read that frame: the toolkit's own window
// picture asks it each time, a round trip before nearly every frame of a drag
// (the game's thread waits, the server and the toolkit's reader wake). Here it
// is known without asking from the numbers the server stamps on its events
// (the pointer's move that brings a drag's next frame tells it), and for
// frames that come with no event between them (an animation) from an answer
// asked for right after the last frame, come long before the next one. The
// wait is left only where neither has come.
class SharedFrames {
  public:
    // Null where frames cannot be shown that way (another window system, no
    // shared memory with the server, a server on another machine).
    static std::unique_ptr<SharedFrames> create();
    virtual ~SharedFrames() = default;

    using Paint = std::function<void(QImage& picture, const QRegion& region)>;
    // Paints `region` of the window (`size` device pixels) into the picture
    // with `paint` (which may be asked for more: the whole window, when the
    // picture is new) and shows it. False if it could not be shown (a window
    // of another depth than the screen's, memory the server would not share).
    virtual bool show(quintptr window, const QSize& size, const QRegion& region, const Paint& paint) = 0;

    virtual qint64 frames() const = 0;
    // Frames that had to wait for the server first.
    virtual qint64 waits() const = 0;
};

} // namespace engine
