/*
 * Turns the channels' pressure samples into a coloured picture held in memory and scrolls it
 * across the frame. The picture's columns form a ring in which sample s occupies column s %
 * m_width, so a new sample overwrites the oldest column and nothing in memory moves. Draw renders
 * the samples added since g_lastDrawnSample, hands their columns to the shared bitmap g_strip,
 * then shifts the frame and copies in what is new. Changes to older columns go through Rebuild or
 * FillPixels, which mark the strip stale so that the next Draw transfers it whole. ComposeImage
 * depends on the count and zero colour left by the last Draw.
 */
#include "acquisition/display/ScrollCloudImage.h"

#include <algorithm>
#include <cmath>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "common/CloudPalette.h"
#include "platform/gdi/ColumnCopy.h"

namespace {

bool LowerGut()
{
    return g_testType == "肛直肠测压" || g_testType == "结肠测压";
}

// A channel beyond the end of the visibility list counts as shown, so a short or empty list hides
// nothing.
bool Shown(int channel)
{
    return channel >= 0 && channel < (int)g_sensorShown.size() ? (bool)g_sensorShown[channel] : true;
}

// The tint towards magenta of a palette colour by the impedance z.
COLORREF Tint(COLORREF colour, float z)
{
    // Lower impedance gives a stronger tint. With a maximum of 20 and z = 10, t is 0.5 and cubed
    // 0.125, so a green of 200 falls to 175 while a red of 200 rises to 206. The cube keeps the
    // tint faint until z is well below the maximum. kNoImpedance is clamped to any smaller
    // maximum, which gives t = 0 and leaves the colour alone.
    const float maximum = g_impedanceDisplayMax;
    if (z >= maximum)
        z = maximum;
    else if (z <= 0.1f)
        z = 0.1f;
    const float a = maximum - z, b = maximum;
    float t = a > 25.0f ? 0.0f : (b < a ? 1.0f : (b > 0.0f ? a / b : 0.0f));
    t = t * t * t;
    const int blue = (int)(t * 255.0f + (1.0f - t) * GetBValue(colour));
    const int green = (int)((1.0f - t) * GetGValue(colour));
    const int red = (int)(t * 255.0f + (1.0f - t) * GetRValue(colour));
    return RGB(red, green, blue);
}

} // namespace

// The buffers and both display limits are kept as pointers, so they must outlive this object. The
// channel count stays below kSensorTableSize because g_sensorRows is read from index 1 up to the
// count itself.
CScrollCloudImage::CScrollCloudImage(int left, int top, int right, int bottom, int channelCount, int,
                                     std::vector<std::vector<int>>* buffers, const int* displayMax,
                                     const int* displayMin, int paletteLength, int, int screenHeight)
    : m_channelCount(std::clamp(channelCount, 0, kSensorTableSize - 1)), m_channelBuffers(buffers),
      m_pDisplayMin(displayMin), m_pDisplayMax(displayMax), m_paletteLength(paletteLength),
      m_screenHeight(screenHeight), m_rect(left, top, right, bottom)
{
    // Scales with the screen: a height of 768 gives 15 pixels, 1080 gives 19.
    m_labelBand = m_screenHeight * 10 / 768 + 5;
    const int count = std::max(m_channelCount, 1);
    m_rows = std::max(1, (int)(g_sensorRows[count] - g_sensorRows[1] + 1.0));
    m_width = std::max(1, (int)m_rect.right);
    // DIB lines are padded to multiples of four bytes: 1022 columns take 3066 bytes and get a
    // stride of 3068.
    m_stride = (m_width * 3 + 3) & ~3;
    m_imageBottom = m_labelBand + m_rows;
    const size_t cells = (size_t)m_width * m_rows;
    m_values.assign(cells, 0.0f);
    m_impedanceValues.assign(cells, kNoImpedance);
    m_impedanceScratch.assign(cells, kNoImpedance);
    m_pixels.assign((size_t)m_stride * m_rows, 255);
    m_profileA.resize(m_width);
    m_profileB.resize(m_width);
    m_profileBottomRect = CRect(m_rect.left, m_imageBottom - kProfileBand, m_rect.right, m_imageBottom);
    m_profileTopRect = CRect(m_rect.left, m_labelBand, m_rect.right, m_labelBand + kProfileBand);
    m_redPen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    m_bluePen.CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    // A positive height makes the DIB bottom-up, so pixel row 0, which belongs to the first
    // channel, is the lowest line of the picture.
    m_bmi.bmiHeader = {40, m_width, m_rows, 1, 24, BI_RGB, (DWORD)(m_stride * m_rows), 0, 0, 0, 0};
    m_included.reserve(m_channelCount);
}

