/*
 * Keeps the recent samples in a ring: sample s lives in column s % m_width of two parallel
 * buffers, m_values for pressures and m_pixels for their colours. Draw first has Interpolate fill
 * the columns of new samples, then UploadPixels copies the changed columns to the strip bitmap and
 * BlitColumns unrolls the ring so that time runs left to right. Ticks, marks and profiles repeat
 * that sample-to-x mapping, so a change to it must reach them too. The strip's surface, sample
 * count and redraw flag are globals, shared by all objects of this class.
 */
#include "analysis/render/ScrollCloudImage.h"

#include <algorithm>

#include "analysis/render/StudyViewRender.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/markstruct.h"

CScrollCloudImage::CScrollCloudImage(int left, int top, int right, int bottom, int channelCount, int viewKind,
                                     const std::vector<std::vector<int>>* channels, int* upper, int* lower,
                                     int paletteLength, int screenWidth, int screenHeight, const int* channelShown)
    : m_channelCount(std::clamp(channelCount, 0, (int)kCloudSensorRowCount - 1)),
      m_viewKind(viewKind),
      m_channels(channels),
      m_lower(lower),
      m_upper(upper),
      m_paletteLength(paletteLength),
      m_screenWidth(screenWidth),
      m_screenHeight(screenHeight),
      m_rect(left, top, right, bottom),
      m_redPen(PS_SOLID, 1, RGB(255, 0, 0)),
      m_bluePen(PS_SOLID, 1, RGB(0, 0, 255)),
      m_channelShown(channelShown) {
    m_width = std::max(right, 1);
    const int n = std::max(m_channelCount, 1);
    // Rows from the first sensor to the last, both included: sensors at rows 0 and 400 give 401.
    // The minimum of 1 keeps the buffers non-empty.
    m_imageRows = std::max((int)(g_viewSensorRows[n - 1] - g_viewSensorRows[0] + 1.0), 1);
    m_labelBand = screenHeight * 10 / 768 + 5;
    m_totalHeight = m_labelBand + m_imageRows;
    // DIB rows are padded to a multiple of four bytes: a width of 1001 needs 3003 bytes and gets
    // 3004.
    m_stride = (m_width * 3 + 3) / 4 * 4;
    FillPaneBitmapInfo(m_bmi, m_width, m_imageRows, m_stride);
    m_values.assign((size_t)m_width * m_imageRows, 0.0f);
    m_pixels.assign((size_t)m_stride * m_imageRows, 0xFF);
    m_axisRect = CRect(0, m_totalHeight, m_width, bottom);
    m_pointsA.resize(m_width);
    m_pointsB.resize(m_width);
    m_lowerBand = CRect(left, m_totalHeight - m_profileBand, right, m_totalHeight);
    m_upperBand = CRect(left, m_labelBand, right, m_labelBand + m_profileBand);
}

// Reads the range through the pointers at each call, so a changed limit affects new columns at
// once; columns already coloured keep their old colour until FillPixels runs.
COLORREF CScrollCloudImage::GetColor(float value) const {
    return StudyViewColor(value, *m_upper, *m_lower, m_paletteLength);
}

void CScrollCloudImage::PublishNewest(int n) {
    if (n < 1)
        return;
    const std::vector<std::vector<int>>& ch = *m_channels;
    if ((int)g_latestChannelValues.size() < m_channelCount)
        g_latestChannelValues.resize(m_channelCount, 0);
    for (int c = 0; c < m_channelCount; ++c)
        g_latestChannelValues[c] = PaneSample(ch, c, n - 1);
    if (g_testType != "肛直肠测压")
        return;
    // k counts profile records, not picture rows. Both ends of a sensor pair are included, so an
    // inner sensor's row is recorded twice: sensors at rows 0, 10 and 20 give 22 records.
    int k = 0;
    for (int c = 0; c + 1 < m_channelCount; ++c) {
        const float a = (float)PaneSample(ch, c, n - 1);
        const float b = (float)PaneSample(ch, c + 1, n - 1);
        const float r0 = g_viewSensorRows[c];
        const float r1 = g_viewSensorRows[c + 1];
        for (int y = (int)r0; y <= r1 && k < kAnorectalProfileRecords; ++y, ++k)
            g_anorectalProfile[k][0] = r1 != r0 ? a + (y - r0) * (b - a) / (r1 - r0) : a;
    }
    // Index of the last record written, or -1 when there are fewer than two channels.
    g_anorectalProfileLast = k - 1;
}

