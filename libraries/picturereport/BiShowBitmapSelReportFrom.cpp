// The export of the picture report library.
#include <algorithm>

#include "common/PictureReport.h"
#include "libraries/picturereport/Dialog2.h"
#include "libraries/picturereport/ImbrelotGlobals.h"
#include "libraries/picturereport/ReportDocuments.h"

extern "C" __attribute__((visibility("default"))) int BiShowBitmapSelReportFrom(
    _ConnectionPtr connection, int, int pictureCount, HBITMAP* bitmaps, const char* const* pictureDescriptions,
    reportpatient patient, int, referencetexts references, esoreportresult results, const char* printParamPath) {
    ResetModuleState();
    // More pictures than the library has places for are left with the caller.
    g_pictureCount = bitmaps ? std::clamp(pictureCount, 0, kMaxReportPictures) : 0;
    g_pictureDescriptions = pictureDescriptions;
    for (int i = 0; i < g_pictureCount; ++i)
        if (bitmaps[i]) {
            g_bitmaps[i].SetImage(bitmaps[i]->GetImage());
            bitmaps[i]->DeleteObject();
        }
    g_pConnection = connection;
    g_reportPatient = patient;
    g_referenceTexts = references;
    g_esoReportResult = results;
    g_printParamPath = RecordText(printParamPath);
    {
        CDialog2 dialog;
        dialog.DoModal();
    }
    // No document thread outlives the call, and no reference to the caller's database; what
    // a thread had to say after the window went is said now.
    JoinDocumentThreads();
    ShowDocumentMessages();
    ResetModuleState();
    return 1;
}
