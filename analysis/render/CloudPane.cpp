/*
 * Paints one stretch of a study as a colour picture, interpolating the channels' samples between
 * sensor rows one pane column at a time. Draw builds values and pixels, copies them through a
 * memory bitmap, then adds the marks and the time axis. These steps share one mapping in which S
 * samples span the pane's width: a shorter study is set against the right edge, a longer one is
 * scrolled by F columns. The interpolated values are kept beside the pixels, so DrawPixels can
 * recolour them without reading the samples, provided BuildPixels ran before.
 */
#include "analysis/render/CloudPane.h"

#include <algorithm>

#include "analysis/render/StudyViewRender.h"

// The channels and both colour limits are held by pointer, so they must outlive the pane.
CCloudPane::CCloudPane(int left, int top, int right, int bottom, int channelCount, int viewKind,
                       const std::vector<std::vector<int>>* channels, int* upper, int* lower, int paletteLength,
                       int screenWidth, int screenHeight)
    : m_channelCount(std::clamp(channelCount, 0, (int)kCloudSensorRowCount - 1)),
      m_viewKind(viewKind),
      m_channels(channels),
      m_lower(lower),
      m_upper(upper),
      m_paletteLength(paletteLength),
      m_screenWidth(screenWidth),
      m_screenHeight(screenHeight),
      m_rect(left, top, right, bottom) {
    m_width = std::max(right, 1);
    const int n = std::max(m_channelCount, 1);
    m_imageRows = std::max((int)(g_viewSensorRows[n - 1] - g_viewSensorRows[0] + 1.0), 1);
    m_labelBand = screenHeight * 10 / 768 + 5;
    m_totalHeight = m_labelBand + m_imageRows;
    // DIB rows are padded to a multiple of four bytes: 101 columns need 303 bytes and take 304.
    m_stride = (m_width * 3 + 3) / 4 * 4;
    FillPaneBitmapInfo(m_bmi, m_width, m_imageRows, m_stride);
    m_values.assign((size_t)m_width * m_imageRows, 0.0f);
    m_pixels.assign((size_t)m_stride * m_imageRows, 0xFF);
}

// The limits are read through their pointers at each call, so a changed limit shows as soon as the
// pixels are coloured again.
COLORREF CCloudPane::GetColor(float value) const {
    return StudyViewColor(value, *m_upper, *m_lower, m_paletteLength);
}

void CCloudPane::Draw(CDC* dc, const std::vector<markitem>& marks, int N, int F, int S) {
    // Made at the first draw, since the bitmap has to match the target dc, and kept because the
    // pane's size is fixed.
    if (!m_dcMade) {
        m_memDC.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(dc, m_width, m_imageRows);
        m_memDC.SelectObject(&m_bitmap);
        m_dcMade = true;
    }
    dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
    if (S < 1)
        return;
    BuildPixels(F, S, N);
    SetDIBits(m_memDC.GetSafeHdc(), m_bitmap, 0, m_imageRows, m_pixels.data(), &m_bmi, DIB_RGB_COLORS);
    const int W = m_width;
    if (N >= S) {
        dc->BitBlt(0, m_labelBand, W, m_imageRows, &m_memDC, 0, 0, SRCCOPY);
    } else {
        // Only the filled columns are copied, to the right edge: N = 50, S = 200 and W = 600 give
        // w = 150, starting at column 450.
        const int w = (int)((long long)std::max(N, 0) * W / S);
        dc->BitBlt(W - w, m_labelBand, w, m_imageRows, &m_memDC, 0, 0, SRCCOPY);
    }
    DrawMarks(dc, marks, F, N, S);
    DrawTimeAxis(dc, F, S, N);
}

// Works on pairs of neighbouring channels, so with fewer than two the column keeps its earlier
// contents.
void CCloudPane::InterpolateColumn(int x, long long sample) {
    const std::vector<std::vector<int>>& ch = *m_channels;
    const int base = (int)g_viewSensorRows[0];
    for (int i = 0; i + 1 < m_channelCount; ++i) {
        const float a = (float)PaneSample(ch, i, sample);
        const float b = (float)PaneSample(ch, i + 1, sample);
        const float r0 = g_viewSensorRows[i];
        const float r1 = g_viewSensorRows[i + 1];
        for (int y = (int)r0; y <= r1; ++y) {
            const int r = y - base;
            if (r < 0 || r >= m_imageRows)
                continue;
            // Linear between the two sensor rows: from 20 at row 10 to 40 at row 14, row 11 gets
            // 20 + 20 * 1 / 4 = 25. Two sensors on one row would divide by zero, so the first
            // one's value is taken.
            const float value = r1 != r0 ? a + ((b - a) * (y - r0)) / (r1 - r0) : a;
            m_values[(size_t)r * m_width + x] = value;
            const COLORREF color = GetColor(value);
            PutDibPixel(&m_pixels[(size_t)r * m_stride + 3 * x], color);
        }
    }
}

