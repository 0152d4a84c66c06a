/*
 * Draws images straight onto X11 windows, through memory shared with the server where it can.
 * TheDisplay checks the connection once and keeps the answer. Allocate makes images whose pixels
 * lie in a shared segment and lists that segment in g_segments; Put and Holds find it again by
 * pixel address, and Release drops it when the last copy of the image goes. Where sharing fails,
 * Allocate returns an ordinary image and Put sends the pixels through the connection.
 */
#include "platform/ui/ScreenPictures.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

struct XDisplay {
    // May be set even when the display turned out unsuitable; puts is what tells whether drawing
    // works.
    xcb_connection_t* connection = nullptr;
    xcb_gcontext_t gc = 0;
    uint8_t depth = 0;
    bool puts = false;
};

struct Segment {
    const uchar* data = nullptr;
    size_t bytes = 0;
    xcb_shm_seg_t id = 0;
};

std::mutex g_segmentsLock;
std::vector<const Segment*> g_segments;
// Cleared by the first allocation the display refuses, so that later ones do not try again.
std::atomic<bool> g_shares{false};

// True only if the server's pixels are laid out in memory as QImage::Format_RGB32 has them on a
// little-endian machine: blue, green, red and a spare byte. Rows of whole 32-bit pixels then need
// no padding, which the drawing code counts on.
bool RgbTrueColour(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    if (screen->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool bits32 = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24)
            bits32 = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    if (!bits32)
        return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000 &&
                       v.data->green_mask == 0x00ff00 && v.data->blue_mask == 0x0000ff;
    return false;
}

const XDisplay& TheDisplay()
{
    // Runs once, and its answer stays for the life of the process, so the first call must come
    // after the application object exists.
    static const XDisplay display = [] {
        XDisplay d;
        if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
            return d;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        d.connection = x11 ? x11->connection() : nullptr;
        if (!d.connection)
            return d;
        const xcb_setup_t* setup = xcb_get_setup(d.connection);
        xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        if (!screen || !RgbTrueColour(setup, screen))
            return d;
        d.depth = screen->root_depth;
        d.gc = xcb_generate_id(d.connection);
        const uint32_t noExposures = 0;
        // Made on the root window, so it serves windows of the root's depth.
        xcb_create_gc(d.connection, d.gc, screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        d.puts = true;
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(d.connection, &xcb_shm_id);
        g_shares = shm && shm->present;
        return d;
    }();
    return display;
}

// The caller must hold g_segmentsLock. An address anywhere inside a segment matches, not just its
// start.
const Segment* SegmentOf(const uchar* data)
{
    for (const Segment* s : g_segments)
        if (data >= s->data && data < s->data + s->bytes)
            return s;
    return nullptr;
}

// Called by QImage when the last copy sharing the pixels goes. The segment leaves the list first,
// so that no lookup can find it while it is being taken down.
void Release(void* info)
{
    auto* segment = static_cast<Segment*>(info);
    {
        std::lock_guard<std::mutex> lock(g_segmentsLock);
        g_segments.erase(std::remove(g_segments.begin(), g_segments.end(), segment), g_segments.end());
    }
    // After the application has gone its connection has too, and the server forgot the segment.
    if (QCoreApplication::instance()) {
        xcb_shm_detach(TheDisplay().connection, segment->id);
        xcb_flush(TheDisplay().connection);
    }
    shmdt(segment->data);
    delete segment;
}

} // namespace

