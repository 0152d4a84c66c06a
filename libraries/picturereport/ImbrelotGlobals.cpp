/*
 * Holds the state that the picture window, the document threads and the report window share, and
 * puts it back to its starting values between calls. The reset names each variable by hand, so a
 * new one has to be added there or it carries its value into the next call.
 */
#include "libraries/picturereport/ImbrelotGlobals.h"

#include "platform/base/Path.h"

_ConnectionPtr g_pConnection;
_RecordsetPtr g_pRecordset;
CBitmap g_bitmaps[kMaxReportPictures];
CString g_folderFiles[kFolderFileLimit];
CString g_patientPictures[kPatientPictureLimit];
int g_patientPictureCount = 0;
CString g_printParamPath;
reportpatient g_reportPatient{};
referencetexts g_referenceTexts{};
esoreportresult g_esoReportResult{};
int g_pictureCount = 0;
const char* const* g_pictureDescriptions = nullptr;

// Atomic because the document threads write them while the window's thread reads. Done and failed
// both at 0 mean that the document is not finished yet.
std::atomic<int> g_hello2Done{0}, g_helloDone{0}, g_hello2Failed{0}, g_helloFailed{0};

pictureslot g_selectionSlots[kSelectionSlots];
CRect g_cellRects[kPatientPictureLimit];
int g_gridHeight = 0;
CString g_lastSelectedPicture;
int g_scrollPos = 0, g_scrollOffset = 0, g_scrollMax = 0, g_scrollPage = 0, g_viewHeight = 0;

reportselection g_reportSelection;
CString g_reportPicturePath;
CString g_hospitalName, g_reportTitle, g_templateTitle;
printparams g_printParams;

// A patient can have more pictures than this call handed over: with g_pictureCount at 3, index 5
// gives an empty text, as does a null array.
CString PictureDescription(int index) {
    return index >= 0 && index < g_pictureCount && g_pictureDescriptions ? RecordText(g_pictureDescriptions[index])
                                                                          : CString();
}

CString ProgramFolderWithSlash() { return GetProgramFolder() + "\\"; }

// Must not run while a document thread is alive, since the threads read the result texts and write
// the flags.
void ResetModuleState() {
    g_pConnection = nullptr;
    g_pRecordset = nullptr;
    for (CBitmap& b : g_bitmaps)
        b.DeleteObject();
    for (CString& s : g_folderFiles)
        s.Empty();
    for (CString& s : g_patientPictures)
        s.Empty();
    g_patientPictureCount = 0;
    g_printParamPath.Empty();
    g_reportPatient = reportpatient{};
    g_referenceTexts = referencetexts{};
    g_esoReportResult = esoreportresult{};
    g_pictureCount = 0;
    // Only the pointer is dropped; the array it points to is not freed here.
    g_pictureDescriptions = nullptr;
    g_hello2Done = g_helloDone = g_hello2Failed = g_helloFailed = 0;
    for (pictureslot& s : g_selectionSlots)
        s = pictureslot{};
    for (CRect& r : g_cellRects)
        r = CRect();
    g_gridHeight = 0;
    g_lastSelectedPicture.Empty();
    g_scrollPos = g_scrollOffset = g_scrollMax = g_scrollPage = g_viewHeight = 0;
    g_reportSelection = reportselection{};
    g_reportPicturePath.Empty();
    g_hospitalName.Empty();
    g_reportTitle.Empty();
    g_templateTitle.Empty();
    g_printParams = printparams{};
}
