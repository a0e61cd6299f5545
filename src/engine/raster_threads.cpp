#include "engine/raster_threads.h"

#include <QThreadPool>

#include <dlfcn.h>

namespace engine {

namespace {
thread_local int t_depth = 0;
quint64 g_asked = 0;
} // namespace

RasterOnCallingThread::RasterOnCallingThread() {
    ++t_depth;
}
RasterOnCallingThread::~RasterOnCallingThread() {
    --t_depth;
}
bool RasterOnCallingThread::active() {
    return t_depth > 0;
}

quint64 RasterOnCallingThread::askedCount() {
    return g_asked;
}

} // namespace engine

// The pool's own answer, overridden for the painting thread only: the raster
// engine's "run it here" test. Every other caller gets Qt's implementation.
bool QThreadPool::contains(const QThread* thread) const {
    using Fn = bool (*)(const QThreadPool*, const QThread*);
    static const Fn qt = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "_ZNK11QThreadPool8containsEPK7QThread"));
    if (engine::t_depth > 0) {
        ++engine::g_asked;
        return true;
    }
    return qt ? qt(this, thread) : false;
}