int CScrollCloudImage::BufferLength(int channel) const
{
    if (!m_channelBuffers || channel < 0 || channel >= (int)m_channelBuffers->size())
        return 0;
    return (int)(*m_channelBuffers)[channel].size();
}

// The limits are read through their pointers on every call, so a changed range affects only pixels
// coloured afterwards; FillPixels brings the existing ones into line.
COLORREF CScrollCloudImage::GetColor(float value) const
{
    return PaletteColour(value, *m_pDisplayMax, *m_pDisplayMin, m_paletteLength);
}

// A hidden inner channel is dropped, and its neighbours are interpolated across the gap. A hidden
// first or last channel stays as a 0 anchor, so the picture still covers every row. With sensor
// rows 10, 20 and 40 and the middle one hidden, the entries lie at rows 0 and 30.
void CScrollCloudImage::CollectIncluded()
{
    m_included.clear();
    const int base = (int)g_sensorRows[1];
    for (int i = 0; i < m_channelCount; ++i) {
        const bool edge = i == 0 || i == m_channelCount - 1;
        const int row = (int)g_sensorRows[1 + i] - base;
        if (Shown(i))
            m_included.push_back({row, i});
        else if (edge)
            m_included.push_back({row, -1});
    }
}

int CScrollCloudImage::Sample(const Included& c, int s) const
{
    if (c.channel < 0)
        return 0;
    const std::vector<int>& buffer = (*m_channelBuffers)[c.channel];
    return s >= 0 && s < (int)buffer.size() ? buffer[s] : 0;
}

// Publishes the newest value of every channel, hidden ones included, and for the two lower-gut
// tests also a row-by-row pressure profile. Values 10 and 30 on rows 0 and 4 store 10, 15, 20, 25,
// 30; the next pair starts on the same row, so that row is stored twice.
void CScrollCloudImage::CaptureNewest(int count)
{
    if (count < 1)
        return;
    const bool profile = LowerGut();
    int stored = 0;
    for (int i = 0; i < m_channelCount; ++i) {
        const int newest = count - 1 < BufferLength(i) ? (*m_channelBuffers)[i][count - 1] : 0;
        if (i < (int)g_channelNewest.size())
            g_channelNewest[i] = newest;
        if (!profile || i >= m_channelCount - 1)
            continue;
        const float p0 = (float)newest;
        const float p1 = count - 1 < BufferLength(i + 1) ? (float)(*m_channelBuffers)[i + 1][count - 1] : 0.0f;
        const float r0 = g_sensorRows[1 + i], r1 = g_sensorRows[2 + i];
        // Sensors sharing a row, or in descending order, are skipped; equal rows would divide by
        // zero below.
        if (r1 <= r0)
            continue;
        for (int r = (int)r0; r <= r1 && stored < kAnorectalProfileSize; ++r) {
            const float product = (p1 - p0) * ((float)r - r0);
            g_anorectalProfile[stored++] = p0 + product / (r1 - r0);
        }
    }
    // This is the index of the last entry, not a count, so it is -1 when nothing was stored.
    if (profile)
        g_anorectalProfileLast = stored - 1;
}

// Only the pixel is tinted; m_values and g_rowColours keep the plain pressure. Bytes are written
// blue first, as a 24-bit DIB expects.
void CScrollCloudImage::PutPixel(size_t cell, int k, int c, COLORREF colour, float impedance)
{
    if (g_impedanceShown && g_impedanceChannelCount > 0)
        colour = Tint(colour, impedance);
    BYTE* p = &m_pixels[(size_t)k * m_stride + (size_t)c * 3];
    (void)cell;
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
}

