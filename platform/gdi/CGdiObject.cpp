/*
 * Implements pens, brushes, the stock objects and the base-class calls that dispatch on an
 * object's kind. The stock set is built at the first request; GetStockObject hands out pointers
 * into it, and CreateStockObject copies the attributes of one into an object of the same kind. The
 * create calls set m_created and the delete calls clear it, which decides whether an object still
 * has a handle.
 */
#include "platform/gdi/CGdiObject.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"

namespace {

struct StockObjects {
    CBrush brushes[6];
    CPen pens[3];
    CFont systemFont;
    CFont guiFont;

    StockObjects() {
        const COLORREF greys[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                  RGB(0, 0, 0)};
        // The array order must follow the stock indices from WHITE_BRUSH on, since GetStockObject
        // uses the index directly as subscript.
        for (int i = 0; i < 5; ++i) brushes[i].CreateSolidBrush(greys[i]);
        brushes[NULL_BRUSH].CreateHollowBrush();
        pens[0].CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        pens[1].CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        pens[2].CreatePen(PS_NULL, 1, RGB(0, 0, 0));
        systemFont.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "System");
        guiFont.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
    }
};

StockObjects& Stock() {
    static StockObjects* stock = new StockObjects;  // never destroyed: contexts may outlive statics
    return *stock;
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
    StockObjects& s = Stock();
    // The caller gets the shared object itself, not a copy.
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return s.brushes[index].GetSafeHandle();
    // The pen indices follow on from the brushes, so the first one is subtracted: NULL_PEN (8) -
    // WHITE_PEN (6) gives pens[2].
    if (index >= WHITE_PEN && index <= NULL_PEN) return s.pens[index - WHITE_PEN].GetSafeHandle();
    if (index == SYSTEM_FONT) return s.systemFont.GetSafeHandle();
    if (index == DEFAULT_GUI_FONT) return s.guiFont.GetSafeHandle();
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) { return object ? object->DeleteObject() : FALSE; }

// Nothing here is virtual, so the kind picks the cast. Each derived class must declare its own
// DeleteObject; without one the call would come back here and recurse without end.
BOOL CGdiObject::DeleteObject() {
    switch (m_kind) {
    case kPen: return static_cast<CPen*>(this)->DeleteObject();
    case kBrush: return static_cast<CBrush*>(this)->DeleteObject();
    case kFont: return static_cast<CFont*>(this)->DeleteObject();
    case kBitmap: return static_cast<CBitmap*>(this)->DeleteObject();
    case kRegion: return static_cast<CRgn*>(this)->DeleteObject();
    }
    return FALSE;
}

BOOL CGdiObject::CreateStockObject(int index) {
    HGDIOBJ stock = GetStockObject(index);
    // The casts below rely on both objects being of the same kind.
    if (!stock || stock->m_kind != m_kind) return FALSE;
    switch (m_kind) {
    case kPen: {
        CPen* from = static_cast<CPen*>(stock);
        return static_cast<CPen*>(this)->CreatePen(from->m_style, from->m_width, from->m_color);
    }
    case kBrush: {
        CBrush* from = static_cast<CBrush*>(stock);
        CBrush* to = static_cast<CBrush*>(this);
        // A hollow brush has to be made as such, as CreateSolidBrush would turn it into a brush
        // that paints.
        return from->m_style == BS_NULL ? to->CreateHollowBrush() : to->CreateSolidBrush(from->m_color);
    }
    case kFont: return static_cast<CFont*>(this)->CreateFontIndirect(&static_cast<CFont*>(stock)->m_logFont);
    default: return FALSE;
    }
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    // Keeps only the line style and drops other bits, such as end caps and joins.
    m_style = style & PS_STYLE_MASK;
    // A width of 0 or less becomes 1, so a stored width is at least one pixel.
    m_width = width < 1 ? 1 : width;
    m_color = color;
    m_created = true;
    return TRUE;
}

int CPen::GetLogPen(LOGPEN* logPen) const {
    if (!m_created || !logPen) return 0;
    logPen->lopnStyle = m_style;
    // A LOGPEN carries the width in x; y is unused.
    logPen->lopnWidth = POINT{m_width, 0};
    logPen->lopnColor = m_color;
    return sizeof(LOGPEN);
}

BOOL CPen::DeleteObject() {
    const BOOL was = m_created;
    m_created = false;
    return was;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    m_style = BS_SOLID;
    m_color = color;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateHollowBrush() {
    m_style = BS_NULL;
    m_color = 0;
    m_created = true;
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const {
    if (!m_created || !logBrush) return 0;
    logBrush->lbStyle = m_style;
    logBrush->lbColor = m_color;
    logBrush->lbHatch = 0;
    return sizeof(LOGBRUSH);
}

BOOL CBrush::DeleteObject() {
    const BOOL was = m_created;
    m_created = false;
    return was;
}
