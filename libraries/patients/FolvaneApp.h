#pragma once
// The application object of the patient management library, alive while the library is loaded.
#include "platform/ui/CWinApp.h"

class CFolvaneApp : public CWinApp {
public:
    CFolvaneApp();
    BOOL InitInstance() override;
};

extern CFolvaneApp theApp;
