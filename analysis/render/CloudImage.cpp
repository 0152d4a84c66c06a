#include "analysis/render/CloudImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "analysis/render/CloudRowWorkers.h"
#include "analysis/render/CloudRows.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/MessageHook.h"

namespace {

const float kNoImpedance = 50011.0f;
// Row bands a render is cut into for the row workers.
const int kRenderBands = 12;

void FillInfo(BITMAPINFO& info, int width, int height, int stride) {
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = stride * height;
}

// The study types whose pressures can be shown relative to the first shown sensor.
bool GastricReferenceApplies() {
    return g_gastricReference &&
           (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压");
}

// The per-pixel loops are also built for wider vector units, picked when the processor has
// them; they use no fused operations, so every value is the same on either build.
#define CLOUD_PIXEL_LOOP __attribute__((target_clones("avx2", "default"), optimize("O3")))

// One picture row between two sensors: the integer product and difference, the float division.
CLOUD_PIXEL_LOOP void Interpolate(float* __restrict row, const int* __restrict lower, const int* __restrict upper,
                                  const int* __restrict base, int step, float span, int width) {
    for (int c = 0; c < width; ++c) {
        const int v0 = lower[c] - base[c];
        row[c] = (float)(step * (upper[c] - base[c] - v0)) / span + v0;
    }
}

// Palette entries of pressures: an estimate within one entry of GetColor's index, settled by
// the thresholds, at most `limit`.
CLOUD_PIXEL_LOOP void IndexRow(const float* __restrict values, int* __restrict index, int count, float low,
                               float scale, float last, const float* __restrict thresholds, int limit) {
    for (int c = 0; c < count; ++c) {
        const float v = values[c];
        float q = (v - low) * scale;
        q = q < 0.0f ? 0.0f : q;
        q = q > last ? last : q;
        const int k = (int)q;
        const int settled = k + (int)(v >= thresholds[k + 1]) - (int)(v < thresholds[k]);
        index[c] = settled < limit ? settled : limit;
    }
}

#if defined(__x86_64__)
// Four pixels at a time: their words packed into twelve bytes by one byte shuffle. Each store
// of sixteen bytes reaches into the next two pixels, which later stores write again, so the
// last two pixels of the span are left to the caller. Returns the pixels written.
__attribute__((target("ssse3"))) int PackPixelWords(BYTE* row, const uint32_t* words, const int* index, int count) {
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int c = 0;
    for (; c + 6 <= count; c += 4) {
        const __m128i four = _mm_setr_epi32((int)words[index[c]], (int)words[index[c + 1]], (int)words[index[c + 2]],
                                            (int)words[index[c + 3]]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 3 * c), _mm_shuffle_epi8(four, pack));
    }
    return c;
}
#endif

CLOUD_PIXEL_LOOP void LookUpColors(const int* __restrict index, const COLORREF* __restrict palette,
                                   COLORREF* __restrict colors, int count) {
    for (int c = 0; c < count; ++c) colors[c] = palette[index[c]];
}

}  // namespace

int CCloudImage::WideSpacingPair() {
    if (g_hrmDisplay.anoContinuous || g_testType != "肛直肠测压" || g_perfusionType != "液态" ||
        g_pressureSensorCount <= 8)
        return -1;
    if ((g_pressureSensorCount != 24 && g_pressureSensorCount != 12) || g_firstWideSpacingSensor < 1) return -1;
    return g_pressureSensorCount - (g_firstWideSpacingSensor + 1);
}

