#include "common/CatheterConfigure.h"
#include "libraries/catheters/CatheterGlobals.h"
#include "libraries/catheters/NewCatheter.h"

extern "C" __attribute__((visibility("default"))) void ShowNewCatheterFrom(_ConnectionPtr connection) {
    // The library may have stayed mapped since its last call.
    g_pConnection = connection;
    g_pRecordset = nullptr;
    g_picturePath.Empty();
    g_importPath.Empty();
    {
        CNewCatheter dialog;
        dialog.DoModal();
    }
    // Nothing of the caller's outlives the call.
    g_pRecordset = nullptr;
    g_pConnection = nullptr;
}
