/*
 * Draws events as small bitmaps by colouring the study's samples into the engine's image buffer
 * and copying that buffer out. DrawFeaturePictures selects the events by study type,
 * DrawEventPicture takes a single mark, and both end in DrawPicture. The pixel and impedance
 * buffers belong to the engine and are overwritten by each picture, so pictures have to be drawn
 * one after another and copied before the next begins. ClearPictureStore separately empties the
 * database table and the folder of stored pictures.
 */
#include "analysis/reports/FeaturePictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/engine/anoparaitem.h"
#include "analysis/render/CloudRows.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/reports/ReportGlobals.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"

namespace {

// Marks a cell that no impedance sample reached. DrawPicture drops the tint for values above the
// engine's m_impedanceLimit, so this value has to lie above that limit for unfilled cells to stay
// untinted.
const float kNoImpedance = 50011.0f;
const int kEventLead = 40;  // samples drawn before an event's window (2 s)

// The palette thresholds of a range: every picture of a report has the same range, and the
// search for them costs more than drawing a picture.
const float* ThresholdsOf(int max, int min, int length)
{
    struct Kept {
        int max = 0, min = 0, length = -1;
        std::vector<float> thresholds;
    };
    // One entry per thread, so no lock is needed. The returned pointer holds only until the same
    // thread asks for another range, which refills the vector. The initial length of -1 makes the
    // first real request compute.
    thread_local Kept kept;
    if (kept.max != max || kept.min != min || kept.length != length) {
        kept.thresholds.assign(length + 1, 0.0f);
        PaletteThresholds(max, min, length, kept.thresholds.data());
        kept.max = max, kept.min = min, kept.length = length;
    }
    return kept.thresholds.data();
}

int SampleCount(const CCloudImage& engine)
{
    // The first channel's length stands for the length of the recording; channels of other lengths
    // are checked column by column while drawing.
    return engine.m_channelData && engine.m_channelCount > 0 ? (int)engine.m_channelData[0].size() : 0;
}

// The picture kinds of the study types other than "食管测压".
bool IsPicturedEvent(int i)
{
    // The index is tested against the size of the result array before the array is read, since
    // there may be more marks than records. The colon results have a bound of their own.
    if (g_testType == "肛直肠测压") {
        if (i >= kMarkRecordCount || !g_anoResults[i].m_included)
            return false;
        const CString& kind = g_anoResults[i].m_kind;
        return kind == "RAIR" || kind == "Contraction" || kind == "Defecation" || kind == "Rest Pressure" ||
               (kind.Left(5) == "Cough" && g_coughEnabled);
    }
    if (g_testType == "ODDIS测压")
        return i < kMarkRecordCount && g_oddiResults[i].m_included && g_oddiResults[i].m_kind == "分析标注";
    if (g_testType == "十二指肠测压") {
        if (i >= kMarkRecordCount || !g_duoResults[i].m_included)
            return false;
        const CString& kind = g_duoResults[i].m_kind;
        return kind == "分析标注" || kind == "咳嗽" || kind == "激发试验" || kind == "进餐";
    }
    if (g_testType == "结肠测压") {
        if (i >= kColonMarkRecordCount || !g_colResults[i].m_included)
            return false;
        const CString& kind = g_colResults[i].m_kind;
        return kind == "HAPCs" || kind == "LAPCs" || kind == "晨起反射" || kind == "胃结肠反射" ||
               kind == "Rest Pressure";
    }
    return false;
}

void ClearPictureRows()
{
    // A database error ends in a message instead of leaving this function, so ClearPictureStore
    // still goes on to empty the folder.
    try {
        g_recordset.CreateInstance("ADODB.Recordset");
        g_recordset->Open(_variant_t("Select * From PImage"), g_connection, adOpenUnspecified, adLockUnspecified,
                          adCmdUnknown);
        // End of file straight after opening means the table is empty, and the delete is skipped.
        const bool rows = !g_recordset->GetadoEOF();
        g_recordset->Close();
        if (rows)
            g_connection->Execute("Delete From PImage", nullptr, adCmdText);
    } catch (const _com_error&) {
        AfxMessageBox("PImage处理失败！");
    }
}

} // namespace