CCloudImage::CCloudImage(CRect rect, const std::vector<int>* channelData, int width, int rows, int channelCount,
                         int paletteLength, int screenWidth, int screenHeight, const cloudrefs* refs, int tzDepth,
                         int* channelShown)
    : m_width(std::max(width, 0)),
      m_rows(std::max(rows, 0)),
      m_impedanceLimit(25.0f),
      m_impedanceScale(2000.0f),
      m_channelCount(std::max(channelCount, 0)),
      m_rect(rect),
      m_paletteLength(paletteLength),
      m_imageTop(screenHeight * 10 / 768 + 5),
      m_imageBottom(m_imageTop + m_rows),
      m_stride((3 * m_width + 3) / 4 * 4),
      m_screenWidth(screenWidth),
      m_screenHeight(screenHeight),
      m_tzDepth(tzDepth),
      m_isobarColor(RGB(0, 0, 0)),
      m_channelShown(channelShown),
      m_channelData(channelData) {
    if (refs) {
        m_isobarLevels = refs->isobarLevels;
        m_cursorRow1 = refs->cursorRow1;
        m_cursorRow2 = refs->cursorRow2;
        m_cursorRow3 = refs->cursorRow3;
        m_levelBands = refs->levelBands;
        m_diagramColors = refs->diagramColors;
    }
    FillInfo(m_bmi, m_width, m_rows, m_stride);
    FillInfo(m_bmi2, m_width, 2 * m_rows, m_stride);

    const size_t pixels = (size_t)m_width * m_rows;
    const size_t bytes = (size_t)m_stride * m_rows;
    m_valueBuffer.assign(pixels, 0.0f);
    m_impedanceBuffer.assign(pixels, kNoImpedance);
    m_pixelBuffer.assign(bytes, 255);
    m_crossingBufferA.assign(m_width, 0);
    m_crossingBufferB.assign(m_width, 0);
    m_shownRows.assign(m_channelCount, 0);
    m_shownChannels.assign(m_channelCount, 0);
    m_baseRow.assign(m_width, 0);
    m_zeroRow.assign(m_width, 0);
    m_pixelWords.assign(std::max(m_paletteLength, 1), 0);
    m_sampleOfColumn.assign(m_width, 0);
    m_palettePlanes.assign(
        3 * (size_t)kPaletteTableEntries * std::min(PaletteTables(std::max(m_paletteLength, 1)), kPaletteTablesMax), 0);
    m_slotScratch.assign(5 * (size_t)m_width * CCloudRowWorkers::Slots(), 0);
    m_slotValid.assign(2 * (size_t)m_width * CCloudRowWorkers::Slots(), 0);
    m_slotFailed.assign(CCloudRowWorkers::Slots(), 0);
    m_pairValid.assign(m_channelCount, 0);
    m_spareRow.assign(m_width, 0);
    m_spareValid.assign(m_width, 0);
    m_thresholds.assign(std::max(m_paletteLength, 0) + 1, 0.0f);
    // The isobar buffers are sized by the first isobar drawn.

    m_values = m_valueBuffer.data();
    m_impedanceValues = m_impedanceBuffer.data();
    m_pixels = m_pixelBuffer.data();
    m_crossingsA = m_crossingBufferA.data();
    m_crossingsB = m_crossingBufferB.data();
}

void CCloudImage::SizeReportBuffers() {
    if (m_reportPixels2)
        return;
    const size_t pixels = (size_t)m_width * m_rows;
    const size_t bytes = (size_t)m_stride * m_rows;
    m_reportValueBuffer.assign(pixels, 0.0f);
    m_reportPixelBuffer.assign(bytes, 255);
    m_reportPixel2Buffer.assign(2 * bytes, 255);
    m_reportValues = m_reportValueBuffer.data();
    m_reportPixels = m_reportPixelBuffer.data();
    m_reportPixels2 = m_reportPixel2Buffer.data();
}

CCloudImage::~CCloudImage() {
    if (g_interpolatedCloud == m_values) g_interpolatedCloud = nullptr;
    m_values = m_impedanceValues = m_reportValues = nullptr;
    m_pixels = m_reportPixels = m_reportPixels2 = nullptr;
    m_crossingsA = m_crossingsB = nullptr;
    m_isobarLevels = m_levelBands = m_channelShown = nullptr;
    m_diagramColors = nullptr;
    m_channelData = nullptr;
    m_bitmap.DeleteObject();
}

