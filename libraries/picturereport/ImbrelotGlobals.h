#pragma once
// Module-wide state of the picture report library: the export's arguments, the picture
// store, the progress of the two background documents, the selection and the report
// window's settings. The export resets all of it on entry.
#include <atomic>

#include "common/PictureReport.h"
#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/db/Ado.h"
#include "platform/gdi/CBitmap.h"

inline constexpr int kFolderFileLimit = 10000;
inline constexpr int kPatientPictureLimit = 200;
inline constexpr int kSelectionSlots = 10;

// One selection place of the picture window.
struct pictureslot {
    CRect rect;
    BYTE selected = 0;
    int index = -1;
};

// The pictures chosen for the report, in the order of the selection places.
struct reportselection {
    int selectedCount = 0;
    CString selectedNames[kSelectionSlots];
    int selectedIndexes[kSelectionSlots] = {};
};

// The switches and texts of the report print-parameter archive.
struct printparams {
    int showTypicalPictures = 1;
    int unused2 = 1;
    int showValueTable = 1;
    int showEventPictures = 1;
    int textHeight1 = 200;
    int showFindings = 1;
    int showAdvice = 1;
    int textHeight2 = 200;
};

extern _ConnectionPtr g_pConnection;
extern _RecordsetPtr g_pRecordset;
extern CBitmap g_bitmaps[kMaxReportPictures];
extern CString g_folderFiles[kFolderFileLimit];
extern CString g_patientPictures[kPatientPictureLimit];
extern int g_patientPictureCount;
extern CString g_printParamPath;
extern reportpatient g_reportPatient;
extern referencetexts g_referenceTexts;
extern esoreportresult g_esoReportResult;
extern int g_pictureCount;
extern const char* const* g_pictureDescriptions;

// Raised once each by the document threads; read by the picture selection frame.
extern std::atomic<int> g_hello2Done, g_helloDone, g_hello2Failed, g_helloFailed;

extern pictureslot g_selectionSlots[kSelectionSlots];
extern CRect g_cellRects[kPatientPictureLimit];
extern int g_gridHeight;
extern CString g_lastSelectedPicture;
extern int g_scrollPos, g_scrollOffset, g_scrollMax, g_scrollPage, g_viewHeight;

extern reportselection g_reportSelection;
extern CString g_reportPicturePath;
extern CString g_hospitalName, g_reportTitle, g_templateTitle;
extern printparams g_printParams;

// A record text: empty for a null pointer.
inline CString RecordText(const char* text) { return CString(text ? text : ""); }
// The description of picture `index`: empty unless it was handed to this call.
CString PictureDescription(int index);
// The folder of the running program with its trailing backslash.
CString ProgramFolderWithSlash();
// Every variable above back to its value at load.
void ResetModuleState();
