/*
 * Prepares the pressures of an anorectal matrix catheter for a 3D window that a separate library
 * draws. Open works out the sensor depths, loads the library and hands it the starting tables. For
 * a moment in the study, FillRingMatrixAt spreads the raw sensor rows into g_matrixRingTable.
 * Update reads that table together with g_columnSamples, so both must be filled first; it then
 * interpolates around and along the catheter, colours the grid and passes it on through Send. The
 * flag g_3dViewShown gates Update and Send, and Send clears it once the library reports its window
 * closed.
 */
#include "analysis/topography/Anorectal3DView.h"

#include <algorithm>
#include <cmath>

#include "analysis/render/RenderSettings.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/topography/CloudWindowState.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"

int g_matrixGridWidth = 0, g_matrixGridHeight = 0, g_matrixGridStep = 0;

// Maps a value linearly onto the palette; context must point to a viewcolors. With 256 colours
// over 0 to 100, a value of 50 gives index 128. The limits are tested first, so the division never
// sees an empty range.
COLORREF ViewColor(float value, const void* context) {
    const viewcolors& colors = *static_cast<const viewcolors*>(context);
    const std::vector<COLORREF>& palette = *colors.palette;
    if (palette.empty())
        return RGB(255, 255, 255);
    const int last = (int)palette.size() - 1;
    if (value >= colors.upper)
        return palette[last];
    if (value <= colors.lower || colors.upper <= colors.lower)
        return palette[0];
    const int index = (int)((value - colors.lower) * palette.size() / (colors.upper - colors.lower));
    return palette[std::clamp(index, 0, last)];
}

// One shared instance, built on the first call and destroyed at program exit, which also releases
// the library object.
CAnorectal3DView& Anorectal3DView() {
    static CAnorectal3DView view;
    return view;
}

namespace {

// Applied to the channel table alone; the values behind the coloured grid keep their full range.
float Clamp150(float v) { return std::clamp(v, -10.0f, 150.0f); }

} // namespace

CAnorectal3DView::CAnorectal3DView() = default;

CAnorectal3DView::~CAnorectal3DView() { delete m_library; }

// The count checks also protect Update, which takes cells modulo g_matrixColumnCount and divides
// by it.
bool CAnorectal3DView::Applies() const {
    return IsMatrixCatheter(g_catheterModel) && g_testType == "肛直肠测压" && g_matrixSensorCount > 0 &&
           g_pressureSensorCount >= g_matrixSensorCount && g_matrixColumnCount > 0;
}

// Loads the library on first use and keeps it for later calls. After a failure the pointer is null
// again, so the next call retries and shows the caller's text once more.
bool CAnorectal3DView::LoadLibraryOnce(const char* missingText) {
    if (!m_library) {
        const CString path = g_exeDir + "\\Kelvoria.dll";
        if (PathFileExists(platform::LibraryFileName(path)))
            m_library = new platform::ScopedLibrary(path);
        // Covers both a file that is not there and one that was found but did not load.
        if (!m_library || !*m_library) {
            delete m_library;
            m_library = nullptr;
            AfxMessageBox(missingText, MB_OK);
            return false;
        }
    }
    return true;
}

// Takes every 16th point of the fine grid, x along the catheter and y around it: cell (2, 5) reads
// row 32, column 80. The fine grid must therefore reach index 16 * (kGrid - 1) both ways. An empty
// one stands for a uniform 30. Cells with x = 0 or y < 3 stay white.
void CAnorectal3DView::FillGrid(const std::vector<float>& fine, int fineWidth,
                                COLORREF (*color)(float, const void*), const void* context) {
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y) {
            COLORREF c = RGB(255, 255, 255);
            if (x >= 1 && y >= 3)
                c = color(fine.empty() ? 30.0f : fine[(size_t)(16 * x) * fineWidth + 16 * y], context);
            m_grid[x][y][0] = GetRValue(c);
            m_grid[x][y][1] = GetGValue(c);
            m_grid[x][y][2] = GetBValue(c);
        }
}