void CFeaturePictures::SensorRows(int tmppy[kSensorRows])
{
    for (int i = 0; i < kSensorRows; ++i)
        tmppy[i] = (int)g_cloudSensorRows[i];
}

int CFeaturePictures::PictureStart(int windowStart, int width, int sampleCount)
{
    // Near the end the picture is moved back to keep its full width: a window start of 1000, width
    // 560 and 1200 samples give min(960, 640) = 640. A recording shorter than the width gives a
    // negative value, which the next line raises to 0.
    const int first = std::min(windowStart - kEventLead, sampleCount - width);
    return std::max(first, 0);
}

// Interpolates linearly between neighbouring impedance sensors and stores the maximum minus the
// value, so low impedance gives a large number and a strong tint. Rows are packed by the picture's
// width, not the engine's, and DrawPicture must index the cells the same way.
void CFeaturePictures::DrawImpedance(CCloudImage& engine, int first, int width, float scale)
{
    const size_t cells = (size_t)engine.m_width * engine.m_rows;
    // The whole buffer is reset, because values of the previous picture would otherwise show
    // through where this one has none.
    std::fill(engine.m_impedanceValues, engine.m_impedanceValues + cells, kNoImpedance);
    int irow[kSensorRows];
    for (int j = 0; j < kSensorRows; ++j)
        irow[j] = (int)g_depthScale[j];
    // The count is held to the series that exist and to the size of irow, as j + 1 indexes both.
    const int channels = std::min({g_impedanceChannelCount, (int)g_impedanceSeries.size(), (int)kSensorRows});
    for (int j = 0; j + 1 < channels; ++j) {
        const std::vector<float>& lower = g_impedanceSeries[j];
        const std::vector<float>& upper = g_impedanceSeries[j + 1];
        const int span = irow[j + 1] - irow[j];
        for (int c = 0; c < width; ++c) {
            const size_t s = (size_t)(first + c);
            if (s >= lower.size() || s >= upper.size())
                break;
            const float a = lower[s] / scale;
            const float b = upper[s] / scale;
            for (int r = irow[j]; r <= irow[j + 1]; ++r) {
                // With a = 2, b = 4 and a span of 4, the row below the first sensor gets 2 + 1 * 2
                // / 4 = 2.5. Two sensors on the same row would divide by zero, so the first one's
                // value is taken.
                float v = span != 0 ? a + (r - irow[j]) * (b - a) / span : a;
                v = v >= g_impedanceMax ? g_impedanceMax : v <= 0.1f ? 0.1f : v;
                const long cell = (long)(r - irow[0] + g_cloudRowOffset) * width + c;
                // The row offset can push a row outside the image, so the cell is checked before
                // it is written.
                if (cell >= 0 && (size_t)cell < cells)
                    engine.m_impedanceValues[cell] = g_impedanceMax - v;
            }
        }
    }
}

