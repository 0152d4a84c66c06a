#pragma once
// A list of equally sized images cut from bitmaps, with a mask colour for transparency.
#include <QImage>
#include <vector>

#include "platform/ui/WinDefs.h"

class CBitmap;

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

class CImageList {
public:
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // The bitmap's width in images of the list's width; the mask colour becomes transparent.
    // The index of the first image added, -1 on failure.
    int Add(CBitmap* bitmap, COLORREF mask);
    int GetImageCount() const { return (int)m_images.size(); }
    BOOL DeleteImageList();
    const QImage& Image(int index) const { return m_images.at((size_t)index); }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

private:
    int m_cx = 0;
    int m_cy = 0;
    UINT m_flags = 0;
    std::vector<QImage> m_images;
};