void CScrollCloudImage::InterpolateSamples(int first, int end, int newest) {
    m_shownRows.clear();
    m_shownChannels.clear();
    for (int c = 0; c < m_channelCount; ++c) {
        if (!ChannelUsed(c))
            continue;
        m_shownChannels.push_back(c);
        m_shownRows.push_back((int)g_viewSensorRows[c]);
    }
    // A segment needs two shown channels; with fewer, neither the buffers nor the dirty range
    // change.
    const int m = (int)m_shownChannels.size();
    if (m < 2)
        return;
    if ((int)g_latestRowColors.size() < m_imageRows)
        g_latestRowColors.resize(m_imageRows, RGB(255, 255, 255));
    const std::vector<std::vector<int>>& ch = *m_channels;
    // Row 0 of the image is the first shown channel, so hiding leading channels moves the picture
    // up.
    const int base = m_shownRows[0];
    first = std::max(first, 0);
    if (first < end) {
        // An empty range is replaced, otherwise the union is kept, since several calls can come
        // before one upload.
        if (m_dirtyFirst >= m_dirtyEnd) {
            m_dirtyFirst = first;
            m_dirtyEnd = end;
        } else {
            m_dirtyFirst = std::min(m_dirtyFirst, first);
            m_dirtyEnd = std::max(m_dirtyEnd, end);
        }
        // A range as long as the ring touches every column, and the partial upload handles at most
        // one wrap.
        if (m_dirtyEnd - m_dirtyFirst >= m_width)
            m_uploadAll = true;
    }
    for (int s = first; s < end; ++s) {
        const int column = s % m_width;
        for (int i = 0; i + 1 < m; ++i) {
            const int a = PaneSample(ch, m_shownChannels[i], s);
            const int b = PaneSample(ch, m_shownChannels[i + 1], s);
            const int y0 = m_shownRows[i];
            const int y1 = m_shownRows[i + 1];
            for (int y = y0; y <= y1; ++y) {
                const int row = y - base;
                // Truncated rows can exceed the image by one: sensors at 0.9 and 10.0 give 10
                // image rows, yet y = 10 maps to row 10.
                if (row < 0 || row >= m_imageRows)
                    continue;
                // Linear between the two sensors: a = 10, b = 30 over rows 0 to 4 gives 15 at row
                // 1. Equal rows take a, which avoids dividing by zero.
                const float value = y1 != y0 ? a + (float)((y - y0) * (b - a)) / (float)(y1 - y0) : (float)a;
                m_values[(size_t)row * m_width + column] = value;
                const COLORREF color = GetColor(value);
                PutDibPixel(&m_pixels[(size_t)row * m_stride + column * 3], color);
                if (s == newest - 1)
                    g_latestRowColors[row] = color;
            }
        }
    }
}

void CScrollCloudImage::Interpolate(int n) {
    if (g_stripFullRedraw) {
        InterpolateRange(n);
        g_stripFullRedraw = 0;
        return;
    }
    PublishNewest(n);
    // More new samples than the image holds: only the newest window can be seen.
    const int first = std::max(g_stripSampleCount, n - m_width);
    InterpolateSamples(first, n, n);
    // The next call starts at the first sample not yet in the image: with 500 stored and n = 520,
    // samples 500 to 519 were filled.
    g_stripSampleCount = n;
}

void CScrollCloudImage::InterpolateRange(int n) {
    PublishNewest(n);
    InterpolateSamples(n > m_width ? n - m_width : 0, n, n);
}