std::unique_ptr<CBitmap> CFeaturePictures::DrawPicture(CCloudImage& engine, CDC* dc, const int* tmppy, int first,
                                                       int width, int max, int min, bool wideBand,
                                                       float impedanceScale)
{
    const int sampleCount = SampleCount(engine);
    // The width must fit the image buffer as well as the recording. This also keeps the upper
    // bound of the clamp below from going negative.
    width = std::min({width, engine.m_width, sampleCount});
    if (width <= 0 || engine.m_rows <= 0 || !engine.m_pixels)
        return nullptr;
    first = std::clamp(first, 0, sampleCount - width);

    const bool impedance = impedanceScale > 0 && g_hasImpedance && engine.m_impedanceValues;
    if (impedance)
        DrawImpedance(engine, first, width, impedanceScale);
    // -1 matches no sensor pair, which switches the band off.
    const int band = wideBand ? CCloudImage::WideSpacingPair() : -1;
    const size_t cells = (size_t)engine.m_width * engine.m_rows;
    // The rows go through the topography's row pass, which colours them as GetColor does.
    // Without a palette GetColor gives black, a palette of one entry.
    static const COLORREF kBlack = RGB(0, 0, 0);
    int entries = 0;
    const COLORREF* colors = engine.LookupPalette(engine.m_palette, entries);
    if (!colors)
        colors = &kBlack, entries = 1;
    // Without a valid range or palette length no thresholds can be prepared, and each pixel is
    // coloured through GetColor instead.
    const bool rowPass = max > min && engine.m_paletteLength > 0;
    std::vector<float> values;
    std::vector<BYTE> planes;
    std::vector<int> rise;
    cloudrow pass;
    if (rowPass) {
        // The byte planes are built only for a palette that fits the table limit; otherwise the
        // pass gets a null pointer for them and has just the colours.
        if (PaletteTables(entries) <= kPaletteTablesMax) {
            planes.resize(3 * (size_t)kPaletteTableEntries * PaletteTables(entries));
            PalettePlanes(colors, entries, planes.data());
        }
        values.resize(width);
        rise.resize(width);
        pass.max = max;
        pass.min = min;
        pass.paletteLength = engine.m_paletteLength;
        pass.thresholds = ThresholdsOf(max, min, engine.m_paletteLength);
        pass.limit = entries - 1;
        pass.colors = colors;
        pass.planes = planes.empty() ? nullptr : planes.data();
    }
    for (int j = 0; j + 1 < engine.m_channelCount && j + 1 < kSensorRows; ++j) {
        const std::vector<int>& lower = engine.m_channelData[j];
        const std::vector<int>& upper = engine.m_channelData[j + 1];
        const int span = tmppy[j + 1] - tmppy[j];
        // The columns both sensors have samples for.
        const int columns = std::clamp(std::min((int)lower.size(), (int)upper.size()) - first, 0, width);
        // The band pair is painted with a fixed value instead of an interpolated one, so it cannot
        // use the row pass.
        const bool passed = rowPass && j != band && span > 0;
        if (passed) {
            for (int c = 0; c < columns; ++c)
                rise[c] = upper[first + c] - lower[first + c];
            pass.lower = lower.data() + first;
            pass.rise = rise.data();
            pass.span = (float)span;
        }
        // The body runs only if the upper sensor's row lies beyond the lower one's, so the
        // division by span further down never meets zero.
        for (int r = tmppy[j]; r < tmppy[j + 1]; ++r) {
            const int y = r - tmppy[0];
            if (y < 0 || y >= engine.m_rows)
                continue;
            BYTE* row = engine.m_pixels + (size_t)y * engine.m_stride;
            pass.step = r - tmppy[j];
            // The row pass leaves the palette's bytes, which the impedance tint then starts from.
            const bool drawn = passed && CloudRowFast(pass, values.data(), row, columns);
            // A row the pass has drawn is finished unless impedance has to be blended over it. A
            // row it refused falls through to the pixel loop.
            if (drawn && !impedance)
                continue;
            for (int c = 0; c < width; ++c) {
                const size_t s = (size_t)(first + c);
                if (s >= lower.size() || s >= upper.size())
                    break;
                BYTE* p = row + 3 * c;
                int blue = p[0], green = p[1], red = p[2];
                if (!drawn) {
                    const int p1 = lower[s];
                    // Samples 10 and 30 with a span of 4 give 1 * 20 / 4 + 10 = 15 one row below
                    // the lower index. The cast to float keeps the fraction that an integer
                    // division would lose.
                    const float value = j == band ? -50.0f : (float)((r - tmppy[j]) * (upper[s] - p1)) / span + p1;
                    const COLORREF color = engine.GetColor(value, max, min, engine.m_palette);
                    blue = GetBValue(color), green = GetGValue(color), red = GetRValue(color);
                }
                const size_t cell = (size_t)y * width + c;
                if (impedance && cell < cells) {
                    const float v = engine.m_impedanceValues[cell];
                    // The tint pulls the colour towards magenta. An impedance of half the maximum
                    // gives t = 0.5, cubed 0.125, so the pixel moves one eighth of the way; the
                    // cube keeps middling values faint and lets low impedance stand out.
                    float t = v > engine.m_impedanceLimit ? 0.0f : v > g_impedanceMax ? 1.0f : v / g_impedanceMax;
                    t = t * t * t;
                    blue = (int)((1 - t) * blue + 255 * t);
                    green = (int)((1 - t) * green);
                    red = (int)((1 - t) * red + 255 * t);
                }
                p[0] = (BYTE)blue;
                p[1] = (BYTE)green;
                p[2] = (BYTE)red;
            }
        }
    }

    if (dc)
        dc->FillSolidRect(&engine.m_rect, RGB(255, 255, 255));
    CDC memdc;
    memdc.CreateCompatibleDC(dc);
    auto picture = std::make_unique<CBitmap>();
    picture->CreateCompatibleBitmap(dc, width, engine.m_rows);
    CBitmap* old = memdc.SelectObject(picture.get());
    SetDIBits(memdc, *picture, 0, engine.m_rows, engine.m_pixels, &engine.m_bmi, DIB_RGB_COLORS);
    // A bitmap can be selected into only one device context at a time, so it is released here
    // before it is handed to the caller.
    memdc.SelectObject(old);
    memdc.DeleteDC();
    return picture;
}

