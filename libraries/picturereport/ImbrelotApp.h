#pragma once
// The application object of the picture report library, alive while the library is loaded.
#include "platform/ui/CWinApp.h"

class CImbrelotApp : public CWinApp {
public:
    CImbrelotApp();
    BOOL InitInstance() override;
};

extern CImbrelotApp theApp;