// Needs a current m_included, so callers run CollectIncluded first. With live set, it also takes
// over impedance from the scratch plane and leaves the colours of the last rendered sample in
// g_rowColours; without it, both stay as they were.
void CScrollCloudImage::RenderColumns(int from, int count, bool live)
{
    if (!m_channelBuffers || m_included.empty())
        return;
    const bool impedance = g_impedanceChannelCount > 0;
    for (int s = std::max(from, 0); s < count; ++s) {
        const int c = s % m_width;
        // A single included channel is paired with itself so that its one row is still drawn.
        for (size_t p = 0; p + 1 < m_included.size() || (p == 0 && m_included.size() == 1); ++p) {
            const Included& a = m_included[p];
            const Included& b = m_included.size() == 1 ? a : m_included[p + 1];
            const int p0 = Sample(a, s), p1 = Sample(b, s);
            for (int r = a.row; r <= b.row; ++r) {
                const int k = r - m_included[0].row;
                if (k < 0 || k >= m_rows)
                    continue;
                // The division is done in float, so fractions survive: 10 at row 0 and 30 at row 8
                // give 12.5 at row 1.
                const float value = b.row > a.row ? (float)p0 + (float)((r - a.row) * (p1 - p0)) / (float)(b.row - a.row)
                                                  : (float)p0;
                const size_t cell = (size_t)k * m_width + c;
                m_values[cell] = value;
                const COLORREF colour = GetColor(value);
                if (live && k < (int)g_rowColours.size())
                    g_rowColours[k] = colour;
                float z = kNoImpedance;
                if (impedance) {
                    if (live)
                        m_impedanceValues[cell] = m_impedanceScratch[cell];
                    z = m_impedanceValues[cell];
                }
                PutPixel(cell, k, c, colour, z);
            }
        }
    }
}

void CScrollCloudImage::Interpolate(int count, bool full)
{
    if (!m_channelBuffers)
        return;
    count = std::max(count, 0);
    // A full pass starts one strip width back, at 1500 for 2500 samples and a width of 1000; a
    // step resumes where the last one ended.
    const int start = full ? (count > m_width ? count - m_width : 0) : g_lastDrawnSample;
    // In these cases copying only the newest columns would leave outdated ones in the bitmap.
    if (full || start < count - m_width || start > count)
        m_stripStale = true;
    CaptureNewest(count);
    CollectIncluded();
    // A step that fell further behind than the strip is wide renders only what stays visible.
    RenderColumns(std::max(start, count - m_width), count, true);
    // A full pass leaves the counter alone, so the next step still covers every sample since the
    // previous step.
    if (!full)
        g_lastDrawnSample = count;
}

// The scratch plane is cleared and then holds only the samples new since the last call.
// RenderColumns copies from it, so g_lastImpedanceSample and g_lastDrawnSample have to advance
// together; a column rendered later would receive kNoImpedance.
void CScrollCloudImage::InterpolateImpedance(int count)
{
    std::fill(m_impedanceScratch.begin(), m_impedanceScratch.end(), kNoImpedance);
    const int channels = std::min(g_impedanceChannelCount, kImpedanceChannels);
    const int last = std::min(count, kStoreSamples);
    for (int s = std::max(g_lastImpedanceSample, last - m_width); s < last; ++s) {
        if (s < 0)
            continue;
        for (int j = 0; j + 1 < channels; ++j) {
            // Truncated to whole units before interpolation: 12600 becomes 2.
            const int z0 = (int)(g_impedanceSeries[j][s] / 5000.0), z1 = (int)(g_impedanceSeries[j + 1][s] / 5000.0);
            const int r0 = g_impedanceRows[j], r1 = g_impedanceRows[j + 1];
            for (int r = r0; r <= r1; ++r) {
                const int k = r - g_impedanceRows[0] + g_impedanceRowOffset;
                if (k < 0 || k >= m_rows)
                    continue;
                m_impedanceScratch[(size_t)k * m_width + s % m_width] =
                    r1 > r0 ? (float)z0 + (float)((r - r0) * (z1 - z0)) / (float)(r1 - r0) : (float)z0;
            }
        }
    }
    g_lastImpedanceSample = count;
}

// Interpolates the visible samples again, as needed when channels are shown or hidden. It keeps
// the stored impedance and does not move g_lastDrawnSample.
void CScrollCloudImage::Rebuild(int count)
{
    if (!m_channelBuffers)
        return;
    m_stripStale = true;
    CollectIncluded();
    RenderColumns(count > m_width ? count - m_width : 0, count, false);
}

// Recolours the stored values without interpolating, which suffices when only the colour range or
// the tint changed. Until the ring wraps, only its first count columns hold samples.
void CScrollCloudImage::FillPixels(int count)
{
    m_stripStale = true;
    const int columns = std::min(count, m_width);
    for (int k = 0; k < m_rows; ++k)
        for (int c = 0; c < columns; ++c) {
            const size_t cell = (size_t)k * m_width + c;
            PutPixel(cell, k, c, GetColor(m_values[cell]), m_impedanceValues[cell]);
        }
}