// Works from m_values alone, without reading the channels again. Before the ring has wrapped, only
// columns 0 to n - 1 hold samples, so the others are left as they are.
void CScrollCloudImage::FillPixels(int n) {
    m_uploadAll = true;
    const int columns = n > m_width ? m_width : std::clamp(n, 0, m_width);
    for (int row = 0; row < m_imageRows; ++row)
        for (int x = 0; x < columns; ++x) {
            const COLORREF color = GetColor(m_values[(size_t)row * m_width + x]);
            PutDibPixel(&m_pixels[(size_t)row * m_stride + x * 3], color);
        }
}

void CScrollCloudImage::UploadPixels() {
    const int R = m_imageRows;
    if (m_uploadAll) {
        SetDIBits(g_stripMemDC->GetSafeHdc(), *g_stripBitmap, 0, R, m_pixels.data(), &m_bmi, DIB_RGB_COLORS);
    } else if (m_dirtyFirst < m_dirtyEnd) {
        // A range crossing the ring's end is copied in two pieces: width 1000 and samples 1990 to
        // 2009 give 10 columns at 990, then 10 at 0.
        const int c0 = m_dirtyFirst % m_width;
        const int count = m_dirtyEnd - m_dirtyFirst;
        const int piece = std::min(count, m_width - c0);
        SetDIBitsToDevice(g_stripMemDC->GetSafeHdc(), c0, 0, piece, R, c0, 0, 0, R, m_pixels.data(), &m_bmi,
                          DIB_RGB_COLORS);
        if (count > piece)
            SetDIBitsToDevice(g_stripMemDC->GetSafeHdc(), 0, 0, count - piece, R, 0, 0, 0, R, m_pixels.data(), &m_bmi,
                              DIB_RGB_COLORS);
    }
    m_uploadAll = false;
    m_dirtyFirst = m_dirtyEnd = 0;
}

void CScrollCloudImage::BlitColumns(CDC* dc, int n, int sourceY, int destY, int height) {
    const int W = m_width;
    if (n > W) {
        // Column n % W holds the oldest visible sample and goes to x = 0. With W = 1000 and n =
        // 2300, columns 300 to 999 land at x 0 to 699 and columns 0 to 299 at 700 to 999.
        const int c = n % W;
        dc->BitBlt(W - c, destY, c, height, g_stripMemDC, 0, sourceY, SRCCOPY);
        dc->BitBlt(0, destY, W - c, height, g_stripMemDC, c, sourceY, SRCCOPY);
    } else {
        const int shown = std::max(n, 0);
        dc->BitBlt(W - shown, destY, shown, height, g_stripMemDC, 0, sourceY, SRCCOPY);
        dc->FillSolidRect(0, destY, W - shown, height, g_zeroPressureColor);
    }
}

void CScrollCloudImage::Draw(CDC* dc, BOOL showProfiles, int rowA, int rowB, int n) {
    Interpolate(n);
    // Set before the blits, because BlitColumns fills the part without samples with this colour.
    g_zeroPressureColor = GetColor(0.0f);
    // The image rows are blitted over in full below; the rest of the pane is filled.
    CRect below = m_rect;
    below.top = n > m_width && (!showProfiles || m_imageRows <= m_profileBand) ? m_totalHeight : m_labelBand;
    dc->FillSolidRect(&below, g_zeroPressureColor);
    // Returning before UploadPixels keeps the dirty range, so these columns are still copied once
    // a surface exists.
    if (!g_stripMemDC || !g_stripBitmap)
        return;
    UploadPixels();
    const int R = m_imageRows;
    const int P = m_profileBand;
    if (!showProfiles || R <= P) {
        BlitColumns(dc, n, 0, m_labelBand, R);
        return;
    }
    const bool wrapped = n > m_width;
    // The profiles replace the first or last P image rows, whichever half holds rowA.
    // DrawSensorProfiles makes the same test to find its baseline, so the two must stay in step.
    if (rowA <= R / 2) {
        BlitColumns(dc, n, P, m_labelBand + P, R - P);
        if (wrapped)
            dc->FillSolidRect(&m_upperBand, RGB(255, 255, 255));
        else
            dc->FillSolidRect(m_width - n, m_labelBand, m_rect.right - (m_width - n), P, RGB(255, 255, 255));
    } else {
        BlitColumns(dc, n, 0, m_labelBand, R - P);
        if (wrapped)
            dc->FillSolidRect(&m_lowerBand, RGB(255, 255, 255));
        else
            dc->FillSolidRect(m_width - n, m_totalHeight - P, m_rect.right - (m_width - n), P, RGB(255, 255, 255));
    }
    DrawSensorProfiles(dc, n, rowA, rowB);
}

