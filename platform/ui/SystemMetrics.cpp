/*
 * Answers the Windows calls for screen sizes, work area and pointer position from Qt, or from the
 * script's work area when that is fixed.
 */
#include "platform/ui/SystemMetrics.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScriptState.h"

namespace {

// A fixed work area also sets the screen, which then starts at 0,0: (10,20)-(800,600) gives a
// screen of 800 by 600.
CRect Screen() {
    AfxEnsureApplication();
    if (UiScriptState* s = SharedScriptState(); s && s->fixedWorkArea)
        return CRect(0, 0, s->workArea.right, s->workArea.bottom);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    // CRect ends one past the last pixel while QRect::right() is the last pixel itself, so the end
    // is computed from the width: 1280, not 1279.
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

CRect WorkArea() {
    AfxEnsureApplication();
    if (UiScriptState* s = SharedScriptState(); s && s->fixedWorkArea)
        return s->workArea;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return Screen();
    const QRect r = screen->availableGeometry();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

} // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return Screen().Width();
    case SM_CYSCREEN: return Screen().Height();
    case SM_CXFULLSCREEN: return WorkArea().Width();
    // The caption's 22 pixels, as SM_CYCAPTION reports them, come off: 1040 gives 1018.
    case SM_CYFULLSCREEN: return WorkArea().Height() - 22;
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 22;
    case SM_CYMENU: return 19;
    case SM_CXICON: return 32;
    case SM_CYICON: return 32;
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
    // Any other action fails and leaves the value untouched.
    if (action != SPI_GETWORKAREA || !value)
        return FALSE;
    *static_cast<RECT*>(value) = WorkArea();
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    const QPoint p = QCursor::pos();
    point->x = p.x();
    point->y = p.y();
    return TRUE;
}
