// The 3-D view feed of ring catheters: the layout read from the catheter tables at start, the
// pressure table and picture built from the newest samples, and the view library missing here.
#include "acquisition/device/DeviceState.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

using namespace drawtest;

namespace {

const char kLayoutError[] = "该3D导管配置参数错误,矩阵列数为0或矩阵位置为空。请选择其他导管配置！";

// A 24-row ring catheter: two single sensors, twenty rings of four sensors on eight columns
// (sensor k of a ring on column 2k), two single sensors.
void InsertRingCatheter(const char* model, int columns, bool positions)
{
    CString sql;
    sql.Format("INSERT INTO 导管主表 (导管编号, 导管型号, Pressure传感器数, [3D矩阵列数]) VALUES (7, '%s', 24, %d)",
               model, columns);
    g_connection->Execute(_bstr_t(sql), nullptr, adCmdText);
    for (int row = 0; row < 24; ++row) {
        CString text;
        if (row < 2 || row >= 22)
            text.Format("%d,0,0,0,0,0,0,0", row + 1);
        else
            text = "3,0,4,0,5,0,6,0";
        sql.Format("INSERT INTO 导管从表 (导管编号, 序号, 传感器类型, [3D矩阵位置]) VALUES (7, %d, 'Pressure传感器数', '%s')",
                   row + 1, positions ? (const char*)text : "");
        g_connection->Execute(_bstr_t(sql), nullptr, adCmdText);
    }
}

bool Shown(const char* text)
{
    for (const ShownMessageBox& box : UiScript::MessageBoxes())
        if (box.text == text)
            return true;
    return false;
}

} // namespace

TEST_F(DrawDlgTest, ThreeDFeedHoldsTheNewestSamples)
{
    Prepare(kWaterAnorectal);
    g_catheterModel = "KA8-3D";
    InsertRingCatheter("KA8-3D", 8, true);
    UiScript::AnswerMessageBox(IDOK);  // the missing view library
    RunWindow([&](CDrawDlg& w) {
        ASSERT_EQ(24, g_matrixSensorCount);
        EXPECT_EQ(8, g_matrixColumnCount);
        EXPECT_EQ(2, g_matrixLeadCount);
        EXPECT_EQ(23, g_matrixRingEnd);
        EXPECT_EQ(4, g_matrixRingWidth);
        ASSERT_EQ(24u, g_matrixChannelTable.size());
        ASSERT_EQ(24u, w.m_matrixRows.size());

        g_channelNewest.assign(24, 0);
        for (int i = 0; i < 24; ++i) {
            g_channelNewest[i] = 30;
            w.m_matrixRows[i] = {0, 40, 80, 200};
        }
        g_channelNewest[23] = 200;
        g_matrixViewOpen = 1;
        w.Feed3DView();
        // Single rows take the channel's newest value, clamped to 150 in the table.
        EXPECT_EQ(std::vector<float>(8, 30.0f), g_matrixChannelTable[0]);
        EXPECT_EQ(std::vector<float>(8, 150.0f), g_matrixChannelTable[23]);
        // Ring rows run between their sensors and close the ring from the clamped ends.
        EXPECT_EQ((std::vector<float>{0, 20, 40, 60, 80, 115, 150, 75}), g_matrixChannelTable[10]);
        // The picture: a white margin, then the colours of the upsampled newest values.
        EXPECT_EQ(255, g_matrixGrid[0][10][0]);
        EXPECT_EQ(255, g_matrixGrid[10][1][1]);
        const COLORREF c = w.m_pScrollCloud->GetColor(30.0f);
        EXPECT_EQ((int)GetRValue(c), g_matrixGrid[1][20][0]);
        EXPECT_EQ((int)GetGValue(c), g_matrixGrid[1][20][1]);
        EXPECT_EQ((int)GetBValue(c), g_matrixGrid[1][20][2]);

        // The view library is not here: told once, and the frames stop.
        EXPECT_TRUE(Shown("DLL加载失败"));
        EXPECT_EQ(0, g_matrixViewOpen);
        const size_t boxes = UiScript::MessageBoxes().size();
        w.Feed3DView();
        EXPECT_EQ(boxes, UiScript::MessageBoxes().size());

        // The 3-D button tells the same and leaves the view closed.
        UiScript::AnswerMessageBox(IDOK);
        w.m_controlPanel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_3D, BN_CLICKED), 0);
        EXPECT_EQ(boxes + 1, UiScript::MessageBoxes().size());
        EXPECT_EQ(0, g_matrixViewOpen);
    });
}

TEST_F(DrawDlgTest, ThreeDLayoutWithoutPositionsOrColumnsIsRefused)
{
    const struct {
        int columns;
        bool positions;
        bool rows;
    } cases[] = {{8, false, true}, {0, true, true}, {8, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        Prepare(kWaterAnorectal);
        g_catheterModel = "KA8-3D";
        g_connection->Execute("DELETE FROM 导管从表", nullptr, adCmdText);
        g_connection->Execute("DELETE FROM 导管主表", nullptr, adCmdText);
        if (c.rows)
            InsertRingCatheter("KA8-3D", c.columns, c.positions);
        UiScript::AnswerMessageBox(IDOK);
        RunWindow([&](CDrawDlg&) {
            EXPECT_TRUE(Shown(kLayoutError));
            EXPECT_TRUE(g_matrixChannelTable.empty());
        });
        SimulatedBus::Clear();
    }
}