void CScrollCloudImage::Draw(CDC* dc, bool profiles, int rowA, int rowB, void*, void*, int count)
{
    const int n = BufferLength(0);
    // A count ahead of the first channel's buffer skips this draw, unless the buffer is empty, in
    // which case counting restarts at 0.
    if (count > n) {
        if (n != 0)
            return;
        count = 0;
        g_lastDrawnSample = 0;
        g_sampleCount = 0;
    }
    if (g_displayBufferBusy)
        return;
    // Must come before Interpolate, which reads the scratch plane filled here.
    if (g_hasImpedance)
        InterpolateImpedance(count);
    Interpolate(count, false);
    g_zeroPressureColour = GetColor(0.0f);
    // The empty area still holds its colour when it only shrank since the last draw.
    const int emptyWidth = count <= m_width ? m_width - count : 0;
    const bool keep = m_zeroFilledFrame == dc && m_zeroFilledColour == g_zeroPressureColour
                   && m_zeroFilledWidth >= emptyWidth;
    m_zeroFilledFrame = dc;
    m_zeroFilledColour = g_zeroPressureColour;
    m_zeroFilledWidth = emptyWidth;
    if (!keep)
        dc->FillSolidRect(m_rect.left, m_rect.top, m_rect.Width(), m_labelBand - m_rect.top, g_zeroPressureColour);
    const bool wholeStrip = TransferColumns(dc, m_transferred, count);
    m_transferred = count;
    m_drawnCount = count;
    m_drawnZero = g_zeroPressureColour;

    const bool band = profiles && m_rows > kProfileBand;
    m_frameImageSkipped = m_skipFrameImage && !band;
    if (m_frameImageSkipped) {
        // The frame now lacks this picture, so the next full draw must not scroll or keep what is
        // there.
        ForgetFrame();
        return;
    }
    // Pixel rows run upwards, so a rowA above the middle index lies in the upper half of the
    // picture; the band then takes the lower half and leaves that row visible.
    const bool bottomBand = band && rowA > m_rows / 2;
    // Rows of the picture shown: all of them, or those outside the profile band.
    const int shownRows = band ? m_rows - kProfileBand : m_rows;
    const int sourceTop = band && !bottomBand ? kProfileBand : 0;
    const int y = m_labelBand + sourceTop;
    // The picture already on the frame moves left by the new samples, which are copied in;
    // anything else is copied whole from the strip.
    const Picture picture{dc, y, shownRows, sourceTop, count};
    const int added = count - m_picture.count;
    if (!wholeStrip && !band && m_picture.SameAs(picture) && added >= 0 && added < m_width) {
        const int left = std::max(0, m_width - count);
        ScrollColumnsLeft(dc, left, m_width - left, added, y, shownRows);
        // The new samples may straddle the ring's end. With a width of 1000, a count of 2005 and
        // 10 added, columns 995 to 999 go to x 990 and columns 0 to 4 to x 995.
        for (int s = count - added; s < count;) {
            const int c = s % m_width;
            const int n = std::min(count - s, m_width - c);
            dc->BitBlt(m_width - (count - s), y, n, shownRows, &g_strip.dc, c, sourceTop, SRCCOPY);
            s += n;
        }
    } else if (count <= m_width) {
        dc->BitBlt(m_width - count, y, count, shownRows, &g_strip.dc, 0, sourceTop, SRCCOPY);
    } else {
        // The oldest sample sits at count % m_width, so the ring is unrolled in two copies: for
        // 2345 samples and a width of 1000, columns 345 to 999 come first, then 0 to 344.
        const int c = count % m_width;
        dc->BitBlt(0, y, m_width - c, shownRows, &g_strip.dc, c, sourceTop, SRCCOPY);
        dc->BitBlt(m_width - c, y, c, shownRows, &g_strip.dc, 0, sourceTop, SRCCOPY);
    }
    // The band covers part of the image, so there is no whole picture for the next draw to scroll.
    m_picture = band ? Picture{} : picture;
    if (count <= m_width && !keep)
        dc->FillSolidRect(0, band ? m_labelBand : y, m_width - count, band ? m_rows : shownRows, g_zeroPressureColour);
    if (!band)
        return;
    const CRect& bandRect = bottomBand ? m_profileBottomRect : m_profileTopRect;
    if (count < m_width)
        dc->FillSolidRect(m_width - count, bandRect.top, count, bandRect.Height(), RGB(255, 255, 255));
    else
        dc->FillSolidRect(&bandRect, RGB(255, 255, 255));
    DrawSensorProfiles(dc, count, rowA, rowB);
}