void CCloudPane::BuildPixels(int F, int S, int N) {
    const int W = m_width;
    if (S < 1)
        return;
    // Samples past the study are clamped to its last one by PaneSample; the filled columns
    // never run past the pane.
    if (N >= S) {
        if (S < W) {
            // Fewer samples than columns, so neighbouring columns repeat a sample: with W = 600, S
            // = 200 and F = 300, first is 100 and column 5 shows sample 101.
            const int first = (int)((float)F / W * S);
            for (int x = 0; x < W; ++x)
                InterpolateColumn(x, (long long)(int)(float)((float)x / W * S) + first);
        } else {
            for (int x = 0; x < W; ++x)
                InterpolateColumn(x, ((long long)x + F) * S / W);
        }
    } else if (S < W) {
        const int m = std::min((int)((float)N / S * W), W);
        for (int x = 0; x < m; ++x)
            InterpolateColumn(x, std::min((int)(float)((float)x / W * S), N - 1));
    } else {
        const int m = std::min((int)((long long)std::max(N, 0) * W / S), W);
        for (int x = 0; x < m; ++x)
            InterpolateColumn(x, (long long)x * S / W);
    }
}

void CCloudPane::ColourColumns(int columns) {
    for (int r = 0; r < m_imageRows; ++r)
        for (int x = 0; x < columns; ++x) {
            const COLORREF color = GetColor(m_values[(size_t)r * m_width + x]);
            PutDibPixel(&m_pixels[(size_t)r * m_stride + 3 * x], color);
        }
}

// Recolours the stored values with the present limits and copies them through a bitmap of its own,
// leaving the one Draw uses alone.
void CCloudPane::DrawPixels(CDC* dc, int N, int S) {
    if (S < 1)
        return;
    const int W = m_width;
    const int m = N > S ? W : std::min((int)((long long)std::max(N, 0) * W / S), W);
    ColourColumns(m);
    CDC memDC;
    memDC.CreateCompatibleDC(dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, W, m_imageRows);
    CBitmap* old = memDC.SelectObject(&bitmap);
    SetDIBits(memDC.GetSafeHdc(), bitmap, 0, m_imageRows, m_pixels.data(), &m_bmi, DIB_RGB_COLORS);
    dc->BitBlt(W - m, m_labelBand, m, m_imageRows, &memDC, 0, 0, SRCCOPY);
    // The bitmap is destroyed before memDC, so it must no longer be selected there.
    memDC.SelectObject(old);
}

void CCloudPane::DrawMarks(CDC* dc, const std::vector<markitem>& marks, int F, int N, int S) {
    if (S < 1)
        return;
    const int W = m_width;
    // F counts columns while marks are placed in samples, so it is converted first: F = 300, W =
    // 600 and S = 200 start the window at sample 100.
    const int start = N > S ? (int)((float)F / W * S) : 0;
    dc->SetBkMode(TRANSPARENT);
    for (const markitem& mark : marks) {
        if (!mark.m_inUse || mark.m_sample < start || mark.m_sample > start + S)
            continue;
        for (const markstruct& e : mark.m_annotations) {
            const int x = N > S ? (int)((long long)e.m_sample * W / S - F)
                                : (int)((long long)e.m_sample * W / S + W - (long long)N * W / S);
            DrawEntryText(dc, x, e, e.m_kind);
        }
    }
}

void CCloudPane::DrawTimeAxis(CDC* dc, int F, int S, int N) {
    if (S < 1)
        return;
    const int W = m_width;
    const int T = m_totalHeight;
    auto tick = [&](int s, int x) {
        // A short tick every 20 samples and a long, labelled one every 100; sample 100 is labelled
        // with 100 / 20 = 5 seconds.
        if (s % 100 == 0) {
            dc->MoveTo(x, T);
            dc->LineTo(x, T + 10);
            dc->TextOut(x - 30, T + 20, FormatTimeLabel(s / 20));
        } else if (s % 20 == 0) {
            dc->MoveTo(x, T);
            dc->LineTo(x, T + 5);
        }
    };
    if (N < S) {
        // The same right alignment as the picture: with N = 50, S = 200 and W = 600, sample 0
        // falls on column 450.
        for (int s = 0; s < N; ++s)
            tick(s, (int)((long long)(s - N) * W / S + W));
    } else {
        const float start = (float)F / W * S;
        for (int s = (int)start; s < start + S; ++s)
            tick(s, (int)((s - start) / S * W));
    }
}

CString CCloudPane::FormatTimeLabel(int seconds) {
    m_label = FormatPaneTimeLabel(seconds);
    return m_label;
}
