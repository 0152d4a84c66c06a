#pragma once
// The rows of a device-independent bitmap as SetDIBits and SetDIBitsToDevice take it.
#include <algorithm>

#include "platform/gdi/GdiTypes.h"

// Where one row of a DIB lies: rows are counted from the top of the picture; a bottom-up
// DIB stores its bottom row first. Only the scans startScan .. startScan + scanLines - 1
// are present in `bits`.
class DibRows {
public:
    DibRows(const BITMAPINFO* info, const void* bits, UINT startScan, UINT scanLines) {
        if (!info || !bits) return;
        const BITMAPINFOHEADER& h = info->bmiHeader;
        if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 ||
            h.biHeight == 0)
            return;
        m_width = h.biWidth;
        m_height = h.biHeight > 0 ? h.biHeight : -h.biHeight;
        m_bottomUp = h.biHeight > 0;
        m_bytes = h.biBitCount / 8;
        m_stride = DibStride(m_width, h.biBitCount);
        m_bits = static_cast<const BYTE*>(bits);
        m_start = (int)startScan;
        m_lines = (int)std::min<UINT>(scanLines, (UINT)m_height);
    }

    bool Valid() const { return m_bits != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const BYTE* Row(int top) const {
        if (top < 0 || top >= m_height) return nullptr;
        const int scan = m_bottomUp ? m_height - 1 - top : top;
        if (scan < m_start || scan >= m_start + m_lines) return nullptr;
        return m_bits + (size_t)(scan - m_start) * m_stride;
    }
    int Bytes() const { return m_bytes; }
    bool BottomUp() const { return m_bottomUp; }

private:
    const BYTE* m_bits = nullptr;
    int m_width = 0, m_height = 0, m_bytes = 3, m_stride = 0, m_start = 0, m_lines = 0;
    bool m_bottomUp = true;
};
