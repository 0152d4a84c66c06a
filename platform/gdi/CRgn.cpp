/*
 * Stores a polygon and answers hit and bounds queries by building a PolygonScanner over its points
 * for each call; rectangles are stored as four-corner polygons.
 */
#include "platform/gdi/CRgn.h"

#include <algorithm>

#include "platform/gdi/Raster.h"

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 3) return FALSE;
    // GetPoints picks the storage by m_count alone, so this test must match its own: 8 points go
    // inline, 9 into the vector.
    if (count <= kInlinePoints) {
        std::copy(points, points + count, m_inline);
        m_more.clear();
    } else {
        m_more.assign(points, points + count);
    }
    m_count = count;
    // Modes other than WINDING are stored as ALTERNATE.
    m_fillMode = fillMode == WINDING ? WINDING : ALTERNATE;
    m_created = true;
    return TRUE;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    const POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return CreatePolygonRgn(corners, 4, ALTERNATE);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    if (!m_created) return FALSE;
    return gdi::PolygonScanner(GetPoints(), m_count, m_fillMode).Contains(x, y);
}

int CRgn::GetRgnBox(LPRECT rect) const {
    if (!m_created || !rect) return 0;
    *rect = gdi::PolygonScanner(GetPoints(), m_count, m_fillMode).Bounds();
    return 1;
}

BOOL CRgn::DeleteObject() {
    const BOOL was = m_created;
    m_more.clear();
    m_count = 0;
    m_created = false;
    return was;
}
