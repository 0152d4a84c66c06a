/*
 * Lists the pressure channels with label, depth, position and a tick, and turns the ticks into the
 * shared visibility flags. FillChannelList builds the rows from the sensor count, spacings and
 * catheter depth; OnOK writes the flags back and raises g_channelSelectionChanged. Row i belongs
 * to g_channelShownFlags[i] throughout, while g_sensorShown runs the other way.
 */
#include "acquisition/display/DisplaySetup.h"

#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "platform/ui/ListViewTypes.h"
#include "resources/Tarnisquesys/DisplaySettingsIds.h"

BEGIN_MESSAGE_MAP(DisplaySetup, CDialog)
END_MESSAGE_MAP()

DisplaySetup::DisplaySetup(CWnd* parent) : CDialog(IDD_ACQ_DISPLAY_SETUP, parent)
{
}

void CreateCheckList(CDialog& dialog, CListCtrl& list)
{
    CRect client;
    dialog.GetClientRect(&client);
    client.bottom -= 50;
    list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, client, &dialog, IDC_CHANNEL_LIST);
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

BOOL DisplaySetup::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateCheckList(*this, m_list);
    m_list.InsertColumn(0, "通道", LVCFMT_CENTER, 50);
    m_list.InsertColumn(1, "离近端距离", LVCFMT_CENTER, 100);
    m_list.InsertColumn(2, "位置", LVCFMT_CENTER, 100);
    m_list.InsertColumn(3, "状态", LVCFMT_CENTER, 50);
    FillChannelList();
    return TRUE;
}

void DisplaySetup::FillChannelList()
{
    const int n = std::clamp(g_pressureSensorCount, 0, (int)kSensorLabels - 1);
    if (n <= 0)
        return;
    // A long list enlarges the dialog at 17 pixels a row. For 36 channels the dialog is 732 high,
    // the list ends at 652 and the buttons start at 662.
    if (n > 16) {
        const int height = n * 17 + 120;
        MoveWindow(0, 0, 500, height);
        m_list.MoveWindow(0, 0, 500, n * 17 + 40);
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->MoveWindow(50, height - 70, 100, 28);
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->MoveWindow(180, height - 70, 100, 28);
    }
    // A channel without a spacing entry counts as 0, so it takes the depth of its neighbour
    // instead of reading past the table.
    auto spacing = [](int k) { return k < (int)g_sensorSpacing.size() ? g_sensorSpacing[k] : 0.0f; };
    // Added channels start as shown; flags already there keep their value.
    g_channelShownFlags.resize(std::max((int)g_channelShownFlags.size(), n), 1);
    // Counting down while inserting at row 0 leaves channel i in row i.
    for (int i = n - 1; i >= 0; --i) {
        CString label, distance;
        float depth = g_catheterDepthCopy;
        // Type 1 numbers from the last row. With three channels, depth 60 and spacings of 1, row 2
        // is P1 at 60.0 and row 0 is P3 at 58.0. Other types number from row 0 and also subtract
        // the channel's own spacing.
        if (g_testCode == 1) {
            label.Format("P%d", n - i);
            for (int k = i + 1; k < n; ++k)
                depth -= spacing(k);
        } else {
            label.Format("P%d", i + 1);
            for (int k = 0; k <= i; ++k)
                depth -= spacing(k);
        }
        distance.Format("%3.1f", depth);
        m_list.InsertItem(0, label);
        m_list.SetItemText(0, 1, distance);
        m_list.SetItemText(0, 2, g_pressureSensorPositions[i]);
        m_list.SetCheck(0, g_channelShownFlags[i] != 0);
    }
    for (int row = 0; row < n; ++row)
        m_list.SetItemText(row, 3, m_list.GetCheck(row) ? "显示" : "隐藏");
}

void DisplaySetup::OnOK()
{
    // The smaller of the two counts keeps the loops inside both the list and the flags.
    const int n = std::min(m_list.GetItemCount(), (int)g_channelShownFlags.size());
    std::vector<int> shown(n);
    // A row that is highlighted but not ticked counts as shown too.
    for (int i = 0; i < n; ++i)
        shown[i] = m_list.GetCheck(i) || (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED);
    CDialog::OnOK();
    if (g_sensorShown.size() < (size_t)n)
        g_sensorShown.resize(n, true);
    for (int i = 0; i < n; ++i) {
        g_channelShownFlags[i] = shown[i];
        // The order is reversed here: with three rows, row 0 sets sensor 2.
        g_sensorShown[n - 1 - i] = shown[i] != 0;
    }
    // Raised last, so whoever reacts to it finds both flag tables already filled.
    g_channelSelectionChanged = 1;
}
