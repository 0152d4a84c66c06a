/*
 * Names the numbers for the settings dialogs and for the commands that belong to them and to the
 * waveform page. Each dialog numbers its controls for itself, so one value can mean different
 * things: 1024 is IDC_AP_WET_5ML, IDC_PART_UES and IDC_AMPLITUDE_ALL. Commands are different, as
 * they reach the same window as those in TopographyIds.h and must not repeat a number used there.
 */
#pragma once
// Resource and command IDs of the analysis settings dialogs opened from the topography window.
#include "platform/base/Types.h"

// Analysis parameters.
inline constexpr UINT IDD_ANALYSIS_SETUP = 222;
inline constexpr UINT IDC_AP_LOAD_DEFAULTS = 1000;
inline constexpr UINT IDC_AP_MIN_AMPLITUDE = 1001;
inline constexpr UINT IDC_AP_WAVE_DURATION = 1002;
// This button's number sits among those of the input fields, so a loop from 1001 to 1008 would
// take it for a field.
inline constexpr UINT IDC_AP_SAVE_DEFAULTS = 1003;
inline constexpr UINT IDC_AP_BASELINE_PERCENT = 1005;
inline constexpr UINT IDC_AP_BASELINE_WINDOW = 1006;
inline constexpr UINT IDC_AP_PEAK_START = 1007;
inline constexpr UINT IDC_AP_PEAK_END = 1008;
inline constexpr UINT IDC_AP_WET_5ML = 1024;
inline constexpr UINT IDC_AP_GEL = 1025;
inline constexpr UINT IDC_AP_WET_15ML = 1095;
inline constexpr UINT IDC_AP_SOLID = 1096;
inline constexpr UINT IDC_AP_MAX_CHANNEL = 1100;
inline constexpr UINT IDC_AP_INTEGRAL_MEAN = 1101;

// Expert diagnosis.
inline constexpr UINT IDD_DIAGNOSE_SETUP = 223;
// Differs from IDOK, 1, and IDCANCEL, 2, but has the value of the standard IDRETRY.
inline constexpr UINT IDC_DS_REPORT_PARAMETERS = 4;
// 1001 loads defaults here but is IDC_AP_MIN_AMPLITUDE in the analysis parameters, where loading
// is 1000. Code copied between the two dialogs needs its IDs changed.
inline constexpr UINT IDC_DS_LOAD_DEFAULTS = 1001;
inline constexpr UINT IDC_DS_SAVE_DEFAULTS = 1002;
inline constexpr UINT IDC_DS_LES_RANGE = 1013;
inline constexpr UINT IDC_DS_UES_RANGE = 1014;
inline constexpr UINT IDC_DS_LOW_LIMIT = 1015;
inline constexpr UINT IDC_DS_HIGH_LIMIT = 1016;
inline constexpr UINT IDC_DS_CONTRACTION = 1017;
inline constexpr UINT IDC_DS_MALE_REST = 1037;
inline constexpr UINT IDC_DS_FEMALE_REST = 1038;
inline constexpr UINT IDC_DS_RAIR_VOLUME = 1039;
inline constexpr UINT IDC_DS_PARADOXICAL = 1040;
inline constexpr UINT IDC_DS_HAPC_CHANNELS = 1041;
inline constexpr UINT IDC_DS_HAPC_DISTANCE = 1042;
inline constexpr UINT IDC_DS_LAPC_CHANNELS = 1043;
inline constexpr UINT IDC_DS_LAPC_SPEED = 1044;
inline constexpr UINT IDC_DS_COLON_BASELINE = 1045;
inline constexpr UINT IDC_DS_DURATION = 1046;
inline constexpr UINT IDC_DS_CHICAGO_2012 = 1100;
inline constexpr UINT IDC_DS_CHICAGO_2014 = 1101;
inline constexpr UINT IDC_DS_REPORT_MODE_ONE = 1102;
inline constexpr UINT IDC_DS_REPORT_MODE_TWO = 1103;
inline constexpr UINT IDC_DS_ADULT = 1104;
inline constexpr UINT IDC_DS_ADULT_CUSTOM = 1105;
inline constexpr UINT IDC_DS_DCI_LES_20 = 1106;
inline constexpr UINT IDC_DS_DCI_LES_REST_UPPER = 1107;
// Separated from the adult choices, 1104 and 1105, by two DCI choices. A range call from 1104 to
// 1108 would touch 1106 and 1107 as well.
inline constexpr UINT IDC_DS_CHILD = 1108;
inline constexpr UINT IDC_DS_MAKER_NORMS = 1109;
inline constexpr UINT IDC_DS_DCI_NO_LES = 1118;
inline constexpr UINT IDC_DS_SHOW_NORM_SOURCE = 1129;
// Labels of the colonic fields, 1134 to 1141; 1142 and 1143 belong to the unused duration field.
inline constexpr UINT IDC_DS_COLON_LABEL_FIRST = 1134;
// Inclusive end: 1141 - 1134 + 1 gives eight labels, so a loop must run up to and including this
// value.
inline constexpr UINT IDC_DS_COLON_LABEL_LAST = 1141;
inline constexpr UINT IDC_DS_DURATION_LABEL = 1142;
inline constexpr UINT IDC_DS_DURATION_UNIT = 1143;

