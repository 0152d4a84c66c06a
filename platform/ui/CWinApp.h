#pragma once
// The application object of a program or a library. Each module has its own; the Qt
// application underneath is the process's one.
#include "platform/base/CString.h"
#include "platform/ui/CCmdTarget.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    CString m_lpCmdLine;
    int m_argc = 0;
    char** m_argv = nullptr;
};

CWinApp* AfxGetApp();
CString AfxGetAppName();
// Makes the process's Qt application when there is none yet.
void AfxEnsureApplication();
// The rich edit 2.0 control is built in; kept for the start-up code that asks for it.
BOOL AfxInitRichEdit2();
// The start of a program: the Qt application, then InitInstance and ExitInstance.
int AfxWinMain(int argc, char** argv);
