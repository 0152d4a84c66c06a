// The 3-D view of the anal canal for catheters with sensor rings: the matrix layout read from
// the catheter tables, and the pressure table and 64 x 64 colour picture handed to the outside
// view library every 50 ms.
#include <algorithm>
#include <cstdlib>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/PatientQuery.h"
#include "acquisition/shell/ShellGlobals.h"
#include "platform/db/Variant.h"
#include "platform/base/Library.h"
#include "platform/ui/MessageBox.h"

namespace {

// Reads the ring layout of a 3-D catheter, opens the outside view and feeds it a pressure table
// and a colour picture. Load3DMatrixLayout fills the position table and the shape globals; an
// empty g_matrixChannelTable means there is no usable layout, and both Open3DView and Feed3DView
// refuse to work with one. Feed3DView interpolates sensor values round each ring, stretches that
// field onto the picture grid and passes both to Send3DData. Opening and sending share one library
// handle, loaded by whichever needs it first. Clearing g_matrixViewOpen stops the feed.
const char kLayoutError[] = "该3D导管配置参数错误,矩阵列数为0或矩阵位置为空。请选择其他导管配置！";
const char kLayoutTooLarge[] = "该3D导管矩阵超出范围（最多64行、63列），请选择其他导管配置！";
constexpr int kFine = 1024;  // rows and columns of the upsampled field
constexpr int kMaxColumns = kMatrixGridSize - 1;  // one extra column closes the ring

using ShowDlgProc = void (*)(float**, int, int, float, float, int***, float*, float, int**, const char*,
                             const char*, int);
using ShowDataProc = int (*)(float**, int***, float, int);

// Limits only the values of the pressure table; the picture is painted from the unlimited ones.
float Clamp(float v)
{
    return std::clamp(v, -10.0f, 150.0f);
}

// The picture as the library takes it: row pointers to cell pointers to red, green, blue.
int*** GridRows()
{
    // Static, because the returned pointers must stay valid after the call. The cells point into
    // g_matrixGrid itself, so a later PaintCell shows through without building new rows.
    static int* cells[kMatrixGridSize][kMatrixGridSize];
    static int** rows[kMatrixGridSize];
    for (int x = 0; x < kMatrixGridSize; ++x) {
        for (int y = 0; y < kMatrixGridSize; ++y)
            cells[x][y] = g_matrixGrid[x][y];
        rows[x] = cells[x];
    }
    return rows;
}

void PaintCell(int x, int y, COLORREF c)
{
    // A COLORREF keeps red in its lowest byte: RGB(255, 128, 0) is 0x0080FF and gives 255, 128, 0.
    g_matrixGrid[x][y][0] = c & 0xFF;
    g_matrixGrid[x][y][1] = (c >> 8) & 0xFF;
    g_matrixGrid[x][y][2] = (c >> 16) & 0xFF;
}

} // namespace

