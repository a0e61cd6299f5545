// Preloaded into the game, makes every fsync and fdatasync last 30 ms more,
// as on a slow disk (a device behind dm-delay, an SD card, a busy network
// share): a write to the page cache stays quick, a flush to the disk waits.
// Where the kernel has no device-mapper, this stands in for a delayed device.
//   LD_PRELOAD=libkalkora_slow_sync.so KALKORA_SLOW_SYNC_MS=30 program
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace {
void waitLikeADisk() {
    static const long ms = [] {
        const char* v = std::getenv("KALKORA_SLOW_SYNC_MS");
        return v ? std::atol(v) : 30L;
    }();
    if (ms > 0) ::usleep(useconds_t(ms * 1000));
}
template <class F> F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    waitLikeADisk();
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static auto next = real<int (*)(int)>("fdatasync");
    waitLikeADisk();
    return next(fd);
}
