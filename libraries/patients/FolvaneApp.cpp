#include "libraries/patients/FolvaneApp.h"

CFolvaneApp::CFolvaneApp() : CWinApp("Folvane") {}

BOOL CFolvaneApp::InitInstance() { return CWinApp::InitInstance(); }

CFolvaneApp theApp;

namespace {

// Runs once the library is loaded, after the application object is made.
const BOOL g_initialised = theApp.InitInstance();

} // namespace
