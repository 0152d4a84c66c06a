/*
 * Shows cursors through Qt's stack of override cursors, where the last one pushed is visible and a
 * restore removes the top. A handle is merely the cursor's number cast to a pointer, so nothing is
 * loaded or freed. SetCursor turns the number into a shape or a registered drawing, and
 * CWaitCursor pushes an entry of its own.
 */
#include "platform/ui/Cursor.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <map>

#include "platform/ui/CWinApp.h"

namespace {

HCURSOR g_current = nullptr;

struct CursorResource {
    int hotX, hotY;
    const char* const* rows;
};

// The static inside the function is built on first use, so cursors can be added even during static
// initialisation.
std::map<UINT, CursorResource>& CursorResources() {
    static std::map<UINT, CursorResource> cursors;
    return cursors;
}

QCursor ResourceCursor(const CursorResource& c) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // A short row ends at its terminator and leaves the rest transparent, but all 32 row pointers
    // have to be there.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32 && c.rows[y][x]; ++x) {
            if (c.rows[y][x] == 'X')
                image.setPixel(x, y, qRgb(0, 0, 0));
            else if (c.rows[y][x] == 'o')
                image.setPixel(x, y, qRgb(255, 255, 255));
        }
    return QCursor(QPixmap::fromImage(image), c.hotX, c.hotY);
}

Qt::CursorShape Shape(HCURSOR cursor) {
    switch (reinterpret_cast<uintptr_t>(cursor)) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32649: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

HCURSOR LoadCursor(void*, LPCTSTR name) {
    const uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // A number in this range without a shape of its own, such as 32600, is accepted and shown as
    // the arrow.
    if (id >= 32512 && id <= 32649)
        return reinterpret_cast<HCURSOR>(id);
    return CursorResources().count((UINT)id) ? reinterpret_cast<HCURSOR>(id) : nullptr;
}

void AddCursorResource(UINT id, int hotX, int hotY, const char* const* rows) {
    CursorResources()[id] = {hotX, hotY, rows};
}

HCURSOR SetCursor(HCURSOR cursor) {
    AfxEnsureApplication();
    const HCURSOR previous = g_current;
    // Removes the entry of the previous call first, so that repeated calls do not pile up on the
    // stack.
    if (g_current)
        QApplication::restoreOverrideCursor();
    g_current = cursor;
    // Null pushes nothing, so the widgets' own cursors show again.
    if (cursor) {
        auto resource = CursorResources().find((UINT) reinterpret_cast<uintptr_t>(cursor));
        QApplication::setOverrideCursor(resource != CursorResources().end() ? ResourceCursor(resource->second)
                                                                             : QCursor(Shape(cursor)));
    }
    return previous;
}

HCURSOR GetCursor() { return g_current ? g_current : LoadCursor(nullptr, IDC_ARROW); }

CWaitCursor::CWaitCursor() {
    AfxEnsureApplication();
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor() { QApplication::restoreOverrideCursor(); }
