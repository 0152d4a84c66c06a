/*
 * Fills a check list from the marks in use and writes the checks back into the result records when
 * OK is pressed. Item data ties a row to its record, and AnalysedFlag picks the record array from
 * g_testType both when filling and when storing, so the two directions always meet the same flag.
 * Closing by another way leaves the flags as they were.
 */
#include "analysis/shell/HRMProject.h"

#include "analysis/shell/MarkListControl.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/resource.h"

BEGIN_MESSAGE_MAP(HRMProject, CDialog)
    ON_BN_CLICKED(IDOK, OnClickedOk)
END_MESSAGE_MAP()

HRMProject::HRMProject(CWnd* parent) : CDialog(IDD_ANALYSED_MARKS, parent)
{
}

bool* HRMProject::AnalysedFlag(int mark)
{
    // The bound protects the fixed result arrays, since the list can hold more marks than there
    // are records.
    if (mark < 0 || mark >= kMarkRecordCount)
        return nullptr;
    if (g_testType == "食管测压")
        return &g_esoResults[mark].m_selected;
    if (g_testType == "肛直肠测压")
        return &g_anoResults[mark].m_included;
    return nullptr;
}

BOOL HRMProject::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!CreateMarkList(m_list, this, CRect(0, 0, 0, 50), "选项", "标记类型")) {
        AfxMessageBox("创建标记列表失败");
        return TRUE;
    }
    // Each row carries its own mark's number, so its check box is that mark's record even
    // where unselected marks get no row.
    for (int k = (int)g_marks.size() - 1; k >= 0; --k) {
        const markitem& mark = g_marks[(size_t)k];
        // Mark k takes its kind from entry k of its own annotations, so mark 2 needs at least
        // three of them to get a row.
        if (!mark.m_inUse || (int)mark.m_annotations.size() <= k)
            continue;
        CString number;
        number.Format("%d", k + 1);
        // Going backwards and inserting at row 0 leaves the lowest mark on top: with marks 0 and 2
        // in use, the rows read 1 and 3 and carry 0 and 2.
        m_list.InsertItem(0, number);
        m_list.SetItemText(0, 1, mark.m_annotations[(size_t)k].m_kind);
        m_list.SetItemData(0, (DWORD_PTR)k);
    }
    // The checks are set in a second pass, when no further insertion can shift the rows.
    for (int r = 0; r < m_list.GetItemCount(); ++r)
        if (const bool* flag = AnalysedFlag((int)m_list.GetItemData(r)))
            m_list.SetCheck(r, *flag);
    return TRUE;
}

void HRMProject::OnClickedOk()
{
    for (int r = 0; r < m_list.GetItemCount(); ++r) {
        bool* flag = AnalysedFlag((int)m_list.GetItemData(r));
        // A highlighted row counts as checked, so selecting a row is enough to include its mark.
        // For study types without a flag nothing is stored.
        if (flag)
            *flag = m_list.GetCheck(r) || (m_list.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED);
    }
    EndDialog(IDOK);
}
