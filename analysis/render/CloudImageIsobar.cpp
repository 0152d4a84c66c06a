// Isobars of the topography picture: level contours on the band table, single-level
// outlines, and the columns where the outline crosses two given rows.
#include <algorithm>

#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"

namespace {

const COLORREF kIsobar30Color = RGB(158, 7, 83);

// The per-pixel loops are also built for wider vector units; no fused operations, so the
// means are the same on either build.
#define ISOBAR_PIXEL_LOOP __attribute__((target_clones("avx2", "default"), optimize("O3")))

// mask[c] = 0 where the five-point mean around values[c] (as Mean5 takes it) reaches level,
// 1 elsewhere, for `count` pixels of one row.
ISOBAR_PIXEL_LOOP void MaskRow(const float* __restrict values, int width, BYTE* __restrict mask, int count,
                               int level) {
    for (int c = 0; c < count; ++c) {
        const float mean =
            (float)((values[c] + values[c + 1] + values[c - 1] + values[c - width] + values[c + width]) / 5.0);
        mask[c] = (BYTE)((int)mean < level);
    }
}

// outline[c] = 1 where mask[c] is inside (0) and one of its eight neighbours outside (1).
ISOBAR_PIXEL_LOOP void OutlineRow(const BYTE* __restrict mask, int width, BYTE* __restrict outline, int count) {
    for (int c = 0; c < count; ++c) {
        const BYTE* m = mask + c;
        const int around = m[-width - 1] | m[-width] | m[-width + 1] | m[-1] | m[1] | m[width - 1] | m[width] |
                           m[width + 1];
        outline[c] = (BYTE)((m[0] ^ 1) & around);
    }
}

}  // namespace

float CCloudImage::Mean5(int i) const {
    return (float)((m_values[i] + m_values[i + 1] + m_values[i - 1] + m_values[i - m_width] +
                    m_values[i + m_width]) / 5.0);
}

void CCloudImage::PaintPixel(int i, COLORREF color) {
    BYTE* p = m_pixels + (size_t)(i / m_width) * m_stride + 3 * (i % m_width);
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
}

void CCloudImage::BuildBandTable(int levelCount) {
    if (!m_levelBands || !m_isobarLevels || levelCount <= 0) return;
    // Levels beyond -100 .. 499 mmHg reach past the table: their entries are clamped.
    auto entry = [](int level) { return std::clamp(level + kBandTableOffset, 0, kBandTableSize); };
    const int* L = m_isobarLevels;
    std::fill(m_levelBands, m_levelBands + entry(L[0]), 0);
    std::fill(m_levelBands + entry(L[levelCount - 1]), m_levelBands + kBandTableSize, levelCount);
    for (int k = 0; k + 1 < levelCount; ++k)
        for (int e = entry(L[k]); e < entry(L[k + 1]); ++e) m_levelBands[e] = k + 1;
}

void CCloudImage::MaskAtOrAbove(int level) {
    m_outsideMask.assign((size_t)m_width * m_rows, 1);
    for (int r = 1; r <= m_rows - 2; ++r) {
        // The last column only where its right neighbour (the next row's first pixel) is
        // not in the last row.
        const int lastColumn = r <= m_rows - 3 ? m_width - 1 : m_width - 2;
        const size_t i = (size_t)r * m_width;
        MaskRow(m_values + i, m_width, &m_outsideMask[i], lastColumn + 1, level);
    }
}

// The outline flags of the interior columns of row r into m_outlineRow.
const BYTE* CCloudImage::OutlineOfRow(int r) {
    m_outlineRow.resize(m_width);
    OutlineRow(&m_outsideMask[(size_t)r * m_width + 1], m_width, m_outlineRow.data() + 1, m_width - 2);
    return m_outlineRow.data();
}

