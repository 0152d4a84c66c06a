/*
 * Gives the numbers by which templates, menu, tool bar, strings and images are registered and
 * later looked up. Each kind of resource is looked up apart from the others, so dialog 160 and
 * string 160 can exist side by side. Control ids have to be unique only within one dialog, and low
 * values such as 1000 to 1003 recur. Changing a number here changes it for registration and lookup
 * alike, provided both use the constant.
 */
#pragma once
// Resource IDs of the acquisition program.
#include "platform/base/Types.h"

// The program's version resource: its FileVersion text.
inline constexpr UINT VS_VERSION_INFO = 1;

// Main window.
inline constexpr UINT IDD_TESTDLG = 102;
// Also the number under which the program's icon is registered.
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_MAIN_MENU = 129;
inline constexpr UINT IDR_MAIN_TOOLBAR = 132;
// The normal and the disabled strip belong to the same buttons, so a change in the button order
// concerns both.
inline constexpr UINT IDB_TOOLBAR = 209;
inline constexpr UINT IDB_TOOLBAR_DISABLED = 235;
inline constexpr UINT IDC_PATIENT_LIST = 1047;
inline constexpr UINT IDC_STUDY_LIST = 1048;

// Status-bar indicators.
inline constexpr UINT ID_INDICATOR_PATIENT = 159;
// The values 160 and 161 are also those of the dialogs IDD_BUTTON and IDD_DATAPRESS; there is no
// clash because these name strings and those name dialogs.
inline constexpr UINT ID_INDICATOR_TANK = 160;
inline constexpr UINT ID_INDICATOR_CATHETER = 161;
inline constexpr UINT ID_INDICATOR_HINT = 162;

// New-study panel.
inline constexpr UINT IDD_CHILDLG = 149;
// The values 1000 and 1003 recur as apply buttons in the system settings, so a handler has to know
// which dialog a command came from.
inline constexpr UINT IDC_START_EXAM = 1000;
inline constexpr UINT IDC_CHOOSE_CATHETER = 1003;
inline constexpr UINT IDC_PATIENT_NUMBER = 1049;
inline constexpr UINT IDC_PATIENT_NAME = 1050;
inline constexpr UINT IDC_EXAM_KIND = 1051;
inline constexpr UINT IDC_CATHETER_TEXT = 1093;
inline constexpr UINT IDC_DOCTOR = 1112;

// Patient search panel.
inline constexpr UINT IDD_BUTTON = 160;
inline constexpr UINT IDC_SEARCH_VALUE = 1013;
inline constexpr UINT IDC_REGISTER_DATE = 1024;
inline constexpr UINT IDC_SEARCH_FIELD = 1077;
inline constexpr UINT IDC_SEARCH = 1078;
inline constexpr UINT IDC_REFRESH = 1079;
inline constexpr UINT IDC_HIS_INTERFACE = 1081;
inline constexpr UINT IDC_DATE_FROM = 1124;
inline constexpr UINT IDC_DATE_TO = 1125;

// Record-count panels.
inline constexpr UINT IDD_DATA = 152;
inline constexpr UINT IDD_DATAPRESS = 161;
// Belongs to IDD_DATAPRESS, while the patient count that follows belongs to IDD_DATA.
inline constexpr UINT IDC_STUDY_COUNT = 1052;
inline constexpr UINT IDC_PATIENT_COUNT = 1053;

