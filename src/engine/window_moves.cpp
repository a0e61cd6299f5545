#include "engine/window_moves.h"

#ifdef KALKORA_HAVE_XCB
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstring>
#endif

namespace engine {

#ifndef KALKORA_HAVE_XCB

std::unique_ptr<WindowMoves> WindowMoves::install(Take) {
    return nullptr;
}

#else

namespace {

// An input extension (version 2) device event as the X library hands it over:
// the 32 bytes of a generic event, the full sequence number the library
// inserts after them, then the rest of the event as it came.
struct DeviceEvent {
    quint8 responseType;
    quint8 extension;
    quint16 sequence;
    quint32 length; // in 4 bytes, beyond the first 32
    quint16 eventType;
    quint16 deviceId;
    quint32 time;
    quint32 detail;
    quint32 root;
    quint32 event;
    quint32 child;
    quint32 fullSequence;
    qint32 rootX, rootY;   // 16.16 fixed point
    qint32 eventX, eventY; // in the event's window
    quint16 buttonsLength; // mask words that follow the fixed part
    quint16 valuatorsLength;
    quint16 sourceId;
    quint16 pad;
    quint32 flags;
    quint32 mods[4];
    quint8 group[4];
};
static_assert(sizeof(DeviceEvent) == 84);
constexpr quint16 kMotion = 6;
constexpr quint32 kPointerEmulated = 1u << 16;
constexpr quint32 kXAndY = 0x3;

class XcbMoves final : public WindowMoves, public QAbstractNativeEventFilter {
  public:
    XcbMoves(Take take, quint8 opcode) : take_(std::move(take)), opcode_(opcode) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XcbMoves() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    }
    qint64 taken() const override { return taken_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !message) return false;
        const auto* generic = static_cast<const xcb_generic_event_t*>(message);
        if ((generic->response_type & 0x7f) != XCB_GE_GENERIC) return false;
        DeviceEvent e;
        std::memcpy(&e, message, 12); // as far as the event type
        if (e.extension != opcode_ || e.eventType != kMotion) return false;
        // The whole event: its fixed part and its masks lie within its length.
        const quint64 size = 36 + quint64(e.length) * 4;
        if (size < sizeof e) return false;
        std::memcpy(&e, message, sizeof e);
        const quint64 masks = quint64(e.buttonsLength) + e.valuatorsLength;
        if (sizeof e + masks * 4 > size) return false;
        // A slave device's copy of the move (the master's comes too), a move
        // made up for a finger, a move that carried more than x and y.
        if (e.deviceId == e.sourceId || (e.flags & kPointerEmulated)) return false;
        const auto* words = reinterpret_cast<const quint8*>(message) + sizeof e + e.buttonsLength * 4;
        for (int i = 0; i < e.valuatorsLength; ++i) {
            quint32 w;
            std::memcpy(&w, words + i * 4, 4);
            if (w & ~(i == 0 ? kXAndY : 0u)) return false;
        }
        const QPointF at(e.eventX / 65536.0, e.eventY / 65536.0);
        if (!take_(e.event, at)) return false;
        ++taken_;
        return true;
    }

  private:
    Take take_;
    quint8 opcode_;
    qint64 taken_ = 0;
};

} // namespace

std::unique_ptr<WindowMoves> WindowMoves::install(Take take) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return nullptr;
    // Asked once at start-up: the extension's number in this connection.
    static const char kName[] = "XInputExtension";
    xcb_query_extension_reply_t* r =
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kName - 1, kName), nullptr);
    const bool present = r && r->present;
    const quint8 opcode = r ? r->major_opcode : 0;
    std::free(r);
    if (!present) return nullptr;
    return std::make_unique<XcbMoves>(std::move(take), opcode);
}

#endif

} // namespace engine