namespace ScreenPictures {

bool Available()
{
    return TheDisplay().puts;
}

bool Shares()
{
    // Called for its effect: it sets g_shares the first time.
    TheDisplay();
    return g_shares;
}

QImage Allocate(QSize size, QImage::Format format)
{
    const XDisplay& d = TheDisplay();
    // X11 drawing positions are signed 16-bit numbers, hence the limit of 0x7fff a side.
    if (!Shares() || format != QImage::Format_RGB32 || size.isEmpty() || size.width() > 0x7fff ||
        size.height() > 0x7fff)
        return QImage(size, format);
    const qsizetype stride = (qsizetype)size.width() * 4;
    const size_t bytes = (size_t)stride * (size_t)size.height();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* data = id < 0 ? (void*)-1 : shmat(id, nullptr, 0);
    if (data == (void*)-1) {
        if (id >= 0)
            shmctl(id, IPC_RMID, nullptr);
        g_shares = false;
        return QImage(size, format);
    }
    const xcb_shm_seg_t seg = xcb_generate_id(d.connection);
    // Waits for the server's answer, since the segment may be marked for removal only after the
    // server has attached. The final 1 gives the server read-only access.
    xcb_generic_error_t* error = xcb_request_check(d.connection, xcb_shm_attach_checked(d.connection, seg, id, 1));
    // The segment goes once both sides have let it go.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(data);
        g_shares = false;
        return QImage(size, format);
    }
    auto* segment = new Segment{static_cast<const uchar*>(data), bytes, seg};
    {
        std::lock_guard<std::mutex> lock(g_segmentsLock);
        g_segments.push_back(segment);
    }
    // Writing to this image while a copy shares its pixels makes Qt move it to ordinary memory,
    // and Holds is false from then on.
    return QImage(static_cast<uchar*>(data), size.width(), size.height(), stride, format, Release, segment);
}

bool Holds(const QImage& image)
{
    if (image.isNull())
        return false;
    std::lock_guard<std::mutex> lock(g_segmentsLock);
    return SegmentOf(image.constBits()) != nullptr;
}

// The rectangle has the same coordinates in image and window. False means that nothing can be
// drawn this way; an empty rectangle counts as drawn.
bool Put(QWidget* window, const QImage& image, const QRect& rect)
{
    const XDisplay& d = TheDisplay();
    const QRect r = rect & image.rect();
    if (!d.puts || !window)
        return false;
    if (r.isEmpty())
        return true;
    const xcb_window_t target = (xcb_window_t)window->winId();
    bool shared = false;
    if (image.format() == QImage::Format_RGB32) {
        std::lock_guard<std::mutex> lock(g_segmentsLock);
        if (const Segment* s = SegmentOf(image.constBits())) {
            xcb_shm_put_image(d.connection, target, d.gc, (uint16_t)image.width(), (uint16_t)image.height(),
                              (uint16_t)r.x(), (uint16_t)r.y(), (uint16_t)r.width(), (uint16_t)r.height(),
                              (int16_t)r.x(), (int16_t)r.y(), d.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, s->id,
                              (uint32_t)(image.constBits() - s->data));
            shared = true;
        }
    }
    if (!shared) {
        // Another format is converted for the rectangle alone, so its pixels then start at 0, 0.
        const QImage rows = image.format() == QImage::Format_RGB32
                                ? image
                                : image.copy(r).convertToFormat(QImage::Format_RGB32);
        const QPoint from = image.format() == QImage::Format_RGB32 ? r.topLeft() : QPoint(0, 0);
        // Rows packed, in requests the server takes.
        const size_t rowBytes = (size_t)r.width() * 4;
        // The server's limit is in units of 4 bytes, and 64 bytes are kept for the request's
        // header. At 1920 pixels a row is 7680 bytes, so 34 rows fit in 256 KB and 1080 rows take
        // 32 requests.
        const size_t most =
            std::min<size_t>((size_t)xcb_get_maximum_request_length(d.connection) * 4 - 64, 256 * 1024);
        const int step = std::max(1, (int)(most / rowBytes));
        std::vector<uint8_t> packed(rowBytes * (size_t)std::min(step, r.height()));
        for (int j0 = 0; j0 < r.height(); j0 += step) {
            const int n = std::min(step, r.height() - j0);
            for (int j = 0; j < n; ++j)
                std::copy_n(rows.constScanLine(from.y() + j0 + j) + (size_t)from.x() * 4, rowBytes,
                            packed.data() + rowBytes * j);
            xcb_put_image(d.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, target, d.gc, (uint16_t)r.width(), (uint16_t)n,
                          (int16_t)r.x(), (int16_t)(r.y() + j0), 0, d.depth, (uint32_t)(rowBytes * n), packed.data());
        }
    }
    xcb_flush(d.connection);
    return true;
}

} // namespace ScreenPictures
