/*
 * Shows one of two global tables of mark names in a check-box list that is built when the dialog
 * opens. Choosing a table clears the list and refills it through ListNames.
 */
#include "analysis/shell/MarkSetDlg.h"

#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/MarkListControl.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Velcora/resource.h"

BEGIN_MESSAGE_MAP(CMarkSetDlg, CDialog)
    ON_BN_CLICKED(IDC_MARKSET_ESO, OnEsophagealMarks)
    ON_BN_CLICKED(IDC_MARKSET_ANO, OnAnorectalMarks)
    ON_BN_CLICKED(IDOK, OnClickedOk)
END_MESSAGE_MAP()

CMarkSetDlg::CMarkSetDlg(CWnd* parent) : CDialog(IDD_MARK_SET, parent)
{
}

void CMarkSetDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_MARKSET_NAME, m_markName);
}

BOOL CMarkSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The list must be created before ListNames can insert into it.
    CreateMarkList(m_list, this, CRect(168, 45, 20, 5), "序号", "标记名称");
    CheckDlgButton(IDC_MARKSET_ESO, BST_CHECKED);
    ListNames(g_markNamesEso, 10);
    UpdateData(FALSE);
    return TRUE;
}

// Each name is inserted at the top, so the last one stands first.
void CMarkSetDlg::ListNames(const char* const* names, int count)
{
    for (int i = 0; i < count; ++i) {
        CString number;
        number.Format("%d", i);
        // Inserting at row 0 pushes the earlier rows down, so the new item is at row 0 when its
        // name is set. Ten names end up numbered 9 at the top to 0 at the bottom.
        m_list.InsertItem(0, number);
        m_list.SetItemText(0, 1, names[i]);
    }
}

void CMarkSetDlg::OnEsophagealMarks()
{
    m_list.DeleteAllItems();
    if (IsDlgButtonChecked(IDC_MARKSET_ESO) == BST_CHECKED)
        ListNames(g_markNamesEso, 10);
}

void CMarkSetDlg::OnAnorectalMarks()
{
    m_list.DeleteAllItems();
    // Lists at most 14 names, and fewer when g_markKindCount is lower: 12 gives 12, 20 gives 14.
    if (IsDlgButtonChecked(IDC_MARKSET_ANO) == BST_CHECKED)
        ListNames(g_markNamesAno, g_markKindCount < 14 ? g_markKindCount : 14);
}

void CMarkSetDlg::OnClickedOk()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}
