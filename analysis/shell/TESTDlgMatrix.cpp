// The 3-D catheter matrix layout of the main window, read from the catheter tables.
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/ShellStatement.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/Anorectal3DView.h"
#include "platform/ui/MessageBox.h"

namespace {

// Reads the sensor layout of a 3-D catheter from the catheter tables and builds the shared matrix
// tables from it. The query gives one row of comma-separated positions per table line; each is
// split, stored in g_matrixPositions and counted to find where the ring rows begin and end. The
// sizes found this way then determine the ring and channel tables. The study-file loader gets here
// through the hook at the end, which turns a failed query into an exception.
const char kMatrixQuery[] =
    "SELECT 导管主表.[3D矩阵列数],导管从表.[3D矩阵位置],导管主表.[Pressure传感器数] FROM 导管主表 INNER JOIN 导管从表 "
    "ON 导管主表.导管编号=导管从表.导管编号 WHERE 导管主表.导管型号=? AND 导管从表.传感器类型='Pressure传感器数' "
    "ORDER BY 导管从表.序号";

template <typename T>
void Allocate(std::vector<std::vector<T>>& table, int rows, int columns)
{
    // Negative sizes count as zero, since a cast to size_t would make them huge. Old contents are
    // replaced by default values.
    table.assign((size_t)std::max(rows, 0), std::vector<T>((size_t)std::max(columns, 0), T()));
}

} // namespace

void CTESTDlg::SplitString(const CString& text, char separator, CStringArray& pieces)
{
    CString rest = text;
    for (int at = rest.Find(separator); at >= 0; at = rest.Find(separator)) {
        pieces.Add(rest.Left(at));
        rest = rest.Mid(at + 1);
    }
    // The rest after the last separator is added as well, so "1,,2" gives "1", an empty piece and
    // "2", and an empty text gives one empty piece. Positions are thus kept.
    pieces.Add(rest);
}

BOOL CTESTDlg::Load3DCatheterMatrix()
{
    // This model's matrix is stored in the tables under a name of its own.
    const CString model = g_catheterModel == "LQ5107" ? CString("LQ5107-3D") : g_catheterModel;
    if (!(CShellStatement(kMatrixQuery) << _variant_t(model)).Open())
        return FALSE;
    g_matrixSensorCount = g_pressureSensorCount;
    // The counters below add up row by row, so values from an earlier study must be cleared first.
    g_matrixColumnCount = 0;
    g_matrixRingFirst = 0;
    g_matrixRingLast = 0;
    g_matrixRingCount = 0;
    CString positions;
    for (int row = 0; !g_recordset->GetadoEOF(); g_recordset->MoveNext(), ++row) {
        const CString columns = VariantToText(g_recordset->GetCollect(_variant_t(0L)));
        if (columns.IsEmpty())
            break;
        g_matrixColumnCount = std::atoi(columns);
        const CString text = VariantToText(g_recordset->GetCollect(_variant_t(1L)));
        if (text.IsEmpty())
            break;
        positions = text;
        // A table left by an earlier study of another size is made anew for this one.
        if (g_matrixPositions.size() != (size_t)g_matrixSensorCount ||
            (!g_matrixPositions.empty() && g_matrixPositions[0].size() < (size_t)g_matrixColumnCount))
            Allocate(g_matrixPositions, g_matrixSensorCount, g_matrixColumnCount);
        CStringArray pieces;
        SplitString(positions, ',', pieces);
        int sensors = 0;
        for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
            const int value = std::atoi(pieces[i]);
            // Only entries inside the table as allocated are written.
            if ((size_t)row < g_matrixPositions.size() && (size_t)i < g_matrixPositions[(size_t)row].size() &&
                i < g_matrixColumnCount)
                g_matrixPositions[(size_t)row][(size_t)i] = value;
            if (value > 0)
                ++sensors;
        }
        // On these two models a row with two sensors is treated like a row with a single one.
        const bool pairedSingles =
            sensors == 2 && (g_catheterModel.Find("KT7702-02-3D") >= 0 || g_catheterModel.Find("KT7702-03-3D") >= 0);
        // Row counts of 1, 4, 4, 4, 1 show the steps: the first row makes g_matrixRingFirst 1, the
        // second sets the ring count to 4, and the next two raise g_matrixRingLast to 2. The
        // closing single row is not counted, because g_matrixRingLast is no longer 0.
        if (g_matrixRingLast == 0 && (sensors == 1 || pairedSingles))
            ++g_matrixRingFirst;
        if (sensors == g_matrixRingCount)
            ++g_matrixRingLast;
        // Raised after the comparison above, so the first row of a new largest size is not counted
        // as a repeat.
        g_matrixRingCount = std::max(g_matrixRingCount, sensors);
    }
    // Turns the number of repeats into a row position: in the example above 1 + 2 + 1 gives 4.
    g_matrixRingLast = g_matrixRingFirst + g_matrixRingLast + 1;
    Allocate(g_matrixRingTable, g_matrixSensorCount, g_matrixRingCount);
    if (g_matrixColumnCount == 0 || positions.IsEmpty()) {
        AfxMessageBox("该3D导管配置参数错误,矩阵列数为0或矩阵位置为空。请选择其他导管配置！");
        // Still TRUE, because the tables could be read; FALSE is kept for a query that did not
        // open.
        return TRUE;
    }
    Allocate(g_matrixChannelTable, g_pressureSensorCount, g_matrixColumnCount);
    g_matrixGridWidth = 64;
    g_matrixGridHeight = 64;
    g_matrixGridStep = 3;
    g_matrixGrid.assign((size_t)g_matrixGridWidth,
                        std::vector<std::vector<int>>((size_t)g_matrixGridHeight,
                                                      std::vector<int>((size_t)g_matrixGridStep, 0)));
    return TRUE;
}

// The hook of the study-file loader: the layout of the 3-D catheter from the catheter tables.
// When the tables cannot be read the loader keeps the layout the file gives.
void LoadMatrixLayoutFromCatheterTables()
{
    // The cast gives null when there is no main dialog or it is of another class, and this is
    // reported like an unreadable table.
    auto* main = dynamic_cast<CTESTDlg*>(g_mainDialog);
    if (!main || !main->Load3DCatheterMatrix())
        throw std::runtime_error("catheter tables not readable");
}
