#pragma once
// The application object of the catheter configuration library, alive while it is loaded.
#include "platform/ui/CWinApp.h"

class CSondrelApp : public CWinApp {
public:
    CSondrelApp();
    BOOL InitInstance() override;
};

extern CSondrelApp theApp;
