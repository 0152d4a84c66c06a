/*
 * Gives the resource templates and the window code one set of numbers for dialogs, controls,
 * commands, strings and images. A number has to be unique only within its own kind: a control
 * within its dialog, a dialog among dialogs, a command among all commands. Values therefore repeat
 * across sections; 1001, for example, is the first customer edit, a button of the display settings
 * and the catheter's name. Before adding an ID, compare it with those of the same dialog or kind,
 * not with the whole list. The constants are inline, so each is one object however many sources
 * include the header.
 */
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
// 160 and 161 are also the dialogs IDD_QUERY_PANEL and IDD_DATAPRESS. That is no clash, because
// the indicators are registered as strings and resources are looked up by type as well as number.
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
// Command IDs share one number space, since menu, context menu and tool bar all report through
// WM_COMMAND. They must also fit in 16 bits, as that message carries the ID in the low word of
// wParam; the highest here is 33131.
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
// The tool-bar buttons have numbers apart from the menu entries for similar tasks:
// ID_BUTTON_PATIENT is 32987 and ID_FILE_PATIENT_ENTRY 32934. A handler bound to one does not
// receive the other. These IDs also key the buttons' prompt strings.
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
inline constexpr UINT ID_MARK_SETUP = 32943;
inline constexpr UINT ID_EXAM_PROTOCOL = 33097;

// Tool-bar images of the main window (normal and hot, disabled).
inline constexpr UINT IDB_MAIN_TOOLBAR = 209;
inline constexpr UINT IDB_MAIN_TOOLBAR_DISABLED = 235;
inline constexpr UINT IDB_PANEL_DECORATION = 213;

// Customer information dialog: the edits of its 13 texts are 1001 to 1013 in file order.
inline constexpr UINT IDD_HOSPITAL_INFO = 231;
// Base of a run, not a single ID: AddSettingsDialogs adds the label index 0 to 12 to it. Another
// control of this dialog has to stay clear of the whole run.
inline constexpr UINT IDC_HOSPITAL_NAME = 1001;

// System setup dialog.
inline constexpr UINT IDD_SYSTEM_SETUP = 232;
// The two IDs of each radio pair are consecutive, as CheckRadioButton expects, which takes the
// first and last ID of a range. The gap between 1101 and 1106 keeps the pairs apart.
inline constexpr UINT IDC_LINK_SERIAL = 1100;
inline constexpr UINT IDC_LINK_USB = 1101;
inline constexpr UINT IDC_VALVE_ONE = 1106;
inline constexpr UINT IDC_VALVE_TWO = 1107;

// Display settings dialog.
inline constexpr UINT IDD_HRM_SETUP = 221;
inline constexpr UINT IDC_DCI_COLOUR = 1000;
// Equal in value to IDC_HOSPITAL_NAME, which belongs to another dialog; a handler has to know
// which dialog sent the command before it acts on the number.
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
// Same values as IDC_LINK_SERIAL and IDC_LINK_USB in the system setup dialog, and again a
// consecutive pair.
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

// Patient query panel.
inline constexpr UINT IDD_QUERY_PANEL = 160;
inline constexpr UINT IDC_QUERY_KEYWORD = 1013;
inline constexpr UINT IDC_QUERY_DATE_CHECK = 1024;
inline constexpr UINT IDC_QUERY_FIELD = 1077;
inline constexpr UINT IDC_QUERY_BUTTON = 1078;
inline constexpr UINT IDC_QUERY_PICTURE = 1080;
inline constexpr UINT IDC_QUERY_DATE_FIRST = 1119;
inline constexpr UINT IDC_QUERY_DATE_LAST = 1120;

// Patient search dialog of the study move.
inline constexpr UINT IDD_PATIENT_SEARCH = 290;
inline constexpr UINT IDC_SEARCH_RESULT_LIST = 1091;
inline constexpr UINT IDC_SEARCH_FIELD_COMBO = 1127;
inline constexpr UINT IDC_SEARCH_VALUE_EDIT = 1128;

// Navigation panel.
inline constexpr UINT IDD_NAVIGATION = 149;
inline constexpr UINT IDC_NAV_START = 1000;
inline constexpr UINT IDC_NAV_SELECT_CATHETER = 1003;
inline constexpr UINT IDC_NAV_PATIENT_NO = 1049;
inline constexpr UINT IDC_NAV_PATIENT_NAME = 1050;
inline constexpr UINT IDC_NAV_EXAM_ITEM = 1051;
inline constexpr UINT IDC_NAV_CATHETER_TEXT = 1093;

