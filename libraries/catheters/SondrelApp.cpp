#include "libraries/catheters/SondrelApp.h"

CSondrelApp::CSondrelApp() : CWinApp("Sondrel") {}

BOOL CSondrelApp::InitInstance() { return CWinApp::InitInstance(); }

CSondrelApp theApp;

namespace {

// Runs once the library is loaded, after the application object is made.
const BOOL g_initialised = theApp.InitInstance();

} // namespace