void CScrollCloudImage::ComposeImage(CDC* target, int xTarget, int width, int top, int bottom, const int* frameColumns)
{
    top = std::max(top, m_labelBand);
    bottom = std::min(bottom, m_labelBand + m_rows);
    if (width <= 0 || top >= bottom)
        return;
    // Frame column c shows sample count - m_width + c, which the strip holds in its column
    // (count + c) % m_width; left of the first sample the frame shows 0 mmHg.
    const int count = m_drawnCount;
    const int empty = count < m_width ? m_width - count : 0;
    m_stripColumns.resize((size_t)width);
    for (int i = 0; i < width; ++i) {
        const int c = frameColumns[i];
        m_stripColumns[(size_t)i] = c >= empty && c < m_width ? (count + c) % m_width : -1;
    }
    // The strip holds these pixels as the last Draw transferred them; they are read where they
    // are rendered, which saves the strip's larger words a trip through the caches.
    CopyColumns(target, xTarget, width, top, bottom - top, m_pixels.data(), &m_bmi, top - m_labelBand,
                m_stripColumns.data());
    for (int i = 0; i < width;) {
        int n = 0;
        while (i + n < width && frameColumns[i + n] >= 0 && frameColumns[i + n] < empty)
            ++n;
        if (n > 0)
            target->FillSolidRect(xTarget + i, top, n, bottom - top, m_drawnZero);
        // Steps over a run of empty columns, or over one other column when the run is zero, so the
        // loop always advances.
        i += std::max(n, 1);
    }
}

bool CScrollCloudImage::TransferColumns(CDC* dc, int from, int count)
{
    // A stale strip, a count that went back or more new samples than columns cannot be expressed
    // as a few new columns.
    if (m_stripStale || from < 0 || from > count || count - from > m_width) {
        SetDIBits(dc->GetSafeHdc(), (HBITMAP)g_strip.bitmap, 0, m_rows, m_pixels.data(), &m_bmi, DIB_RGB_COLORS);
        m_stripStale = false;
        return true;
    }
    // The new columns, in one or two runs of the circular strip.
    for (int s = from; s < count;) {
        const int c = s % m_width;
        const int n = std::min(count - s, m_width - c);
        SetDIBitsToDevice(g_strip.dc.GetSafeHdc(), c, 0, n, m_rows, c, 0, 0, m_rows, m_pixels.data(), &m_bmi,
                          DIB_RGB_COLORS);
        s += n;
    }
    return false;
}

void CScrollCloudImage::DrawSensorProfiles(CDC* dc, int count, int rowA, int rowB)
{
    if (rowA < 0 || rowA >= m_rows || rowB < 0 || rowB >= m_rows)
        return;
    // The baseline is the lower edge of the band Draw chose, so this test has to match the one
    // there. At a scale of 1, a value of -20 lies on it and 80 lies 100 pixels above.
    const int y0 = rowA > m_rows / 2 ? m_imageBottom : m_labelBand + kProfileBand;
    auto yOf = [&](float v) { return (int)((float)y0 - (v + 20.0f) / (float)m_profileScale); };
    int points = 0;
    if (count < m_width) {
        for (int i = 0; i < count; ++i) {
            const int x = i + m_width - count;
            m_profileA[points] = CPoint(x, yOf(m_values[(size_t)rowA * m_width + i]));
            m_profileB[points] = CPoint(x, yOf(m_values[(size_t)rowB * m_width + i]));
            ++points;
        }
    } else {
        const int c = count % m_width;
        for (int i = 0; i < m_width; ++i) {
            const int column = (c + i) % m_width;
            m_profileA[points] = CPoint(i, yOf(m_values[(size_t)rowA * m_width + column]));
            m_profileB[points] = CPoint(i, yOf(m_values[(size_t)rowB * m_width + column]));
            ++points;
        }
    }
    CPen* old = dc->SelectObject(&m_bluePen);
    dc->Polyline(m_profileA.data(), points);
    dc->SelectObject(&m_redPen);
    dc->Polyline(m_profileB.data(), points);
    dc->SelectObject(old);
}
