#pragma once
// Resource IDs of the analysis program.
#include "platform/base/Types.h"

// The program's version resource: its FileVersion text.
inline constexpr UINT VS_VERSION_INFO = 1;

// Main window.
inline constexpr UINT IDD_TEST_DIALOG = 102;
inline constexpr UINT IDR_MAINFRAME = 271;
inline constexpr UINT IDR_MAIN_MENU = 129;
inline constexpr UINT IDR_MAIN_TOOLBAR = 132;
inline constexpr UINT IDR_STUDY_CONTEXT_MENU = 275;
inline constexpr UINT IDC_PATIENT_LIST = 1047;
inline constexpr UINT IDC_STUDY_LIST = 1048;

// Status-bar indicators.
inline constexpr UINT ID_INDICATOR_PATIENT = 159;
inline constexpr UINT ID_INDICATOR_TANK = 160;
inline constexpr UINT ID_INDICATOR_DEVICE = 161;
inline constexpr UINT ID_INDICATOR_HINT = 162;

// Record-count panels.
inline constexpr UINT IDD_DATA = 152;
inline constexpr UINT IDD_DATAPRESS = 161;
inline constexpr UINT IDC_STUDY_COUNT = 1052;
inline constexpr UINT IDC_PATIENT_COUNT = 1053;

// Commands of the menu, the tool bar and the context menu.
inline constexpr UINT ID_FILE_OPEN_DATA = 33099;
inline constexpr UINT ID_FILE_DOCTOR_ENTRY = 32933;
inline constexpr UINT ID_FILE_PATIENT_ENTRY = 32934;
inline constexpr UINT ID_FILE_CATHETER_ENTRY = 33018;
inline constexpr UINT ID_FILE_CLOSE = 32935;
inline constexpr UINT ID_EXAM_ESO24 = 32936;
inline constexpr UINT ID_EXAM_ESO36 = 32937;
inline constexpr UINT ID_EXAM_ANO24 = 32938;
inline constexpr UINT ID_EXAM_ANO_SOLID = 32939;
inline constexpr UINT ID_EXAM_BIOFEEDBACK = 32940;
inline constexpr UINT ID_TOOLS_QUERY = 32951;
inline constexpr UINT ID_TOOLS_DATA_MERGE = 33101;
inline constexpr UINT ID_TOOLS_DATA_BACKUP = 33120;
inline constexpr UINT ID_TOOLS_DATA_RESTORE = 33123;
inline constexpr UINT ID_SYSTEM_SETUP = 32942;
inline constexpr UINT ID_SYSTEM_CUSTOMER_INFO = 33051;
inline constexpr UINT ID_HELP_ABOUT = 32952;
inline constexpr UINT ID_HELP_DOCUMENT = 32953;
inline constexpr UINT ID_HELP_CLOSE = 32954;
inline constexpr UINT ID_BUTTON_PATIENT = 32987;
inline constexpr UINT ID_BUTTON_DOCTOR = 32988;
inline constexpr UINT ID_BUTTON_ESO_EXAM = 32989;
inline constexpr UINT ID_BUTTON_ANO_EXAM = 32990;
inline constexpr UINT ID_BUTTON_ABOUT = 32775;
inline constexpr UINT ID_BUTTON_EXIT = 32773;
inline constexpr UINT ID_STUDY_EXPORT = 33117;
inline constexpr UINT ID_STUDY_ANALYZE = 33119;
inline constexpr UINT ID_STUDY_MOVE = 33127;
inline constexpr UINT ID_STUDY_REPORT_SAVE_AS = 33128;
inline constexpr UINT ID_STUDY_HIS_REPORT = 33129;
inline constexpr UINT ID_STUDY_PRINT_REPORT = 33130;
inline constexpr UINT ID_STUDY_IMPORT_REPORT = 33131;

// Customer information dialog: the edits of its 13 texts are 1001 to 1013 in file order.
inline constexpr UINT IDD_HOSPITAL_INFO = 231;
inline constexpr UINT IDC_HOSPITAL_NAME = 1001;

// System setup dialog.
inline constexpr UINT IDD_SYSTEM_SETUP = 232;
inline constexpr UINT IDC_LINK_SERIAL = 1100;
inline constexpr UINT IDC_LINK_USB = 1101;
inline constexpr UINT IDC_VALVE_ONE = 1106;
inline constexpr UINT IDC_VALVE_TWO = 1107;

// Display settings dialog.
inline constexpr UINT IDD_HRM_SETUP = 221;
inline constexpr UINT IDC_DCI_COLOUR = 1000;
inline constexpr UINT IDC_SAVE_ISOBARS = 1001;
inline constexpr UINT IDC_SAVE_GENERAL = 1002;
inline constexpr UINT IDC_TIME_LINES = 1024;
inline constexpr UINT IDC_PRESSURE_SCHEMATIC = 1025;
inline constexpr UINT IDC_VIEW_3D = 1026;
inline constexpr UINT IDC_ANALYSIS_MARKS = 1027;
inline constexpr UINT IDC_MAX_PRESSURE = 1063;
inline constexpr UINT IDC_BASELINE = 1064;
inline constexpr UINT IDC_MAX_PRESSURE_TEXT = 1085;
inline constexpr UINT IDC_BASELINE_TEXT = 1086;
inline constexpr UINT IDC_COLOUR_BAND = 1095;
inline constexpr UINT IDC_PRESSURE_CURVE = 1096;
inline constexpr UINT IDC_SHOW_CATHETER = 1097;
inline constexpr UINT IDC_CATHETER_LIVE = 1098;
inline constexpr UINT IDC_EVEN_SPACING = 1100;
inline constexpr UINT IDC_REAL_SPACING = 1101;
inline constexpr UINT IDC_SHOW_DCI = 1102;
inline constexpr UINT IDC_SHOW_CI = 1103;
inline constexpr UINT IDC_MARK_WINDOW = 1104;
inline constexpr UINT IDC_ISOBAR_30 = 1105;
inline constexpr UINT IDC_ISOBAR_20 = 1106;
inline constexpr UINT IDC_DCI_SWATCH = 1116;
inline constexpr UINT IDC_MOUSE_TRACK = 1117;
inline constexpr UINT IDC_TEMPERATURE_LINE = 1118;
inline constexpr UINT IDC_ANO_CONTINUOUS = 1121;