// Each record describes one sensor row as a comma-separated list of channel numbers, with 0 for a
// column without a sensor. The shape globals are written only after the whole read has succeeded
// and the size has passed.
void CDrawDlg::Load3DMatrixLayout()
{
    if (!ThreeDCatheterModel())
        return;
    const int R = g_pressureSensorCount;
    int C = 0, S = 0, ringRows = 0, M = 0, row = 0;
    CString positions;
    bool tooLarge = R > kMatrixGridSize;
    try {
        CPatientQuery query;
        query.m_statement = "SELECT m.[3D矩阵列数], s.[3D矩阵位置], m.Pressure传感器数 FROM 导管主表 m "
                            "INNER JOIN 导管从表 s ON m.导管编号 = s.导管编号 "
                            "WHERE m.导管型号 = ? AND s.传感器类型 = ? ORDER BY s.序号";
        query.m_values.push_back(_variant_t((const char*)g_catheterModel));
        query.m_values.push_back(_variant_t("Pressure传感器数"));
        if (!query.Open())
            return;
        // An empty position text on any record leaves positions empty and so rejects the layout
        // below. An empty column count on a later record merely ends the read, keeping the rows
        // before it.
        for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext(), ++row) {
            const CString columns = VariantToText(g_recordset->GetCollect(0L));
            if (columns.IsEmpty())
                break;
            C = std::atoi(columns);
            positions = VariantToText(g_recordset->GetCollect(1L));
            if (positions.IsEmpty())
                break;
            // Tested before the table is sized, so a negative or huge count never reaches the
            // vector. Zero passes here and is rejected after the read.
            if (C > kMaxColumns || C < 0) {
                tooLarge = true;
                break;
            }
            // A table of another shape (an earlier catheter) is laid out again.
            if (g_matrixPositions.size() != (size_t)R || (R > 0 && g_matrixPositions[0].size() != (size_t)C))
                g_matrixPositions.assign(R, std::vector<int>(C, 0));
            int sensors = 0, piece = 0;
            // Splits the text at its commas: "0,3,0,7" gives four pieces, of which two count as
            // sensors. An empty piece reads as 0.
            for (int start = 0;; ++piece) {
                const int comma = positions.Find(',', start);
                const CString text = comma < 0 ? positions.Mid(start) : positions.Mid(start, comma - start);
                const int n = std::atoi(text);
                // Pieces past the column count and rows past the sensor count have no cell.
                if (row < (int)g_matrixPositions.size() && piece < (int)g_matrixPositions[row].size())
                    g_matrixPositions[row][piece] = n;
                sensors += n > 0;
                if (comma < 0)
                    break;
                start = comma + 1;
            }
            // Rows of one sensor count as lead rows only until the first ring; rows of four or
            // more count as rings. Rows of two or three add to neither count.
            if (sensors == 1 && ringRows == 0)
                ++S;
            else if (sensors >= 4)
                ++ringRows;
            M = std::max(M, sensors);
        }
        g_recordset->Close();
    } catch (const _com_error&) {
        ShowMessageBox(this, "读取3D导管矩阵配置失败", nullptr, MB_OK);
        return;
    }
    // The shape globals keep their earlier values here; the emptied channel table is what blocks
    // the view.
    if (tooLarge) {
        ShowMessageBox(this, kLayoutTooLarge, nullptr, MB_OK);
        g_matrixChannelTable.clear();
        return;
    }
    g_matrixSensorCount = R;
    g_matrixColumnCount = C;
    g_matrixLeadCount = S;
    // One past the last ring row, counted from the lead end: 2 lead rows and 5 rings give 8.
    g_matrixRingEnd = S + ringRows + 1;
    g_matrixRingWidth = M;
    SetMatrixLayout(R);
    if (C == 0 || positions.IsEmpty()) {
        ShowMessageBox(this, kLayoutError, nullptr, MB_OK);
        g_matrixChannelTable.clear();
        return;
    }
    // This non-empty table is the mark of a usable layout. Its rows are as wide as
    // g_matrixColumnCount, which Feed3DView relies on when it writes them.
    g_matrixChannelTable.assign(R, std::vector<float>(C, 0.0f));
}

// Starts the view with a table of zeros and a picture in one colour; real values come with the
// first Feed3DView. Returns false after a message when the layout, the cloud renderer, the library
// or its function is missing.
bool CDrawDlg::Open3DView()
{
    const int R = g_matrixSensorCount, C = g_matrixColumnCount;
    if (g_matrixChannelTable.empty() || !m_pScrollCloud) {
        ShowMessageBox(this, kLayoutError, nullptr, MB_OK);
        return false;
    }
    std::vector<std::vector<float>> zero(R, std::vector<float>(C, 0.0f));
    std::vector<float*> zeroRows(R);
    for (int i = 0; i < R; ++i)
        zeroRows[i] = zero[i].data();
    std::vector<float> depths(std::max(R, 1));
    float sum = 0.0f;
    for (int i = 0; i < R; ++i) {
        depths[i] = 15.0f - (float)i;
        if (i < g_pressureSensorCount) {
            // The sum includes the row's own spacing: from a depth of 10 with spacings 1 and 2 the
            // rows lie at 9 and 7. A missing spacing adds nothing.
            sum += i < (int)g_sensorSpacing.size() ? g_sensorSpacing[i] : 0.0f;
            depths[i] = g_catheterDepthCopy - sum;
        }
    }
    const float length = depths[std::max(R - 1, 0)] + 60.0f - (g_lesLowerEdge - g_sphincterEdgeToCentre);
    const COLORREF start = m_pScrollCloud->GetColor(10.0f);
    for (int x = 0; x < kMatrixGridSize; ++x)
        for (int y = 0; y < kMatrixGridSize; ++y)
            PaintCell(x, y, start);

    if (!m_3dLibrary)
        m_3dLibrary = LoadLibrary(g_exeDir + "\\Kelvoria.dll");
    if (!m_3dLibrary) {
        ShowMessageBox(this, "DLL加载失败", nullptr, MB_OK);
        return false;
    }
    // The number in the exported name is the size of the arguments in bytes: twelve of 4 bytes
    // make 48. A changed parameter list needs another name.
    auto show = reinterpret_cast<ShowDlgProc>(GetProcAddress(m_3dLibrary, "_ShowDlg@48"));
    if (!show) {
        ShowMessageBox(this, "DLL中不存在指定的函数ShowDlg", nullptr, MB_OK);
        return false;
    }
    // These rows go in table order, whereas Feed3DView fills the pressure rows from the opposite
    // end.
    std::vector<int*> positionRows(g_matrixPositions.size());
    for (size_t i = 0; i < g_matrixPositions.size(); ++i)
        positionRows[i] = g_matrixPositions[i].data();
    show(zeroRows.data(), R, C, 300.0f, 90.0f, GridRows(), depths.data(), length, positionRows.data(), g_patientId,
         g_operationNumber, g_matrixRingWidth);
    return true;
}

