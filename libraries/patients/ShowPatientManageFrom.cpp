// The export of the patient management library.
#include "common/PatientManage.h"
#include "libraries/patients/FolvaneGlobals.h"
#include "libraries/patients/PatientManage.h"

extern "C" __attribute__((visibility("default"))) void ShowPatientManageFrom(_ConnectionPtr connection, BYTE hisMode) {
    g_pConnection = connection;
    g_pRecordset = nullptr;
    g_hisMode = hisMode;
    {
        CPatientManage dialog;
        dialog.DoModal();
    }
    // No reference to the caller's database outlives the call.
    g_pRecordset = nullptr;
    g_pConnection = nullptr;
    g_hisMode = 0;
}
