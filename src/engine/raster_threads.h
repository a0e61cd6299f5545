#pragma once

#include <QtGlobal>

namespace engine {

// Qt's raster engine hands every fill taller than about 96 spans to the global
// thread pool and waits for it. A frame of the stage is hundreds of such fills
// of a few thousand pixels each: waking the pool costs more than the fill, so
// that on two cores a frame took three times as long as on the calling thread.
// While a RasterOnCallingThread lives, the painting thread is taken for one of
// the pool's own, so Qt fills on it. Everywhere else the pool answers as usual.
class RasterOnCallingThread {
  public:
    RasterOnCallingThread();
    ~RasterOnCallingThread();
    RasterOnCallingThread(const RasterOnCallingThread&) = delete;
    RasterOnCallingThread& operator=(const RasterOnCallingThread&) = delete;

    // Whether the calling thread paints on its own now.
    static bool active();
    // How many times the raster engine asked while one was active (to check
    // that Qt really reaches the override).
    static quint64 askedCount();
};

} // namespace engine
