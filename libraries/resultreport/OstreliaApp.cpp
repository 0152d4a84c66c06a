#include "libraries/resultreport/OstreliaApp.h"

COstreliaApp::COstreliaApp() : CWinApp("Ostrelia") {}

BOOL COstreliaApp::InitInstance() {
    AfxInitRichEdit2();
    return CWinApp::InitInstance();
}

COstreliaApp theApp;

namespace {

// Runs once the library is loaded, after the application object is made.
const BOOL g_initialised = theApp.InitInstance();

} // namespace