// Analysed regions.
inline constexpr UINT IDD_ANALYSIS_PART = 230;
inline constexpr UINT IDC_PART_UES = 1024;
inline constexpr UINT IDC_PART_BODY = 1025;
inline constexpr UINT IDC_PART_LES = 1026;
inline constexpr UINT IDC_PART_GASTRIC = 1027;

// Commands of the topography window's settings menu.
inline constexpr UINT ID_CLOUD_ANALYSIS_PARAMS = 33029;
inline constexpr UINT ID_CLOUD_DIAGNOSIS_SETUP = 33031;
inline constexpr UINT ID_CLOUD_ANALYSIS_PART = 33050;
inline constexpr UINT ID_CLOUD_SYSTEM_SETTINGS = 33030;
inline constexpr UINT ID_CLOUD_VIEW_CATHETER = 32919;
inline constexpr UINT ID_CLOUD_HRM_SETTINGS = 33032;
inline constexpr UINT ID_CLOUD_DIAGRAM_SETTINGS = 32923;

// Waveform page commands.
inline constexpr UINT ID_CLOUD_CLOUD = 32898;
// Menu and tool bar send different numbers for one page, here 32899 and 32967. Both pairs lie 68
// apart, but handlers should name all four.
inline constexpr UINT ID_CLOUD_WAVEFORM = 32899;
inline constexpr UINT ID_TB_CLOUD = 32966;
inline constexpr UINT ID_TB_WAVEFORM = 32967;
inline constexpr UINT ID_CLOUD_WAVE_Y_ZOOM_IN = 33039;
inline constexpr UINT ID_CLOUD_WAVE_Y_ZOOM_OUT = 33040;
// The key variants come first and the plain commands two higher, so 33090 pairs with 33092 and
// 33091 with 33093.
inline constexpr UINT ID_CLOUD_PREVIOUS_PAGE_KEY = 33090;
inline constexpr UINT ID_CLOUD_NEXT_PAGE_KEY = 33091;
inline constexpr UINT ID_CLOUD_PREVIOUS_PAGE = 33092;
inline constexpr UINT ID_CLOUD_NEXT_PAGE = 33093;
inline constexpr UINT ID_CLOUD_LOCK_RULER = 33094;
inline constexpr UINT ID_CLOUD_LEAD_POSITIONS = 33098;

// Catheter depth, channel position and channel display dialogs.
inline constexpr UINT IDD_CATHETER_DEPTH = 135;
inline constexpr UINT IDC_DEPTH_PROMPT = 1108;
inline constexpr UINT IDC_DEPTH_TEXT = 1021;
inline constexpr UINT IDC_DEPTH_OK = 1016;
inline constexpr UINT IDC_DEPTH_CANCEL = 1009;
inline constexpr UINT IDD_CHANNEL_POSITION = 130;
inline constexpr UINT IDC_POSITION_LABEL = 1014;
inline constexpr UINT IDC_POSITION_CAPTION = 1085;
// 1009 confirms here but is IDC_DEPTH_CANCEL in the catheter depth dialog, so a handler shared by
// the two would turn one's cancel into the other's OK.
inline constexpr UINT IDC_POSITION_OK = 1009;
inline constexpr UINT IDC_POSITION_CANCEL = 1010;
inline constexpr UINT IDD_CHANNEL_DISPLAY = 228;
inline constexpr UINT IDC_CHANNEL_LIST = 1105;
inline constexpr UINT ID_CLOUD_CATHETER_DEPTH = 33028;
// The study view's settings menu lists this same command number, greyed and written as a plain
// 33045; renumbering has to cover both places.
inline constexpr UINT ID_CLOUD_CHANNEL_DISPLAY = 33045;

// Waveform amplitude dialog.
inline constexpr UINT IDD_WAVE_AMPLITUDE = 277;
inline constexpr UINT IDC_AMPLITUDE_ALL = 1024;
inline constexpr UINT IDC_AMPLITUDE_MAX = 1063;
inline constexpr UINT IDC_AMPLITUDE_BASELINE = 1064;
// The controls have the same numbers as in the colour-range panel, 1063 and 1064, but the texts do
// not: 1122 and 1123 here against 1085 and 1086 there.
inline constexpr UINT IDC_AMPLITUDE_MAX_TEXT = 1122;
inline constexpr UINT IDC_AMPLITUDE_BASELINE_TEXT = 1123;