std::unique_ptr<CBitmap> CFeaturePictures::DrawEventPicture(CCloudImage& engine, CDC* dc, const int* tmppy,
                                                            int markSample, int width, int max, int min,
                                                            bool wideBand)
{
    const int sampleCount = SampleCount(engine);
    if (markSample < 0 || markSample > sampleCount)
        return nullptr;
    // The lead is taken off here and again in PictureStart, so a mark at 1000 gives a window start
    // of 960 and a picture from 920, unless an end of the recording shifts it.
    const int start = std::max(0, markSample - kEventLead);
    return DrawPicture(engine, dc, tmppy, PictureStart(start, width, sampleCount), width, max, min, wideBand);
}

std::vector<std::unique_ptr<CBitmap>> CFeaturePictures::DrawFeaturePictures(CCloudImage& engine, CDC* dc,
                                                                            const std::vector<markitem>& marks,
                                                                            int max, int min)
{
    std::vector<std::unique_ptr<CBitmap>> pictures;
    int tmppy[kSensorRows];
    SensorRows(tmppy);
    const int sampleCount = SampleCount(engine);
    const bool colonic = g_testType == "结肠测压";
    int n = (int)marks.size();
    if (n < 1) {
        if (colonic)
            AfxMessageBox("找不到事件标记!");
        return pictures;
    }
    if (colonic)
        n = std::min(n, 20);
    // No more pictures are made than there are marks in use among those looked at.
    const size_t room = (size_t)std::count_if(marks.begin(), marks.begin() + n, [](const markitem& m) { return m.m_inUse; });
    g_pictureStarts.clear();

    const bool oesophageal = g_testType == "食管测压";
    for (int i = 0; i < n && pictures.size() < room; ++i) {
        const int s = marks[i].m_sample;
        if (s < 0 || s > sampleCount)
            continue;
        const int start = std::max(0, s - kEventLead);
        std::unique_ptr<CBitmap> picture;
        if (oesophageal) {
            if (i >= kMarkRecordCount || !g_esoResults[i].m_selected)
                continue;
            // The width follows the event: a mark at 1000 with a window of 300 is drawn from 960
            // to 1300, 340 samples. The other study types use a fixed width.
            const int end = std::min(s + g_esoResults[i].m_windowLength, sampleCount);
            picture = DrawPicture(engine, dc, tmppy, start, end - start, max, min, false, 5000.0f);
        } else {
            if (!IsPicturedEvent(i))
                continue;
            picture = DrawPicture(engine, dc, tmppy, PictureStart(start, kEventPictureWidth, sampleCount),
                                  kEventPictureWidth, max, min, g_testType == "肛直肠测压");
            // A start is stored only along with a picture, so both lists keep the same index.
            if (picture)
                g_pictureStarts.push_back(start - kEventLead);
        }
        if (picture)
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

void ClearPictureStore(CString folder)
{
    // Without a database (a window opened before the main window connected) only the folder.
    if (g_connection)
        ClearPictureRows();

    // Every deletable entry goes; one message for those that stay.
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "\\*.*");
    bool failed = false;
    while (more) {
        // FindNextFile loads the current entry and tells whether another follows. The last entry
        // is therefore still handled in the pass in which more becomes false.
        more = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        // DeleteFile does not remove directories, so a subfolder stays and leads to the message
        // after the loop.
        if (!DeleteFile(folder + "\\" + finder.GetFileName()))
            failed = true;
    }
    finder.Close();
    if (failed)
        AfxMessageBox("子文件删除失败");
}
