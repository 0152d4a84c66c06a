/*
 * Starts the program and keeps the module's current CWinApp in g_moduleApp. The constructor
 * registers the object, so one must exist before AfxWinMain looks it up; without one the program
 * ends with 1. AfxWinMain sets up Qt, then the arguments, then calls InitInstance and
 * ExitInstance.
 */
#include "platform/ui/CWinApp.h"

#include <QApplication>

#include "platform/gdi/LayerFont.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/UiMap.h"
#include "platform/ui/UiScriptFile.h"

namespace {

CWinApp* g_moduleApp = nullptr;

} // namespace

CWinApp::CWinApp(LPCTSTR appName) : m_strAppName(appName ? appName : "") { g_moduleApp = this; }

CWinApp::~CWinApp() {
    // A CWinApp made later may have taken the place, and then it stays registered.
    if (g_moduleApp == this)
        g_moduleApp = nullptr;
}

CWinApp* AfxGetApp() { return g_moduleApp; }

CString AfxGetAppName() { return g_moduleApp ? g_moduleApp->m_strAppName : CString(); }

void AfxEnsureApplication() {
    if (qApp)
        return;
    // QApplication keeps references to argc and argv for its whole life, so they are static.
    static int argc = 1;
    static char name[] = "manometry";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    UseLayerFont();
    LoadQtTranslations();
}

BOOL AfxInitRichEdit2() { return TRUE; }

int AfxWinMain(int argc, char** argv) {
    QApplication application(argc, argv);
    UseLayerFont();
    LoadQtTranslations();
    RouteLowerLayerMessageBoxes();
    UiMap::StartFromEnvironment();
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->m_argc = argc;
    app->m_argv = argv;
    CString commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        // Arguments are joined by single spaces without quoting, so an argument with a space in it
        // can no longer be told from two.
        commandLine += FromUtf8(argv[i]);
    }
    app->m_lpCmdLine = commandLine;
    // End-to-end tests drive the program from a script file named by the environment.
    RunUiScriptFileFromEnvironment();
    app->InitInstance();
    return app->ExitInstance();
}