void CAnorectal3DView::Open(COLORREF (*color)(float, const void*), const void* context) {
    const int N = std::max(g_matrixSensorCount, 0);
    const int C = std::max(g_matrixColumnCount, 0);
    // At least one element, so that data() still points at a float when there are no sensors.
    m_sensorDepths.assign(std::max(N, 1), 0.0f);
    float sum = 0.0f;
    for (int i = 0; i < N; ++i) {
        // The spacing is added before the depth is taken, so the first sensor already lies one
        // spacing off: depth 15 with 1 cm spacings gives 14, 13, 12.
        sum += i < (int)g_sensorSpacing.size() ? g_sensorSpacing[i] : 0.0f;
        m_sensorDepths[i] = g_catheterDepth - sum;
    }
    m_viewOffset = (N > 0 ? m_sensorDepths[N - 1] : 0.0f) + 60.0f - (g_lesLowerEdge - g_sphincterEdgeToCentre);
    g_matrixGridWidth = kGrid;
    g_matrixGridHeight = kGrid;
    g_matrixGridStep = 3;
    FillGrid({}, 0, color, context);
    m_viewTable.assign(N, std::vector<float>(C + 1, 0.0f));
    m_channelTable.assign(N, std::vector<float>(C + 1, 0.0f));
    if (!LoadLibraryOnce("DLL加载失败,请重试"))
        return;
    // The decorated stdcall name carries the argument size: 12 arguments of 4 bytes make 48. A
    // change to the parameter list has to match the name.
    auto show = m_library->Export<Show3DDialogProc>("_ShowDlg@48");
    if (!show) {
        AfxMessageBox("DLL中不存在指定的函数ShowDlg", MB_OK);
        return;
    }
    // The library takes arrays of row pointers. They point into the vectors, so they are rebuilt
    // after each reassignment of a table.
    m_viewRows.clear();
    for (std::vector<float>& row : m_viewTable)
        m_viewRows.push_back(row.data());
    m_positionRows.clear();
    for (std::vector<int>& row : g_matrixPositions)
        m_positionRows.push_back(row.data());
    show(m_viewRows.data(), N, C, 300.0f, 90.0f, &m_grid[0][0][0], m_sensorDepths.data(), m_viewOffset,
         m_positionRows.data(), g_patientId, g_operationNumber, g_matrixRingCount);
}

void CAnorectal3DView::Update(int column, COLORREF (*color)(float, const void*), const void* context) {
    if (!g_3dViewShown || !Applies())
        return;
    const int N = g_matrixSensorCount;
    const int C = g_matrixColumnCount;
    const int G = std::max(g_matrixRingCount, 1);
    const int F = g_matrixRingFirst, L = g_matrixRingLast;
    std::vector<std::vector<float>> T(N, std::vector<float>(C + 1, 0.0f));
    m_channelTable.assign(N, std::vector<float>(C + 1, 0.0f));
    const int k = std::clamp(column, 0, kColumnSampleColumns - 1);
    for (int r = 0; r < N; ++r) {
        // Table rows run opposite to g_matrixPositions: with 10 rows, row 0 uses position row 9.
        const int catheterRow = N - 1 - r;
        // Rows strictly between N - L and N - F carry a ring of sensors: N = 10, F = 2, L = 6
        // gives rows 5 to 7, the same channels FillRingMatrixAt treats as rings when both counts
        // agree.
        const bool ring = N - L < r && r < N - F && catheterRow < (int)g_matrixPositions.size() &&
                          r < (int)g_matrixRingTable.size();
        if (ring) {
            const std::vector<int>& positions = g_matrixPositions[catheterRow];
            auto valueAt = [&](int p) {
                // Position F + 1 is the first place of the ring. The second modulo keeps the index
                // from going negative: with G = 6 and F = 2, position 3 gives 0 and position 2
                // gives 5.
                const int index = (((p - 1 - F) % G) + G) % G;
                const std::vector<int>& ringValues = g_matrixRingTable[r];
                return index < (int)ringValues.size() ? (float)ringValues[index] : 0.0f;
            };
            int a = -1, first = -1;
            float va = 0.0f, vfirst = 0.0f;
            // Fills count cells from v0 towards v1 without reaching v1, which belongs to the next
            // span: 20 to 60 over 4 cells gives 20, 30, 40, 50. Cells wrap past the last column.
            auto span = [&](int from, float v0, int count, float v1) {
                for (int i = 0; i < count; ++i) {
                    const int cell = (from + i) % C;
                    T[r][cell] = v0 + i * (v1 - v0) / count;
                    // The end values are clamped, not the result: from 100 to 200 over 2 cells,
                    // the second cell is 125 here and 150 in T.
                    m_channelTable[r][cell] = Clamp150(v0) + i * (Clamp150(v1) - Clamp150(v0)) / count;
                }
            };
            for (int c = 0; c < C && c < (int)positions.size(); ++c) {
                if (positions[c] <= 0)
                    continue;
                const float v = valueAt(positions[c]);
                if (a >= 0)
                    span(a, va, c - a, v);
                else {
                    first = c;
                    vfirst = v;
                }
                a = c;
                va = v;
                // At the column of the ring's last sensor, the remaining cells are filled back to
                // the first one. With C = 48, G = 6 and the first sensor at 0, that is column 40
                // and 8 cells.
                if (c == (G - 1) * (C / G) && first >= 0)
                    span(a, va, first + (C - 1 - a) + 1, vfirst);
            }
        } else {
            const float v = r < kColumnSampleChannels ? (float)g_columnSamples[r][k] : 0.0f;
            for (int c = 0; c < C; ++c) {
                T[r][c] = v;
                m_channelTable[r][c] = Clamp150(v);
            }
        }
        // The extra column repeats the first, so the interpolation around the catheter below
        // closes without a seam.
        T[r][C] = T[r][0];
    }
    // Along the catheter, then around it, into the fine grid (a single row has no depth step).
    std::vector<float> rows((size_t)kFine * (C + 1), 1000.0f);
    // Fine rows per gap between neighbouring sensors: 9 sensors have 8 gaps, giving 1024 / 8 =
    // 128.
    const float rs = N > 1 ? 64.0f * 16.0f / (N - 1) : 0.0f;
    for (int c = 0; c <= C; ++c) {
        int row = 0;
        for (int r = 0; r + 1 < N && row < kFine; ++r)
            for (int i = 0; i < (int)rs && row < kFine; ++i, ++row)
                rows[(size_t)row * (C + 1) + c] = T[r][c] + i * (T[r + 1][c] - T[r][c]) / rs;
    }
    std::vector<float> fine((size_t)kFine * kFine, 0.0f);
    const float cs = (float)kFine / C;
    for (int y = 0; y < kFine; ++y) {
        int x = 0;
        for (int c = 1; c <= C && x < kFine; ++c) {
            const float b0 = rows[(size_t)y * (C + 1) + c - 1], b1 = rows[(size_t)y * (C + 1) + c];
            for (int i = 0; i < (int)cs && x < kFine; ++i, ++x)
                fine[(size_t)y * kFine + x] = b0 + i * (b1 - b0) / cs;
        }
    }
    FillGrid(fine, kFine, color, context);
    Send();
}

