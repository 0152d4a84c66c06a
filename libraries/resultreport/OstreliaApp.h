#pragma once
// The application object of the result report library, alive while the library is loaded.
#include "platform/ui/CWinApp.h"

class COstreliaApp : public CWinApp {
public:
    COstreliaApp();
    BOOL InitInstance() override;
};

extern COstreliaApp theApp;