// The first pass along the catheter at fine row r of column c: R - 1 intervals of
// trunc(1024 / (R - 1)) rows each, 1000 where no interval reaches.
static float UpsampleAlong(const float (*work)[kMatrixGridSize + 1], int R, int c, int r)
{
    if (R < 2)
        return 1000.0f;
    // The interval length is cut to whole rows but the slope uses the exact step. With R = 20 the
    // step is 53.89 and the length 53, so 19 intervals end at row 1007 and row 1008 gets 1000.
    const float step = (float)kFine / (float)(R - 1);
    const int perInterval = std::max((int)step, 1);
    const int i = r / perInterval, t = r - i * perInterval;
    if (i >= R - 1)
        return 1000.0f;
    return work[i][c] + (float)t * (work[i + 1][c] - work[i][c]) / step;
}

// Builds one frame: sensor values to a field of R rows and C columns, the field to the picture,
// then both to the library. It returns silently whenever the view or its tables are not ready.
void CDrawDlg::Feed3DView()
{
    if (!g_matrixViewOpen || g_testType != "肛直肠测压" || !m_cloudView)
        return;
    const int R = g_matrixSensorCount, C = g_matrixColumnCount, M = std::max(g_matrixRingWidth, 1);
    if (g_pressureSensorCount < R || (int)g_matrixChannelTable.size() < R || R <= 0 || C <= 0 || !m_pScrollCloud)
        return;
    const int first = g_matrixLeadCount, last = g_matrixRingEnd;
    // Static to keep some 16 KB off the stack, so two calls must not overlap. It is cleared for
    // each frame because cells that no sensor reaches are not written.
    static float work[kMatrixGridSize][kMatrixGridSize + 1];
    std::fill(&work[0][0], &work[0][0] + sizeof work / sizeof(float), 0.0f);
    {
        // Covers just the reading of the live values; painting and the library call run after it
        // is released.
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        for (int i = 0; i < R; ++i) {
            std::vector<float>& table = g_matrixChannelTable[i];
            std::fill(table.begin(), table.end(), 0.0f);
            const std::vector<int>* ring = i < (int)m_matrixRows.size() ? &m_matrixRows[i] : nullptr;
            auto ringValue = [&](int k) { return ring && k < (int)ring->size() ? (float)(*ring)[k] : 0.0f; };
            // Rows run opposite to the layout table. With R = 10, first = 2 and last = 8, rows 0
            // to 2 and 8 to 9 carry one value all round, and rows 3 to 7 are the five rings.
            if (i <= R - last || i >= R - first) {
                const float v = i < (int)g_channelNewest.size() ? (float)g_channelNewest[i] : 0.0f;
                for (int j = 0; j < C; ++j) {
                    work[i][j] = v;
                    table[j] = Clamp(v);
                }
            } else if (R - 1 - i < (int)g_matrixPositions.size()) {
                const std::vector<int>& layout = g_matrixPositions[R - 1 - i];
                int firstColumn = -1, firstIndex = 0, previous = -1, previousIndex = 0;
                for (int j = 0; j < C && j < (int)layout.size(); ++j) {
                    const int n = layout[j];
                    if (n <= 0)
                        continue;
                    // Turns a channel number into its place in the ring. With first = 2 and M = 4,
                    // channel 3 gives 0 and channel 8 gives 1; the second remainder keeps numbers
                    // below the rings from going negative.
                    const int k = (((n - 1 - first) % M) + M) % M;
                    if (firstColumn < 0) {
                        firstColumn = j;
                        firstIndex = k;
                    } else {
                        const float a = ringValue(previousIndex), b = ringValue(k);
                        // Fills from the previous sensor up to, but not including, this one: 140
                        // and 180 four columns apart give 140, 150, 160, 170. The table limits the
                        // ends first and gets 140, 142.5, 145, 147.5.
                        for (int t = 0; t < j - previous; ++t) {
                            work[i][previous + t] = a + (float)t * (b - a) / (float)(j - previous);
                            table[previous + t] = Clamp(a) + (float)t * (Clamp(b) - Clamp(a)) / (float)(j - previous);
                        }
                        // The column of the last sensor when M sensors are spread evenly from
                        // column 0: with M = 4 and C = 16 it is 12, and columns 12 to 15 lead back
                        // to the first sensor.
                        if (j == (M - 1) * (C / M)) {
                            // Back round to the first sensor of the ring.
                            const float a2 = b, b2 = ringValue(firstIndex);
                            const int n2 = firstColumn + C - j;
                            for (int t = 0; t < n2; ++t) {
                                const int cell = (j + t) % C;
                                work[i][cell] = a2 + (float)t * (b2 - a2) / (float)n2;
                                table[cell] = Clamp(a2) + (float)t * (Clamp(b2) - Clamp(a2)) / (float)n2;
                            }
                        }
                    }
                    previous = j;
                    previousIndex = k;
                }
            }
            // Repeats column 0, so the last interval of the second pass has a right-hand
            // neighbour.
            work[i][C] = work[i][0];
        }
    }
    // Only every sixteenth fine row and column reaches the picture: the two upsampling
    // passes are evaluated at those cells alone.
    const float step = (float)kFine / (float)C;
    const int perInterval = std::max((int)step, 1);
    for (int x = 0; x < kMatrixGridSize; ++x) {
        for (int y = 0; y < kMatrixGridSize; ++y) {
            if (x == 0 || y < 3) {
                PaintCell(x, y, RGB(255, 255, 255));
                continue;
            }
            const int r = 16 * x, q = 16 * y;
            const int j = q / perInterval, t = q - j * perInterval, c = j + 1;
            float value = 0.0f;
            // Columns past the last whole interval keep 0: with C = 50 the intervals are 20 wide
            // and end at 1000, so y = 63, fine column 1008, lies outside.
            if (c <= C) {
                const float a = UpsampleAlong(work, R, c - 1, r), b = UpsampleAlong(work, R, c, r);
                value = a + (float)t * (b - a) / step;
            }
            PaintCell(x, y, m_pScrollCloud->GetColor(value));
        }
    }
    Send3DData(g_matrixChannelTable, GridRows());
}

void CDrawDlg::Send3DData(std::vector<std::vector<float>>& table, int*** grid)
{
    if (!m_3dLibrary)
        m_3dLibrary = LoadLibrary(g_exeDir + "\\Kelvoria.dll");
    // A failure is told once: the frames stop until the view is opened again.
    if (!m_3dLibrary) {
        // Cleared before the message box, so a feed that arrives while the box is open already
        // finds the view closed.
        g_matrixViewOpen = 0;
        ShowMessageBox(this, "DLL加载失败", nullptr, MB_OK);
        return;
    }
    auto send = reinterpret_cast<ShowDataProc>(GetProcAddress(m_3dLibrary, "_ShowData@16"));
    if (!send) {
        g_matrixViewOpen = 0;
        ShowMessageBox(this, "DLL中不存在指定的函数ShowData", nullptr, MB_OK);
        return;
    }
    std::vector<float*> rows(table.size());
    for (size_t i = 0; i < table.size(); ++i)
        rows[i] = table[i].data();
    m_3dViewResult = send(rows.data(), grid, 0.0f, 0);
    // The library's answer of -1 ends the feed.
    if (m_3dViewResult == -1)
        g_matrixViewOpen = 0;
}
