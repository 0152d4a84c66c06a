#pragma once
// The application object of the analysis program: keeps the command-line study file and
// runs the main window modally.
#include "platform/ui/CWinApp.h"

class CTESTApp : public CWinApp {
public:
    CTESTApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CTESTApp theApp;
