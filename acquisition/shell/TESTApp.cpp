#include "acquisition/shell/TESTApp.h"

#include "acquisition/shell/TESTDlg.h"

CTESTApp::CTESTApp() : CWinApp("Tarnisquesys")
{
}

// The main window's modal run is the program's only message loop; when it returns the
// program ends without one of its own.
BOOL CTESTApp::InitInstance()
{
    CWinApp::InitInstance();
    CTESTDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