const COLORREF* CCloudImage::LookupPalette(const COLORREF* palette, int& length) const {
    // A study not loaded from a file is coloured by the study view's palette, whose length
    // follows its own picture: indexes stay inside it.
    length = m_paletteLength;
    if (!g_studyLoaded) {
        palette = g_cloudPalette;
        length = std::min(length, g_paletteLength);
    }
    return palette && length > 0 ? palette : nullptr;
}

int CCloudImage::ExactIndex(float value, int max, int min) const {
    return ExactPaletteIndex(value, max, min, m_paletteLength);
}

COLORREF CCloudImage::GetColor(float value, int max, int min, const COLORREF* palette) const {
    int length;
    palette = LookupPalette(palette, length);
    if (!palette) return RGB(0, 0, 0);
    return palette[std::clamp(ExactIndex(value, max, min), 0, length - 1)];
}

COLORREF CCloudImage::GetRampColor(float value, float upper, float lower) const {
    if (!g_colorRamp) return RGB(0, 0, 0);
    const float clamped = value >= upper ? upper : (value <= lower ? lower : value);
    const int index = (int)(clamped * 100 / 4);
    return g_colorRamp[std::clamp(index, 0, kColorRampSize - 1)];
}

void CCloudImage::DrawCloud(int first, int totalSamples, int samplesPerWindow, BYTE diagramFlag, int max, int min,
                            COLORREF* palette) {
    m_palette = palette;
    m_impedanceLimit = 25.0f;
    m_failedPixels = 0;
    if (m_width <= 0 || m_rows <= 0 || !m_channelData || m_channelCount <= 0 || !m_channelShown) return;

    const double ratio = (double)samplesPerWindow / m_width;
    if (samplesPerWindow < m_width && (int)(first * ratio) + m_width * ratio > totalSamples) return;
    const int last = (int)((m_width + first) * ratio);
    if (last < 0 || last > (int)m_channelData[0].size()) return;

    // Channels beyond the sensor-row table have no row to be drawn at.
    const int channels = std::min(m_channelCount, kCloudSensorRowCount);
    int shown = 0;
    for (int ch = 0; ch < channels; ++ch)
        if (m_channelShown[m_channelCount - 1 - ch]) {
            m_shownChannels[shown] = ch;
            m_shownRows[shown++] = (int)g_cloudSensorRows[ch];
        }

    // The sample of every column; a channel has all of them when it reaches the last.
    const int W = m_width;
    int* sampleOf = m_sampleOfColumn.data();
    unsigned lastSample = 0;
    for (int c = 0; c < W; ++c) {
        sampleOf[c] = (int)((c + first) * ratio);
        lastSample = std::max(lastSample, (unsigned)sampleOf[c]);
    }
    m_lastSample = lastSample;
    BYTE* spareValid = m_spareValid.data();
    for (int ch = 0; ch < std::min(channels, kColumnSampleChannels); ++ch) {
        SampleRow(ch, m_spareRow.data(), spareValid);
        std::copy(m_spareRow.data(), m_spareRow.data() + std::min(W, kColumnSampleColumns), g_columnSamples[ch]);
    }
    for (int pair = 0; pair + 1 < shown; ++pair)
        m_pairValid[pair] = lastSample < m_channelData[m_shownChannels[pair]].size() &&
                            lastSample < m_channelData[m_shownChannels[pair + 1]].size();

    renderpass& pass = m_pass;
    pass.base = m_zeroRow.data();
    if (GastricReferenceApplies() && shown > 0) {
        SampleRow(m_shownChannels[0], m_baseRow.data(), spareValid);
        pass.base = m_baseRow.data();
    }
    pass.widePair = WideSpacingPair();
    pass.firstRow = shown > 0 ? m_shownRows[0] : 0;
    pass.shown = shown;
    pass.max = max;
    pass.min = min;
    pass.diagramFlag = diagramFlag;
    if (m_paletteLength > 0) PrepareThresholds(max, min);
    PreparePalette();
    // Rows coloured by the palette alone go through the one-pass row loop.
    pass.rowLoop = max > min && m_paletteLength > 0 && !g_hasImpedance;
    pass.diagram = diagramFlag ? m_diagramColors : nullptr;
    cloudrow& row = pass.row;
    row.max = max;
    row.min = min;
    row.paletteLength = m_paletteLength;
    row.thresholds = m_thresholds.data();
    row.limit = m_colorCount - 1;
    row.colors = m_colors;
    // PreparePalette filled the planes when they hold the palette.
    const bool planes = m_palettePlanes.size() >= 3 * (size_t)kPaletteTableEntries * PaletteTables(m_colorCount);
    row.planes = planes ? m_palettePlanes.data() : nullptr;
    std::fill(m_slotFailed.begin(), m_slotFailed.end(), 0);
    // Bands of picture rows, each drawn whole by one thread: every row is written by the same
    // sensor pairs in the same order on any thread.
    const int bands = std::min(m_rows, kRenderBands);
    CCloudRowWorkers::Shared().Run(
        bands, [](void* engine, int band, int slot) { static_cast<CCloudImage*>(engine)->DrawBand(band, slot); },
        this);
    for (int failed : m_slotFailed) m_failedPixels += failed;
    g_interpolatedCloud = m_values;
    if (m_failedPixels > 0 && !g_incompleteCloudReported) {
        g_incompleteCloudReported = true;
        CString text;
        text.Format("压力图数据不完整：%d 个像素无法计算。", m_failedPixels);
        platform::ShowMessageBox(text);
    }
}

