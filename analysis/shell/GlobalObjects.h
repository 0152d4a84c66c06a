#pragma once
// Process-wide objects of the analysis program beyond the study model (StudyModel.h), the
// settings (AnalysisSetup.h) and the results of the engine: the current patient and study
// row, the database objects, the shared fonts, the fixed tables and the window pointers.
#include <vector>

#include "platform/base/CString.h"
#include "platform/db/Ado.h"
#include "platform/gdi/CFont.h"

class CWnd;

// The current patient, in patient-list column order (with g_patientId, g_patientName,
// g_patientGender, g_patientAge and g_patientComplaint of the study model).
extern CString g_patientContact;
extern CString g_patientAddress;
extern CString g_patientRemark;
extern CString g_patientInpatientNo;
extern CString g_patientOutpatientNo;
extern CString g_patientHeight;
extern CString g_patientWeight;
extern CString g_patientBirthDate;
extern CString g_patientRegisterDate;
extern CString g_patientMarried;
extern CString g_patientDepartment;
extern CString g_patientBedNo;
extern CString g_patientRecordNo;
extern CString g_patientIdCardNo;
extern CString g_patientRequestNo;
extern CString g_patientQueueNo;
extern CString g_patientExecState;
extern CString g_patientRequestDate;
extern CString g_patientVisitCount;

// The selected study row and the texts of the program.
extern CString g_studyDoctor;
extern CString g_studyOperator;
extern CString g_reportOperationNumber;
extern CString g_studyRowDate;
extern CString g_studyAnalysedText;
extern CString g_studyPrintedText;
extern CString g_diagnosisText;
extern CString g_operationNumber;
extern CString g_studyFileName;
extern CString g_companyText;
extern CString g_appVersionText;
extern CString g_releaseDateText;
extern CString g_moveTargetPatientId;
extern CString g_moveTargetPatientName;
extern CString g_moveTargetRequestNo;
extern CString g_patientQueryText;  // the last statement of the query panel
extern CString g_commandLineFile;   // the study file named on the command line

// Channel names per sensor (the region labels are in the study model).
extern CString g_pressureSensorNames[100];
extern CString g_impedanceSensorNames[100];
extern CString g_phSensorNames[100];
extern CString g_temperatureSensorNames[100];

// The one connection to ZI.did and the recordset that the list fillers share.
extern _ConnectionPtr g_connection;
extern _RecordsetPtr g_recordset;

// Fonts created once by the main window: the lists' "宋体" and the drawing code's "Arial".
extern CFont g_listTextFont;
extern CFont g_listFont;

extern BYTE g_secondInstance;
extern CWnd* g_mainDialog;          // the main window, for the navigation panel
extern CWnd* g_queryPanelOwner;     // the window whose patient list the query panel fills
extern CWnd* g_drawDlgParentPanel;  // parents of the study view and its dialogs
extern CWnd* g_drawDlgParent;
extern float g_calibrationDivisor;
extern float g_impedanceMax;
extern int g_markKindCount;
extern int g_linkType;
extern int g_valveMode;

// Working tables of the 3-D view, allocated with a catheter's matrix layout.
extern std::vector<std::vector<float>> g_matrixChannelTable;  // pressure channels x matrix columns
// Grid size and values per cell: g_matrixGridWidth, g_matrixGridHeight, g_matrixGridStep of
// the 3-D view.
extern std::vector<std::vector<std::vector<int>>> g_matrixGrid;
// Sets the matrix layout of g_catheterModel from the catheter tables (the loader's hook).
void LoadMatrixLayoutFromCatheterTables();

// Sizes that the panels publish when they are created, read by the main window's layout.
extern int g_navigationPanelWidth;
extern int g_queryPanelHeight;
extern int g_recordCountPanelHeight;
extern int g_studyCountPanelHeight;

// Fixed tables.
extern const char* const g_markNamesBilingual[16];
extern const char* const g_markNamesEso[11];
extern const char* const g_markNamesAno[14];
extern const char* const g_markNamesOddi[3];
extern const char* const g_markNamesDuo[4];
extern const char* const g_markNamesCol[8];
extern const char* const g_dataFolderNames[5];
extern const char* const g_matrixCatheterSuffix;  // "-3D" in a 3-D catheter's model name
