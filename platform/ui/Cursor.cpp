#include "platform/ui/Cursor.h"

#include <QApplication>
#include <QCursor>

#include "platform/ui/CWinApp.h"

namespace {

HCURSOR g_current = nullptr;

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
    return id >= 32512 && id <= 32649 ? reinterpret_cast<HCURSOR>(id) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    AfxEnsureApplication();
    const HCURSOR previous = g_current;
    if (g_current)
        QApplication::restoreOverrideCursor();
    g_current = cursor;
    if (cursor)
        QApplication::setOverrideCursor(QCursor(Shape(cursor)));
    return previous;
}

HCURSOR GetCursor() { return g_current ? g_current : LoadCursor(nullptr, IDC_ARROW); }

CWaitCursor::CWaitCursor() {
    AfxEnsureApplication();
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor() { QApplication::restoreOverrideCursor(); }
