/*
 * Measures itself at creation and writes the height through the constructor's pointer, which must
 * still be valid then.
 */
#include "analysis/shell/CountPanel.h"

#include "platform/ui/CDataExchange.h"

BEGIN_MESSAGE_MAP(CCountPanel, CDialog)
END_MESSAGE_MAP()

CCountPanel::CCountPanel(UINT templateId, UINT countId, int* publishedHeight, const char* countText, CWnd* parent)
    : CDialog(templateId, parent), m_countText(countText), m_countId(countId), m_publishedHeight(publishedHeight)
{
}

BOOL CCountPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    *m_publishedHeight = client.Height();
    // TRUE copies from the control to m_countText, so the member ends up holding what the panel
    // shows.
    UpdateData(TRUE);
    return TRUE;
}

void CCountPanel::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, m_countId, m_countText);
}