// Commands of the menu and the tool bar.
inline constexpr UINT ID_DOCTOR_MANAGEMENT = 32933;
// WM_COMMAND carries an id in 16 bits, so a new command must stay at or below 65535 and differ
// from the ids of the menu and the tool bar.
inline constexpr UINT ID_PATIENT_MANAGEMENT = 32934;
inline constexpr UINT ID_FILE_CLOSE = 32935;
inline constexpr UINT ID_EXAM_ESO24 = 32936;
inline constexpr UINT ID_EXAM_ESO36 = 32937;
inline constexpr UINT ID_EXAM_ANO24 = 32938;
inline constexpr UINT ID_EXAM_ANO_SOLID = 32939;
inline constexpr UINT ID_EXAM_BIOFEEDBACK = 32940;
inline constexpr UINT ID_SETTINGS = 32942;
inline constexpr UINT ID_VIEW_HARDWARE_INTERFACE = 32951;
inline constexpr UINT ID_HELP_ABOUT = 32952;
inline constexpr UINT ID_HELP_DOCUMENT = 32953;
inline constexpr UINT ID_HELP_EXIT = 32954;
inline constexpr UINT ID_CATHETER_ENTRY = 33018;
inline constexpr UINT ID_CUSTOMER_INFO = 33051;
inline constexpr UINT ID_SOLID_CHANNEL_MASK = 33122;
// The tool bar has ids of its own instead of reusing the menu's: About is 32775 here and 32952 in
// the menu. A handler for one does not receive the other.
inline constexpr UINT ID_BUTTON_ABOUT = 32775;
inline constexpr UINT ID_BUTTON_EXIT = 32773;
inline constexpr UINT ID_BUTTON_PATIENT = 32987;
inline constexpr UINT ID_BUTTON_DOCTOR = 32988;
inline constexpr UINT ID_BUTTON_ESO_EXAM = 32989;
inline constexpr UINT ID_BUTTON_ANO_EXAM = 32990;

// Hospital-information dialog: edits 1001 to 1013.
inline constexpr UINT IDD_HOSPITALINFO = 231;
inline constexpr UINT IDC_HOSPITAL_FIRST = 1001;
// Sizes the label table, and the last edit's id is 1001 + 13 - 1 = 1013. When it changes, the
// label table and the group ranges that build the dialog must change with it.
inline constexpr int kHospitalFieldCount = 13;

// System settings dialog.
inline constexpr UINT IDD_SYSTEMSETUP = 232;
inline constexpr UINT IDC_APPLY_GENERATION = 1000;
inline constexpr UINT IDC_APPLY_CHAMBER = 1001;
inline constexpr UINT IDC_APPLY_HIS = 1002;
inline constexpr UINT IDC_APPLY_SCAN = 1003;
inline constexpr UINT IDC_CHAMBER_ESO = 1005;
inline constexpr UINT IDC_CHAMBER_ANO = 1006;
inline constexpr UINT IDC_USE_HIS = 1097;
inline constexpr UINT IDC_USE_SCAN = 1098;
inline constexpr UINT IDC_LINK_SERIAL = 1100;
inline constexpr UINT IDC_LINK_USB = 1101;
inline constexpr UINT IDC_VALVE_SINGLE = 1106;
inline constexpr UINT IDC_VALVE_DOUBLE = 1107;
// The three solid-state choices are 1113, 1114 and 1116. The number between them, 1115, is the
// apply button, so code must not treat 1113 to 1116 as a pure range of radio buttons.
inline constexpr UINT IDC_SOLID_WIRELESS = 1113;
inline constexpr UINT IDC_SOLID_WIRED = 1114;
inline constexpr UINT IDC_APPLY_SOLID_LINK = 1115;
inline constexpr UINT IDC_SOLID_WIRELESS_CAL = 1116;
inline constexpr UINT IDC_MAKE_QUORVANTIK = 1117;
inline constexpr UINT IDC_MAKE_UNISENSOR = 1118;
inline constexpr UINT IDC_APPLY_MAKE = 1119;
inline constexpr UINT IDC_GENERATION_FIRST = 1120;
inline constexpr UINT IDC_GENERATION_SECOND = 1121;

// About box.
inline constexpr UINT IDD_ABOUT = 283;
inline constexpr UINT IDC_ABOUT_PRODUCT = 1126;
inline constexpr UINT IDC_ABOUT_VERSION = 1127;
inline constexpr UINT IDC_ABOUT_COMPANY = 1128;
inline constexpr UINT IDC_ABOUT_RIGHTS = 1129;
inline constexpr UINT IDC_ABOUT_DEVICES = 1130;
inline constexpr UINT IDC_ABOUT_UPDATE = 1132;
