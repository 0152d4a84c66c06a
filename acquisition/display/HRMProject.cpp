/*
 * Lists the used event slots with a check box and copies the ticks to and from the flags of the
 * result records. FillOptionList builds the rows and sets the ticks when the dialog opens, and
 * OnOK writes them back; Cancel changes nothing.
 */
#include "acquisition/display/HRMProject.h"

#include <algorithm>
#include <vector>

#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplaySetup.h"
#include "platform/ui/ListViewTypes.h"
#include "resources/Tarnisquesys/DisplaySettingsIds.h"

namespace {

// The selected flag of result record i, for the study types that keep one.
bool* SelectedFlag(int i)
{
    // Null for an index outside the records or a g_testCode other than 1 and 2; callers then skip
    // the row.
    if (i < 0 || i >= kMarkResults)
        return nullptr;
    if (g_testCode == 1)
        return &g_esoResults[i].m_selected;
    if (g_testCode == 2)
        return &g_anoResults[i].m_included;
    return nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(HRMProject, CDialog)
END_MESSAGE_MAP()

HRMProject::HRMProject(CWnd* parent) : CDialog(IDD_ACQ_HRM_PROJECT, parent)
{
}

BOOL HRMProject::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateCheckList(*this, m_list);
    m_list.InsertColumn(0, "选项", LVCFMT_CENTER, 50);
    m_list.InsertColumn(1, "标记类型", LVCFMT_CENTER, 200);
    FillOptionList();
    return TRUE;
}

void HRMProject::FillOptionList()
{
    const int n = std::min(g_eventCount, (int)g_eventSlots.size());
    // Each row is inserted at the top, so walking backwards leaves the slots in ascending order.
    for (int slot = n - 1; slot >= 0; --slot) {
        if (!g_eventSlots[slot].used)
            continue;
        CString number;
        number.Format("%d", slot + 1);
        m_list.InsertItem(0, number);
        m_list.SetItemText(0, 1, g_eventSlots[slot].name);
    }
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (bool* flag = SelectedFlag(row))
            m_list.SetCheck(row, *flag);
}

void HRMProject::OnOK()
{
    // Read before the base OnOK closes the dialog. A highlighted row counts as ticked even when
    // its box is empty.
    std::vector<bool> ticked(m_list.GetItemCount());
    for (size_t i = 0; i < ticked.size(); ++i)
        ticked[i] = m_list.GetCheck((int)i) || (m_list.GetItemState((int)i, LVIS_SELECTED) & LVIS_SELECTED);
    CDialog::OnOK();
    for (size_t i = 0; i < ticked.size(); ++i)
        if (bool* flag = SelectedFlag((int)i))
            *flag = ticked[i];
}