void CScrollCloudImage::DrawSensorProfiles(CDC* dc, int n, int rowA, int rowB) {
    const int R = m_imageRows;
    if (rowA < 0 || rowA >= R || rowB < 0 || rowB >= R || n < 1)
        return;
    const int W = m_width;
    const int base = rowA <= R / 2 ? m_labelBand + m_profileBand : m_totalHeight;
    int count = 0;
    // At scale 1 a pressure of -20 lies on the band's bottom edge, 0 lies 20 pixels above it and
    // 280 reaches the top of the 300-pixel band; higher values are not clipped.
    auto add = [&](int column, int x) {
        m_pointsA[count] = {x, (int)(base - (m_values[(size_t)rowA * W + column] + 20.0) / m_profileScale)};
        m_pointsB[count] = {x, (int)(base - (m_values[(size_t)rowB * W + column] + 20.0) / m_profileScale)};
        ++count;
    };
    if (n <= W) {
        for (int i = 0; i < n; ++i)
            add(i, i + W - n);
    } else {
        // Starts at the oldest column so that the points run left to right; in buffer order the
        // line would jump back across the pane at the seam.
        const int c = n % W;
        for (int column = c; column < W; ++column)
            add(column, column - c);
        for (int column = 0; column < c; ++column)
            add(column, column + W - c);
    }
    CPen* old = dc->SelectObject(&m_bluePen);
    dc->Polyline(m_pointsA.data(), count);
    dc->SelectObject(&m_redPen);
    dc->Polyline(m_pointsB.data(), count);
    dc->SelectObject(old);
}

void CScrollCloudImage::DrawTimeTicks(CDC* dc, int n) {
    dc->FillSolidRect(&m_axisRect, RGB(255, 255, 255));
    const int W = m_width;
    const int first = n > W ? n - W : 0;
    const int textY = m_totalHeight + (n > W ? 20 : 17);
    // Rounds up to the first multiple of 100 in view: first = 250 starts at 300, labelled 15.
    for (int s = (first + 99) / 100 * 100; s < n; s += 100) {
        const int x = s + W - n;
        CString text;
        text.Format("%d", s / 20);
        dc->TextOut(x, textY, text);
        dc->MoveTo(x, m_totalHeight);
        dc->LineTo(x, m_totalHeight + 10);
    }
}

void CScrollCloudImage::DrawMarks(CDC* dc, const std::vector<markstruct>& entries, const std::vector<int>& shown,
                                  int n) {
    const int W = m_width;
    const int first = n > W ? n - W : 0;
    const int last = n > W ? n : W;
    dc->SetBkMode(TRANSPARENT);
    const COLORREF old = dc->SetTextColor(RGB(100, 150, 200));
    // Stops at the shorter list, so an entry without a shown flag is not drawn.
    for (size_t i = 0; i < entries.size() && i < shown.size(); ++i) {
        const markstruct& e = entries[i];
        if (!shown[i] || e.m_sample < first || e.m_sample > last)
            continue;
        // Both branches give the same offset from the right edge: with W = 1000 and n = 2500,
        // sample 1600 is at x = 100. The mark's m_value serves as the text's y position.
        const int x = n > W ? e.m_sample - (n - W) : e.m_sample + W - n;
        dc->TextOut(x, e.m_value, e.m_kind);
    }
    dc->SetTextColor(old);
}
