/*
 * Turns a click on the panel's button into a WM_COMMAND sent synchronously to the window passed at
 * construction. That target is one process-wide pointer, so the panel constructed last decides
 * where the command goes.
 */
#include "analysis/render/DrawToolBar.h"

#include "resources/Velcora/StudyViewIds.h"

CWnd* g_drawToolBarParent = nullptr;

BEGIN_MESSAGE_MAP(CDrawToolBar, CDialog)
    ON_BN_CLICKED(IDC_OPEN_DATA, OnOpenData)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDrawToolBar::CDrawToolBar(CWnd* parent) : CDialog(IDD_DRAW_TOOLBAR, parent) {
    g_drawToolBarParent = parent;
}

BOOL CDrawToolBar::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}

void CDrawToolBar::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
}

void CDrawToolBar::OnOpenData() {
    if (g_drawToolBarParent)
        g_drawToolBarParent->SendMessage(WM_COMMAND, ID_OPEN_STUDY_FILE);
}

void CDrawToolBar::OnDestroy() {
    CDialog::OnDestroy();
}
