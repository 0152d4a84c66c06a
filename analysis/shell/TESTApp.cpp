/*
 * Keeps the first command-line argument, runs the main dialog modally and returns FALSE, so no
 * message loop starts afterwards.
 */
#include "analysis/shell/TESTApp.h"

#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/TESTDlg.h"

BEGIN_MESSAGE_MAP(CTESTApp, CWinApp)
END_MESSAGE_MAP()

CTESTApp::CTESTApp() : CWinApp("Velcora")
{
}

BOOL CTESTApp::InitInstance()
{
    g_commandLineFile = m_argc > 1 ? FromUtf8(m_argv[1]) : CString();
    AfxInitRichEdit2();
    CTESTDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE;
}
