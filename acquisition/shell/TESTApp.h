#pragma once
// The application object of the acquisition program: it runs the main window modally.
#include "platform/ui/CWinApp.h"

class CTESTApp : public CWinApp {
public:
    CTESTApp();

    BOOL InitInstance() override;
};