// Samples of channel ch at every column of the render in progress, 0 where it has none.
void CCloudImage::SampleRow(int ch, int* values, BYTE* valid) const {
    const int* data = m_channelData[ch].data();
    const unsigned size = (unsigned)m_channelData[ch].size();
    const int* sampleOf = m_sampleOfColumn.data();
    if (m_lastSample < size) {
        for (int c = 0; c < m_width; ++c) values[c] = data[sampleOf[c]];
        std::memset(valid, 1, m_width);
        return;
    }
    for (int c = 0; c < m_width; ++c) {
        const unsigned s = (unsigned)sampleOf[c];
        valid[c] = s < size;
        values[c] = s < size ? data[s] : 0;
    }
}

// Picture rows band * m_rows / bands .. (band + 1) * m_rows / bands - 1 of the render in m_pass,
// with the scratch rows of `slot`.
void CCloudImage::DrawBand(int band, int slot) {
    const renderpass& pass = m_pass;
    const int bands = std::min(m_rows, kRenderBands);
    const int yBegin = (int)((int64_t)band * m_rows / bands), yEnd = (int)((int64_t)(band + 1) * m_rows / bands);
    const int W = m_width;
    int* const pairLower = &m_slotScratch[(size_t)slot * 5 * W];
    int* const pairRise = pairLower + W;
    int* const index = pairRise + W;
    // The samples of the pair's sensors, the upper one kept for the next pair.
    int* lower = index + W;
    int* upper = lower + W;
    BYTE* lowerValid = &m_slotValid[(size_t)slot * 2 * W];
    BYTE* upperValid = lowerValid + W;
    int upperHeld = -1;
    int& failed = m_slotFailed[slot];
    const int* base = pass.base;
    cloudrow part = pass.row;
    for (int pair = 0; pair + 1 < pass.shown; ++pair) {
        const int r0 = m_shownRows[pair], r1 = m_shownRows[pair + 1];
        if (r1 <= r0) continue;  // rows must rise with the channel
        const int rowBegin = std::max(r0, yBegin + pass.firstRow), rowEnd = std::min(r1, yEnd - 1 + pass.firstRow);
        if (rowBegin > rowEnd) continue;
        if (upperHeld == pair) {
            std::swap(lower, upper);
            std::swap(lowerValid, upperValid);
        } else {
            SampleRow(m_shownChannels[pair], lower, lowerValid);
        }
        SampleRow(m_shownChannels[pair + 1], upper, upperValid);
        upperHeld = pair + 1;
        const bool allValid = m_pairValid[pair] != 0;
        // The top row is the next pair's first when that pair draws it whole: drawn once, there.
        int last = rowEnd;
        if (allValid && last == r1 && pair + 2 < pass.shown && m_shownRows[pair + 2] > r1 && m_pairValid[pair + 1])
            --last;
        const float span = (float)(r1 - r0);
        const bool rowLoop = pass.rowLoop && pair != pass.widePair;
        if (rowLoop) {
            for (int c = 0; c < W; ++c) {
                pairLower[c] = lower[c] - base[c];
                pairRise[c] = upper[c] - base[c] - pairLower[c];
            }
            part.span = span;
        }
        for (int r = rowBegin; r <= last; ++r) {
            const int y = r - pass.firstRow;
            float* row = m_values + (size_t)y * W;
            const int step = r - r0;
            part.step = step;
            auto draw = [&](int c0, int c1) {
                if (rowLoop) {
                    part.lower = pairLower + c0;
                    part.rise = pairRise + c0;
                    part.diagram = pass.diagram ? pass.diagram + (size_t)y * W + c0 : nullptr;
                    if (CloudRowFast(part, row + c0, m_pixels + (size_t)y * m_stride + 3 * c0, c1 - c0)) return;
                }
                if (pair == pass.widePair) std::fill(row + c0, row + c1, -50.0f);
                else Interpolate(row + c0, lower + c0, upper + c0, base + c0, step, span, c1 - c0);
                ColorRow(y, c0, c1, pass.max, pass.min, pass.diagramFlag, index);
            };
            if (allValid) {
                draw(0, W);
                continue;
            }
            // Columns without both samples keep their earlier pressures and pixels.
            for (int c = 0; c < W;) {
                if (!lowerValid[c] || !upperValid[c]) {
                    ++failed;
                    ++c;
                    continue;
                }
                int end = c;
                while (end < W && lowerValid[end] && upperValid[end]) ++end;
                draw(c, end);
                c = end;
            }
        }
    }
}

