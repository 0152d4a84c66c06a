/*
 * Cuts bitmaps into equally sized images and keeps them in one vector. Create must come first,
 * since Add fails while the width is zero and uses the size and flags stored there.
 */
#include "platform/ui/CImageList.h"

#include "platform/gdi/CBitmap.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_cx = cx;
    m_cy = cy;
    m_flags = flags;
    m_images.clear();
    return TRUE;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    if (!bitmap || !bitmap->GetImage() || bitmap->GetImage()->isNull() || m_cx <= 0)
        return -1;
    const QImage& source = *bitmap->GetImage();
    const int first = (int)m_images.size();
    const QRgb key = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    // With images 16 wide, a bitmap 50 wide gives three, at x 0, 16 and 32; the last two columns
    // are dropped.
    for (int x = 0; x + m_cx <= source.width(); x += m_cx) {
        QImage image = source.copy(x, 0, m_cx, std::min(m_cy, source.height())).convertToFormat(QImage::Format_ARGB32);
        // Alpha is left out of the comparison.
        if (m_flags & ILC_MASK)
            for (int y = 0; y < image.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int i = 0; i < image.width(); ++i)
                    if ((row[i] & 0xFFFFFF) == (key & 0xFFFFFF))
                        row[i] = 0;
            }
        m_images.push_back(image);
    }
    return m_images.size() > (size_t)first ? first : -1;
}

BOOL CImageList::DeleteImageList() {
    m_images.clear();
    return TRUE;
}