void CCloudImage::RecordCrossing(int row, int column, int rowA, int rowB) {
    if (row == m_rows - rowA + m_imageTop && m_crossingCountA < m_width) m_crossingsA[m_crossingCountA++] = column;
    if (row == m_rows - rowB + m_imageTop && m_crossingCountB < m_width) m_crossingsB[m_crossingCountB++] = column;
}

void CCloudImage::DrawIsobar30(int levelCount, int drawLevels, int rowA, int rowB) {
    if (m_width < 3 || m_rows < 3) return;
    const bool levels = drawLevels && m_levelBands && m_isobarLevels && levelCount > 0;
    if (levels) {
        m_bandLabels.assign((size_t)m_width * m_rows, 0);
        BuildBandTable(levelCount);
    }
    const bool analysed = g_analysed;
    if (analysed) {
        MaskAtOrAbove(30);
        std::fill(m_crossingsA, m_crossingsA + m_width, 0);
        std::fill(m_crossingsB, m_crossingsB + m_width, 0);
        m_crossingCountA = m_crossingCountB = 0;
    }
    if (levels) {
        for (int r = 1; r <= m_rows - 2; ++r)
            for (int c = 1; c <= m_width - 2; ++c) {
                const int i = r * m_width + c;
                // Pressures beyond the table take its first or last band.
                const int entry = std::clamp((int)(Mean5(i) + 100.0), 0, kBandTableSize - 1);
                m_bandLabels[i] = m_levelBands[entry];
            }
    }
    if (!levels && !analysed) return;
    for (int r = 1; r <= m_rows - 2; ++r) {
        // Crossings are kept for two rows only.
        const bool crossingRow = analysed && (r == m_rows - rowA + m_imageTop || r == m_rows - rowB + m_imageTop);
        if (!levels && !crossingRow) continue;
        const BYTE* outline = crossingRow ? OutlineOfRow(r) : nullptr;
        for (int c = 1; c <= m_width - 2; ++c) {
            const int i = r * m_width + c;
            const int label = levels ? m_bandLabels[i] : 0;
            if (levels && label > 0 &&
                (label > m_bandLabels[i - m_width] || label > m_bandLabels[i - 1] || label > m_bandLabels[i + 1] ||
                 label > m_bandLabels[i + m_width]))
                PaintPixel(i, m_isobarColor);
            if (outline && outline[c]) RecordCrossing(r, c, rowA, rowB);
        }
    }
}

void CCloudImage::DrawIsobar(CDC* dc, int level) {
    if (m_width < 3 || m_rows < 3) return;
    m_outsideMask.assign((size_t)m_width * m_rows, 1);
    for (int r = 1; r <= m_rows - 2; ++r) {
        const size_t i = (size_t)r * m_width + 1;
        MaskRow(m_values + i, m_width, &m_outsideMask[i], m_width - 2, level);
    }
    const COLORREF color = level == 30 ? kIsobar30Color : m_isobarColor;
    for (int r = 1; r <= m_rows - 2; ++r) {
        const BYTE* outline = OutlineOfRow(r);
        for (int c = 1; c <= m_width - 2; ++c)
            if (outline[c]) PaintPixel(r * m_width + c, color);
    }
    if (dc) BlitPicture(dc);
}

void CCloudImage::FindIsobarCrossings(int level, int rowA, int rowB) {
    if (m_width < 3 || m_rows < 3) return;
    MaskAtOrAbove(level);
    std::fill(m_crossingsA, m_crossingsA + m_width, 0);
    std::fill(m_crossingsB, m_crossingsB + m_width, 0);
    m_crossingCountA = m_crossingCountB = 0;
    for (int r = 1; r <= m_rows - 2; ++r) {
        if (r != m_rows - rowA + m_imageTop && r != m_rows - rowB + m_imageTop) continue;  // crossings of two rows
        const BYTE* outline = OutlineOfRow(r);
        for (int c = 1; c <= m_width - 2; ++c)
            if (outline[c]) RecordCrossing(r, c, rowA, rowB);
    }
}
