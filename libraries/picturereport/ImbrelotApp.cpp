#include "libraries/picturereport/ImbrelotApp.h"

CImbrelotApp::CImbrelotApp() : CWinApp("Imbrelot") {}

BOOL CImbrelotApp::InitInstance() {
    AfxInitRichEdit2();
    return CWinApp::InitInstance();
}

CImbrelotApp theApp;

namespace {

// Runs once the library is loaded, after the application object is made.
const BOOL g_initialised = theApp.InitInstance();

} // namespace