// Colours columns c0 .. c1 - 1 of picture row y from their pressures, tinted by impedance
// when the study has impedance channels.
void CCloudImage::ColorRow(int y, int c0, int c1, int max, int min, BYTE diagramFlag, int* index) {
    const float* values = m_values + (size_t)y * m_width;
    const int limit = m_colorCount - 1;
    if (max > min && m_paletteLength > 0) {
        const float low = (float)min, scale = (float)m_paletteLength / (float)(max - min);
        IndexRow(values + c0, index + c0, c1 - c0, low, scale, (float)(m_paletteLength - 1), m_thresholds.data(),
                 limit);
    } else {
        for (int c = c0; c < c1; ++c) index[c] = std::min(ExactIndex(values[c], max, min), limit);
    }
    const COLORREF* palette = m_colors;
    if (diagramFlag && m_diagramColors) {
        LookUpColors(index + c0, palette, m_diagramColors + (size_t)y * m_width + c0, c1 - c0);
    }

    BYTE* row = m_pixels + (size_t)y * m_stride;
    if (!g_hasImpedance) {
        // Blue, green and red bytes as one word; each word's fourth byte is the next pixel's
        // first, written again after it, so the span's last pixel goes byte by byte.
        const uint32_t* words = m_pixelWords.data();
        int c = c0;
#if defined(__x86_64__)
        static const bool shuffle = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
        if (shuffle) c += PackPixelWords(row + 3 * c0, words, index + c0, c1 - c0);
#endif
        for (; c + 1 < c1; ++c) std::memcpy(row + 3 * c, &words[index[c]], 4);
        const COLORREF color = palette[index[c1 - 1]];
        BYTE* p = row + 3 * (c1 - 1);
        p[0] = GetBValue(color);
        p[1] = GetGValue(color);
        p[2] = GetRValue(color);
        return;
    }
    // Blend toward magenta, strongest where the impedance is lowest.
    const float* impedance = m_impedanceValues + (size_t)y * m_width;
    const float threshold = g_impedanceThreshold;
    BYTE* p = row + 3 * c0;
    for (int c = c0; c < c1; ++c, p += 3) {
        const COLORREF color = palette[index[c]];
        const float z = impedance[c];
        float a = z > m_impedanceLimit ? 0.0f : (z > threshold ? 1.0f : z / threshold);
        a = a * a * a;
        p[0] = (BYTE)(a * 255 + (1 - a) * GetBValue(color));
        p[1] = (BYTE)((1 - a) * GetGValue(color));
        p[2] = (BYTE)(a * 255 + (1 - a) * GetRValue(color));
    }
}

