#include "engine/shared_frames.h"

#ifdef KALKORA_HAVE_XCB_SHM
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>
#endif

namespace engine {

#ifndef KALKORA_HAVE_XCB_SHM

std::unique_ptr<SharedFrames> SharedFrames::create() {
    return nullptr;
}

#else

namespace {

// A picture the server reads from shared memory.
struct Picture {
    xcb_connection_t* c = nullptr;
    xcb_shm_seg_t segment = 0;
    uchar* memory = nullptr;
    QImage image;
    quint32 lastShown = 0; // the number of the last request that read it
    bool shown = false;

    ~Picture() { release(); }
    void release() {
        if (segment) xcb_shm_detach(c, segment);
        if (memory) shmdt(memory);
        segment = 0;
        memory = nullptr;
        image = QImage();
        shown = false;
    }
    bool make(xcb_connection_t* connection, const QSize& size) {
        release();
        c = connection;
        const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
        const int id = shmget(IPC_PRIVATE, size_t(bytes), IPC_CREAT | 0600);
        if (id >= 0) {
            void* at = shmat(id, nullptr, 0);
            if (at != reinterpret_cast<void*>(-1)) {
                const xcb_shm_seg_t seg = xcb_generate_id(c);
                xcb_generic_error_t* error =
                    xcb_request_check(c, xcb_shm_attach_checked(c, seg, quint32(id), 0));
                if (!error) {
                    segment = seg;
                    memory = static_cast<uchar*>(at);
                } else {
                    std::free(error);
                    shmdt(at);
                }
            }
            // Freed once both sides let go of it.
            shmctl(id, IPC_RMID, nullptr);
        }
        if (memory)
            image = QImage(memory, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
        return !image.isNull();
    }
};

// Numbers are compared on a circle: they wrap after 2^32 requests.
bool reached(quint32 latest, quint32 wanted) {
    return qint32(latest - wanted) >= 0;
}

class XcbFrames final : public SharedFrames, public QAbstractNativeEventFilter {
  public:
    explicit XcbFrames(xcb_connection_t* c) : c_(c) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XcbFrames() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
        dropProbe();
        if (gc_) xcb_free_gc(c_, gc_);
        picture_.release();
        xcb_flush(c_);
    }

    // Every event carries the number of the last request the server had done.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" && message) {
            const auto* e = static_cast<const xcb_generic_event_t*>(message);
            if (e->response_type != 0 && (!seen_ || reached(e->full_sequence, latest_))) {
                latest_ = e->full_sequence;
                seen_ = true;
            }
        }
        return false;
    }

    qint64 frames() const override { return frames_; }
    qint64 waits() const override { return waits_; }

    bool show(quintptr window, const QSize& size, const QRegion& asked, const Paint& paint) override {
        if (size.isEmpty()) return true;
        if (!prepare(xcb_window_t(window))) return false;
        const QRect all(QPoint(0, 0), size);
        QRegion region = asked & all;
        Picture& p = picture_;
        if (p.image.size() != size) {
            dropProbe();
            if (!p.make(c_, size)) return false;
            region = all; // a new picture holds nothing yet
        }
        // The server may still be reading the picture for the last frame.
        const bool toldByEvents = !p.shown || (seen_ && reached(latest_, p.lastShown));
        if (!toldByEvents && !probeAnswered()) {
            std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
            ++waits_;
        }
        dropProbe();
        if (!region.isEmpty()) paint(p.image, region);
        for (const QRect& r : region)
            put(p, xcb_window_t(window), r);
        p.shown = true;
        // Frames that come without events between them (an animation) ask
        // at once for an answer that will have come by the next one.
        if (!toldByEvents) {
            probe_ = xcb_get_input_focus(c_);
            probing_ = true;
        }
        xcb_flush(c_);
        ++frames_;
        return true;
    }

  private:
    bool prepare(xcb_window_t window) {
        if (window == window_ && gc_) return true;
        if (gc_) xcb_free_gc(c_, gc_);
        // A window of another depth than the screen's cannot take the picture.
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
        const bool fits = g && g->depth == 24;
        std::free(g);
        gc_ = 0;
        window_ = 0;
        if (!fits) return false;
        gc_ = xcb_generate_id(c_);
        const quint32 noExposures = 0;
        xcb_create_gc(c_, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        window_ = window;
        dropProbe();
        picture_.release(); // drawn for another window
        return true;
    }

    // Whether the answer asked for after the last frame has come (it follows
    // the last frame's requests, which the server has then done).
    bool probeAnswered() {
        if (!probing_) return false;
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        const bool came = xcb_poll_for_reply(c_, probe_.sequence, &reply, &error) && (reply || error);
        std::free(reply);
        std::free(error);
        probing_ = !came;
        return came;
    }
    void dropProbe() {
        if (probing_) xcb_discard_reply(c_, probe_.sequence);
        probing_ = false;
    }

    void put(Picture& p, xcb_window_t window, const QRect& r) {
        const xcb_void_cookie_t cookie =
            xcb_shm_put_image(c_, window, gc_, quint16(p.image.width()), quint16(p.image.height()),
                              qint16(r.x()), qint16(r.y()), quint16(r.width()), quint16(r.height()),
                              qint16(r.x()), qint16(r.y()), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, p.segment, 0);
        p.lastShown = cookie.sequence;
    }

    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
    xcb_gcontext_t gc_ = 0;
    Picture picture_;
    xcb_get_input_focus_cookie_t probe_{};
    bool probing_ = false;
    quint32 latest_ = 0;
    bool seen_ = false;
    qint64 frames_ = 0;
    qint64 waits_ = 0;
};

// The screen's own visual: 24 bits of colour in 32-bit pixels, red high and
// blue low, least significant byte first, as a 32-bit RGB image lies in memory.
bool screenTakesRgb32(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    bool pixels32 = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24) pixels32 = f.data->bits_per_pixel == 32;
    if (!pixels32) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen || screen->root_depth != 24) return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000 &&
                       v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
    return false;
}

} // namespace

std::unique_ptr<SharedFrames> SharedFrames::create() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !screenTakesRgb32(c)) return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) return nullptr;
    // A server on another machine cannot see this one's memory: try a page.
    Picture probe;
    if (!probe.make(c, QSize(32, 32))) return nullptr;
    probe.release();
    return std::make_unique<XcbFrames>(c);
}

#endif

} // namespace engine
