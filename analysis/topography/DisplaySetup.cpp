/*
 * Shows the pressure channels as a check list and writes the choice back to g_channelVisible. Row
 * i stands for channel i, and both the filling and the OK handler rely on this. Nothing global
 * changes before OK.
 */
#include "analysis/topography/DisplaySetup.h"

#include <algorithm>

#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/ListViewTypes.h"
#include "resources/Velcora/TopographyPagesIds.h"

BEGIN_MESSAGE_MAP(DisplaySetup, CDialog)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
END_MESSAGE_MAP()

DisplaySetup::DisplaySetup(CWnd* parent) : CDialog(IDD_CHANNEL_DISPLAY, parent) {}

BOOL DisplaySetup::OnInitDialog()
{
    CRect client;
    GetClientRect(&client);
    client.bottom -= 50;
    m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, client, this, IDC_CHANNEL_LIST);
    // The check box style has to be set before FillChannelList, which ticks the rows.
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
    m_list.InsertColumn(0, "通道", LVCFMT_CENTER, 50);
    m_list.InsertColumn(1, "离近端距离", LVCFMT_CENTER, 100);
    m_list.InsertColumn(2, "位置", LVCFMT_CENTER, 100);
    m_list.InsertColumn(3, "状态", LVCFMT_CENTER, 50);
    FillChannelList();
    return TRUE;
}

// Rows stand in channel order from the top; the last channel shows the catheter depth.
void DisplaySetup::FillChannelList()
{
    // The smallest of the three sizes keeps the index inside the tables. OnBnClickedOk uses the
    // same bound.
    const int n = std::min({g_pressureSensorCount, static_cast<int>(g_channelVisible.size()), kMaxSensorLabels});
    if (n <= 0)
        return;
    float sum = 0;
    // Runs from the last channel and inserts at row 0, so channel 0 ends on top. With depth 20 and
    // spacings of 1, three channels read 18.0, 19.0 and 20.0 from top to bottom.
    for (int i = n - 1; i >= 0; --i) {
        const float distance = g_catheterDepth - sum;
        if (i < static_cast<int>(g_sensorSpacing.size()))
            sum += g_sensorSpacing[i];
        CString text;
        text.Format("%d", i);
        m_list.InsertItem(0, text);
        m_list.SetCheck(0, g_channelVisible[i] != 0);
        text.Format("%3.1f", distance);
        m_list.SetItemText(0, 1, text);
        m_list.SetItemText(0, 2, g_pressureSensorPositions[i]);
    }
    for (int row = 0; row < n; ++row)
        m_list.SetItemText(row, 3, m_list.GetCheck(row) ? "显示" : "隐藏");
}

void DisplaySetup::OnBnClickedOk()
{
    const int n = std::min({g_pressureSensorCount, static_cast<int>(g_channelVisible.size()), kMaxSensorLabels});
    // A highlighted row counts as shown even when its box is not ticked.
    for (int i = 0; i < n; ++i)
        g_channelVisible[i] = (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) || m_list.GetCheck(i) ? 1 : 0;
    EndDialog(IDOK);
}