void CAnorectal3DView::Send() {
    if (!g_3dViewShown)
        return;
    if (!LoadLibraryOnce("DLL加载失败"))
        return;
    auto send = m_library->Export<Show3DDataProc>("_ShowData@16");
    if (!send) {
        AfxMessageBox("DLL中不存在指定的函数ShowData", MB_OK);
        return;
    }
    // Update has reassigned m_channelTable, so earlier row pointers may be stale.
    m_channelRows.clear();
    for (std::vector<float>& row : m_channelTable)
        m_channelRows.push_back(row.data());
    m_lastResult = send(m_channelRows.data(), &m_grid[0][0][0], 0.0f, 0);
    // The view's window was closed: nothing is sent until it is opened again.
    if (m_lastResult == -1)
        g_3dViewShown = 0;
}

void CAnorectal3DView::FillRingMatrixAt(int sample) {
    if (g_testType != "肛直肠测压" || !IsMatrixCatheter(g_catheterModel))
        return;
    const int P = g_pressureSensorCount;
    const int G = std::max(g_matrixRingCount, 1);
    const int F = g_matrixRingFirst, L = g_matrixRingLast;
    const int c0 = P - L + 1, c1 = P - F;
    // Raw sensor rows follow the first P rows of g_pressureData. A missing or empty row reads as
    // 0, and a sample outside the row takes the nearest end.
    auto raw = [&](int k) {
        const int row = P + k;
        if (row < 0 || row >= (int)g_pressureData.size() || g_pressureData[row].empty())
            return 0;
        const samplerow& v = g_pressureData[row];
        return v[(size_t)std::clamp(sample, 0, (int)v.size() - 1)];
    };
    const int channels = std::max(g_recordedChannelCount, 0);
    g_matrixRingTable.assign(channels, std::vector<int>(G, 0));
    const bool kt02 = g_catheterModel == "KT7702-02-3D", kt03 = g_catheterModel == "KT7702-03-3D";
    for (int c = 0; c < channels; ++c) {
        std::vector<int>& ring = g_matrixRingTable[c];
        // Channels before c0 have fewer sensors than ring places, so one reading serves several
        // places, depending on the model.
        if (c < c0) {
            if (kt02 && c == 0) {
                for (int j : {0, 1, 5}) if (j < G) ring[j] = raw(0);
                for (int j : {2, 3, 4}) if (j < G) ring[j] = raw(1);
            } else if (kt02) {
                // Two readings per channel, each for half the ring: channel 3 uses raw 6 and 7.
                for (int j : {0, 4, 5}) if (j < G) ring[j] = raw(2 * c);
                for (int j : {1, 2, 3}) if (j < G) ring[j] = raw(2 * c + 1);
            } else if (kt03 && c == 0) {
                std::fill(ring.begin(), ring.end(), raw(0));
            } else if (kt03) {
                const int sources[6] = {1, 1, 3, 3, 2, 2};
                for (int j = 0; j < G && j < 6; ++j) ring[j] = raw(sources[j]);
            } else {
                std::fill(ring.begin(), ring.end(), raw(c));
            }
        } else if (c < c1) {
            for (int j = 0; j < G; ++j) {
                // These two models start 2 raw rows later and one place round: with G = 6 and c0 =
                // 2, channel 2 puts raw 4 to 9 into places 1 to 5 and then 0. Otherwise the order
                // is reversed, raw 7 down to 2 in places 0 to 5.
                if (kt02 || kt03)
                    ring[(j + 1) % G] = raw((c - c0) * G + c0 + 2 + j);
                else
                    ring[j] = raw((c - c0) * G + c0 + G - 1 - j);
            }
        } else {
            // Each ring channel used G raw rows instead of one, so later channels skip the
            // surplus: 3 ring channels of 6 give 15, or 17 with the 2 extra rows. With c0 = 2,
            // channel 5 then reads raw 22, right after the last ring's 21.
            const int shift = (L - F - 1) * (G - 1) + (kt02 || kt03 ? 2 : 0);
            std::fill(ring.begin(), ring.end(), raw(c + shift));
        }
    }
}
