#pragma once
// A memory context over a bitmap of a given size and colour, with pixel probes.
#include <algorithm>
#include <string>

#include "platform/gdi/CDC.h"

struct GdiTestSurface {
    CDC dc;
    CBitmap bitmap;

    GdiTestSurface(int width, int height, COLORREF fill = RGB(0, 0, 0)) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, fill);
        dc.SetBkColor(RGB(255, 255, 255));
    }

    // Pixels of row y from x0 to x1 - 1: '#' for `ink`, '.' for anything else.
    std::string Row(int y, int x0, int x1, COLORREF ink) const {
        std::string s;
        for (int x = x0; x < x1; ++x) s += dc.GetPixel(x, y) == ink ? '#' : '.';
        return s;
    }

    // The box of all pixels of colour `ink`; empty when there are none.
    CRect InkBox(COLORREF ink) const {
        int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
        const CSize size = bitmap.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                if (dc.GetPixel(x, y) == ink) {
                    l = std::min(l, x); t = std::min(t, y);
                    r = std::max(r, x + 1); b = std::max(b, y + 1);
                }
        return r < 0 ? CRect() : CRect(l, t, r, b);
    }

    int Count(COLORREF ink) const {
        int n = 0;
        const CSize size = bitmap.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) n += dc.GetPixel(x, y) == ink;
        return n;
    }
};
