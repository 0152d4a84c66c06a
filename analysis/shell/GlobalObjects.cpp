/*
 * Gives the program-wide variables their storage and start values: texts, database objects, window
 * pointers, panel sizes and the fixed name tables. They are constructed in the order written here,
 * but the order against globals of other source files is not fixed, so constructors of other
 * global objects must not rely on them.
 */
#include "analysis/shell/GlobalObjects.h"

CString g_patientContact;
CString g_patientAddress;
CString g_patientRemark;
CString g_patientInpatientNo;
CString g_patientOutpatientNo;
CString g_patientHeight;
CString g_patientWeight;
CString g_patientBirthDate;
CString g_patientRegisterDate;
CString g_patientMarried;
CString g_patientDepartment;
CString g_patientBedNo;
CString g_patientRecordNo;
CString g_patientIdCardNo;
CString g_patientRequestNo;
CString g_patientQueueNo;
CString g_patientExecState;
CString g_patientRequestDate;
CString g_patientVisitCount;

CString g_studyDoctor;
CString g_studyOperator;
CString g_reportOperationNumber;
CString g_studyRowDate;
CString g_studyAnalysedText;
CString g_studyPrintedText;
CString g_diagnosisText;
CString g_studyFileName;
CString g_companyText;
CString g_appVersionText;
CString g_releaseDateText;
CString g_moveTargetPatientId;
CString g_moveTargetPatientName;
CString g_moveTargetRequestNo;
CString g_patientQueryText;
CString g_commandLineFile;

// Valid sensor indexes are 0 to 99 in each of the four arrays; nothing here checks the bound.
CString g_pressureSensorNames[100];
CString g_impedanceSensorNames[100];
CString g_phSensorNames[100];
CString g_temperatureSensorNames[100];

_ConnectionPtr g_connection;
// Since the list fillers share this object, one must be done with its rows before another opens
// it.
_RecordsetPtr g_recordset;

CFont g_listTextFont;

BYTE g_secondInstance = 0;
// The window pointers are null until set, so code that can run earlier has to test them.
CWnd* g_mainDialog = nullptr;
CWnd* g_queryPanelOwner = nullptr;
CWnd* g_drawDlgParentPanel = nullptr;
CWnd* g_drawDlgParent = nullptr;
// Starts at zero, so it needs a value before anything divides by it.
float g_calibrationDivisor = 0.0f;
float g_impedanceMax = 0.0f;
int g_markKindCount = 0;
int g_linkType = 0;
int g_valveMode = 0;

// Both tables start without rows; they must be sized before they are indexed.
std::vector<std::vector<float>> g_matrixChannelTable;
std::vector<std::vector<std::vector<int>>> g_matrixGrid;

// The sizes stay 0 until each panel has been created, so a layout computed earlier would give the
// panels no room.
int g_navigationPanelWidth = 0;
int g_queryPanelHeight = 0;
int g_recordCountPanelHeight = 0;
int g_studyCountPanelHeight = 0;

// The position of a name differs between the tables: "Rest Pressure" is 8 here and in the Eso
// table, 12 in the Ano table and 0 in the last three, so an index is valid only with its own
// table. The array bounds are repeated in the header; with an entry removed but the bound kept,
// the last pointer would be null.
const char* const g_markNamesBilingual[16] = {
    "Cookie Swallow(固体食物)", "Paste Swallow(粘状食物)", "Wet Swallow(湿咽) 15ml", "Wet Swallow(湿咽) 5ml",
    "Dry Swallow(干咽)", "Define Mark(自定义)", "Deep Breathe(深呼吸)", "Continous Swallow(连续吞咽)",
    "Rest Pressure(静息压)", "腹痛", "肠鸣", "排气", "进餐", "进餐结束", "入睡", "UES Manometry(UES测压)"};
const char* const g_markNamesEso[11] = {
    "Cookie Swallow", "Paste Swallow", "Wet Swallow 15ml", "Wet Swallow 5ml", "Dry Swallow", "Define Mark",
    "Deep Breathe", "Continous Swallow", "Rest Pressure", "UES Manometry", "RDC"};
const char* const g_markNamesAno[14] = {
    "Relax", "Cough(咳嗽)", "Defecation", "Contraction", "RAIR", "Sensation1", "Sensation2", "Sensation3",
    "Sensation4", "Catheter", "Valsalva", "其它", "Rest Pressure", "Long Contraction"};
const char* const g_markNamesOddi[3] = {"Rest Pressure", "分析标注", "Define Mark"};
const char* const g_markNamesDuo[4] = {"Rest Pressure", "分析标注", "Define Mark", "MMCⅢ相波"};
const char* const g_markNamesCol[8] = {"Rest Pressure", "Rest", "Eat", "Sleep", "Get up", "HAPCs", "LAPCs",
                                       "Define Mark"};
const char* const g_dataFolderNames[5] = {"Data", "DiagnosticAssistant", "iniPara", "PImag", "Qorfd"};
const char* const g_matrixCatheterSuffix = "-3D";
