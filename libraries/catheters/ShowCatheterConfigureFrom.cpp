/*
 * Runs the catheter dialog in choice mode for a caller outside the library and returns the number
 * of the chosen catheter, with 0 meaning none. The caller's connection sits in a global for the
 * length of the call, and the globals are reset before the dialog is made. In scan mode the
 * caller's code buffer is both input and output: it fills the dialog's code beforehand and takes
 * the edited code back only after a choice.
 */
#include <algorithm>
#include <cstring>

#include "common/CatheterConfigure.h"
#include "libraries/catheters/CatheterGlobals.h"
#include "libraries/catheters/NewCatheter.h"

extern "C" __attribute__((visibility("default"))) int ShowCatheterConfigureFrom(_ConnectionPtr connection,
                                                                               const char* testType,
                                                                               const char* perfusionType,
                                                                               int scanMode, char* catheterCode) {
    // The library may have stayed mapped since its last call.
    g_pConnection = connection;
    g_pRecordset = nullptr;
    g_picturePath.Empty();
    g_importPath.Empty();
    int chosen = 0;
    {
        // The inner block destroys the dialog while the global connection is still set.
        CNewCatheter dialog;
        dialog.m_choiceMode = TRUE;
        dialog.m_studyType = testType ? testType : "";
        dialog.m_perfusionType = perfusionType ? perfusionType : "";
        // Scan mode without a buffer is switched off, which keeps the copies below away from a
        // null pointer. Otherwise the buffer must arrive zero-terminated and hold
        // kCatheterCodeSize bytes.
        dialog.m_scanMode = scanMode != 0 && catheterCode != nullptr;
        if (dialog.m_scanMode)
            dialog.m_scannedCode = catheterCode;
        dialog.DoModal();
        chosen = dialog.m_chosenCatheter;
        if (chosen > 0 && dialog.m_scanMode) {
            // The caller's buffer keeps its terminating zero.
            const size_t length = std::min<size_t>(dialog.m_scannedCode.GetLength(), kCatheterCodeSize - 1);
            std::memcpy(catheterCode, (const char*)dialog.m_scannedCode, length);
            catheterCode[length] = '\0';
        }
    }
    // Nothing of the caller's outlives the call.
    g_pRecordset = nullptr;
    g_pConnection = nullptr;
    return chosen;
}