// The palette of this render and its entries as pixel words.
void CCloudImage::PreparePalette() {
    static const COLORREF kBlack = RGB(0, 0, 0);
    int length;
    m_colors = LookupPalette(m_palette, length);
    m_colorCount = m_colors ? std::min(length, m_paletteLength) : 1;
    if (!m_colors) m_colors = &kBlack;
    m_pixelWords.resize(std::max<size_t>(m_pixelWords.size(), (size_t)m_colorCount));
    for (int i = 0; i < m_colorCount; ++i) {
        const COLORREF c = m_colors[i];
        m_pixelWords[i] = GetBValue(c) | (GetGValue(c) << 8) | ((uint32_t)GetRValue(c) << 16);
    }
    if (m_palettePlanes.size() >= 3 * (size_t)kPaletteTableEntries * PaletteTables(m_colorCount))
        PalettePlanes(m_colors, m_colorCount, m_palettePlanes.data());
}

// thresholds[k] is the least pressure that GetColor puts at entry k or above, for the range
// max > min; entry 0 and entry P stand below and above every pressure. Kept while the range
// and the palette length stay.
void CCloudImage::PrepareThresholds(int max, int min) {
    if (max <= min || (max == m_thresholdMax && min == m_thresholdMin)) return;
    m_thresholdMax = max;
    m_thresholdMin = min;
    PaletteThresholds(max, min, m_paletteLength, m_thresholds.data());
}

void CCloudImage::DrawImpedanceCloud(int first, int samplesPerWindow) {
    std::fill(m_impedanceBuffer.begin(), m_impedanceBuffer.end(), kNoImpedance);
    m_impedanceScale = 2000.0f;
    if (m_width <= 0 || m_rows <= 0) return;
    const double ratio = (double)samplesPerWindow / m_width;
    if ((m_width + first) * ratio > g_impedanceSampleCount) return;

    int rows[kCloudSensorRowCount];
    for (int k = 0; k < kCloudSensorRowCount; ++k) rows[k] = (int)g_depthScale[k];
    const int channels = std::min({g_impedanceChannelCount, (int)g_impedanceSeries.size(), kCloudSensorRowCount});
    const float threshold = g_impedanceThreshold;
    for (int c = 0; c < m_width; ++c) {
        const int s = (int)((c + first) * ratio);
        for (int k = 0; k + 1 < channels; ++k) {
            const std::vector<float>& lower = g_impedanceSeries[k];
            const std::vector<float>& upper = g_impedanceSeries[k + 1];
            if (s < 0 || s >= (int)lower.size() || s >= (int)upper.size() || rows[k + 1] <= rows[k]) continue;
            const float a = lower[s] / m_impedanceScale, b = upper[s] / m_impedanceScale;
            for (int r = rows[k]; r <= rows[k + 1]; ++r) {
                const int y = r - rows[0] + g_cloudRowOffset;
                if (y < 0 || y >= m_rows) continue;
                float z = (r - rows[k]) * (b - a) / (rows[k + 1] - rows[k]) + a;
                z = std::max(std::min(z, threshold), 0.1f);
                m_impedanceValues[y * m_width + c] = threshold - z;
            }
        }
    }
}