// Catheter property dialog.
inline constexpr UINT IDD_CATHETER_PROPERTIES = 180;
inline constexpr UINT IDC_CATHETER_NAME = 1001;
inline constexpr UINT IDC_CATHETER_MODEL = 1002;
inline constexpr UINT IDC_CATHETER_KIND = 1003;
inline constexpr UINT IDC_CATHETER_PRESSURE_COUNT = 1013;
inline constexpr UINT IDC_CATHETER_IMPEDANCE_COUNT = 1037;
inline constexpr UINT IDC_CATHETER_PH_COUNT = 1038;
inline constexpr UINT IDC_CATHETER_TEMPERATURE_COUNT = 1039;

// About box and exam-protocol dialog.
inline constexpr UINT IDD_ABOUT = 276;
inline constexpr UINT IDC_ABOUT_PICTURE = 1080;
inline constexpr UINT IDC_ABOUT_PRODUCT = 1085;
inline constexpr UINT IDC_ABOUT_VERSION = 1086;
inline constexpr UINT IDC_ABOUT_COMPANY = 1087;
inline constexpr UINT IDC_ABOUT_RIGHTS = 1088;
inline constexpr UINT IDC_ABOUT_UPDATE = 1132;
inline constexpr UINT IDD_EXAM_PROTOCOL = 264;
// The buttons of its page, which do nothing.
inline constexpr UINT IDC_PROTOCOL_OK = 1001;
inline constexpr UINT IDC_PROTOCOL_CANCEL = 1002;

// Mark dialogs.
inline constexpr UINT IDD_MARK_SET = 257;
// Follows IDOK (1) and IDCANCEL (2) and equals the standard IDABORT, so the constant should not be
// mixed with message-box results.
inline constexpr UINT IDC_MARKSET_DELETE = 3;
inline constexpr UINT IDC_MARKSET_NAME = 1001;
inline constexpr UINT IDC_MARKSET_ESO = 1101;
// Not next to IDC_MARKSET_ESO: a range from 1101 to 1106 would take in 1105, which is
// IDC_MARK_TABLE.
inline constexpr UINT IDC_MARKSET_ANO = 1106;
inline constexpr UINT IDC_MARK_TABLE = 1105;
inline constexpr UINT IDD_ANALYSED_MARKS = 227;

// Constant-pressure setting and analysis-data save path.
inline constexpr UINT IDD_PRESSURE_SET = 205;
inline constexpr UINT IDC_PRESSURE_EDIT = 1013;
// A press arrives as 1014 and not as IDOK, so the standard OK handling of a dialog does not see
// it.
inline constexpr UINT IDC_PRESSURE_OK = 1014;
// Lies among the command numbers but equals none of them, and as a dialog ID it is looked up
// separately anyway.
inline constexpr UINT IDD_SAVE_PATH = 32867;
inline constexpr UINT IDC_SAVE_PATH_BROWSE = 1130;
inline constexpr UINT IDC_SAVE_PATH_EDIT = 1131;

// Airtightness and performance tests.
inline constexpr UINT IDD_AIRTIGHTNESS = 210;
inline constexpr UINT IDC_AIRTIGHT_START = 1000;
inline constexpr UINT IDC_AIRTIGHT_CANCEL = 1001;
inline constexpr UINT IDC_AIRTIGHT_COUNTDOWN = 1081;
inline constexpr UINT IDC_AIRTIGHT_WATER = 1082;
inline constexpr UINT IDC_AIRTIGHT_GAS = 1083;
inline constexpr UINT IDC_AIRTIGHT_CONCLUSION = 1084;
// The steps are consecutive, so step n has ID 1084 + n for n from 1 to 4; n = 0 would hit
// IDC_AIRTIGHT_CONCLUSION.
inline constexpr UINT IDC_AIRTIGHT_STEP1 = 1085;
inline constexpr UINT IDC_AIRTIGHT_STEP2 = 1086;
inline constexpr UINT IDC_AIRTIGHT_STEP3 = 1087;
inline constexpr UINT IDC_AIRTIGHT_STEP4 = 1088;
inline constexpr UINT IDD_PERFORMANCE = 211;
inline constexpr UINT IDC_PERF_VENT = 1000;
inline constexpr UINT IDC_PERF_EVALUATE = 1001;
inline constexpr UINT IDC_PERF_WATER = 1089;
inline constexpr UINT IDC_PERF_GAS = 1090;
