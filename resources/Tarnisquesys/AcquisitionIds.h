/*
 * Numbers the resources of the acquisition window: its dialogs, menus, tool bars, panes, status
 * indicators and commands, together with the event-mark panel and the catheter-position dialog. A
 * number need only be unique among things of one kind in one window, and several are reused across
 * kinds or windows. Many actions have more than one command ID, so a handler or enabled state tied
 * to one ID does not reach its siblings. Values are not grouped by meaning, so address them by
 * name and avoid ranges.
 */
#pragma once
// Templates, controls and commands of the acquisition window.
#include "platform/base/Types.h"

// Dialogs and menus.
inline constexpr UINT IDD_DRAWDLG = 162;          // the window, and its menu
inline constexpr UINT IDR_LANDMARK_MENU_ESO = 165;
inline constexpr UINT IDR_DELETE_MARK_MENU = 172;
inline constexpr UINT IDR_LANDMARK_MENU_ANO = 243;
inline constexpr UINT IDR_EVENT_MARK_MENU = 259;
inline constexpr UINT IDD_DRAWRIGHT = 279;        // event-mark panel

// Tool bars and their pictures.
inline constexpr UINT IDR_DRAW_TOOLBAR_WATER = 163;
inline constexpr UINT IDR_DRAW_TOOLBAR_SOLID = 214;
// One pair for each mix of solid or water with ANO or ESO. In every pair the disabled picture is
// the normal one plus 1 (269 and 270), but the pairs themselves are unevenly spaced: 269, 271,
// 274, 277.
inline constexpr UINT IDB_DRAW_SOLID_ANO = 269;
inline constexpr UINT IDB_DRAW_SOLID_ANO_DISABLED = 270;
inline constexpr UINT IDB_DRAW_WATER_ESO = 271;
inline constexpr UINT IDB_DRAW_WATER_ESO_DISABLED = 272;
inline constexpr UINT IDB_DRAW_WATER_ANO = 274;
inline constexpr UINT IDB_DRAW_WATER_ANO_DISABLED = 275;
inline constexpr UINT IDB_DRAW_SOLID_ESO = 277;
inline constexpr UINT IDB_DRAW_SOLID_ESO_DISABLED = 278;

// Controls of the window.
inline constexpr UINT IDC_LIVE_WAVE = 1000;
inline constexpr UINT IDC_SIDE_PANE = 1023;
inline constexpr UINT IDC_DIAGRAM_PANE = 1024;
inline constexpr UINT IDC_CLOUD_PANE = 1025;
inline constexpr UINT IDC_UNUSED_SCROLL1 = 1035;
inline constexpr UINT IDC_UNUSED_SCROLL2 = 1036;

// Status-bar indicators.
inline constexpr UINT ID_DRAW_INDICATOR_PATIENT = 159;
inline constexpr UINT ID_DRAW_INDICATOR_TANK = 160;
inline constexpr UINT ID_DRAW_INDICATOR_BLANK = 161;
// 162 is also the window's dialog and menu number; the indicator is a different kind of ID, so the
// two don't collide.
inline constexpr UINT ID_DRAW_INDICATOR_HINT = 162;
inline constexpr UINT ID_DRAW_INDICATOR_TIME = 183;
inline constexpr UINT ID_DRAW_INDICATOR_PROGRESS = 184;

// Commands.
inline constexpr UINT ID_DRAW_MARK_WATER = 32783;
// Command numbers here lie above 32767, so they must be kept unsigned. In a signed 16-bit variable
// 32785 would turn into -32751 and match none of these constants.
inline constexpr UINT ID_DRAW_WAVE = 32785;
inline constexpr UINT ID_DRAW_CLOUD = 32787;
inline constexpr UINT ID_DRAW_ZOOM_IN_WATER = 32789;
inline constexpr UINT ID_DRAW_ZOOM_OUT_WATER = 32790;
inline constexpr UINT ID_DRAW_CATHETER_DEPTH_BUTTON = 32791;
inline constexpr UINT ID_DRAW_FULL_SPAN_WATER = 32792;
inline constexpr UINT ID_DRAW_PAUSE_WATER = 32794;
inline constexpr UINT ID_DRAW_STOP_SAMPLING = 32795;
inline constexpr UINT ID_DRAW_START_RECORD = 32856;
inline constexpr UINT ID_DRAW_STOP_SAMPLING_MENU = 32857;
// Stop has two IDs, 32858 and the button's 33003, separate from the stop-sampling pair 32795 and
// 32857.
inline constexpr UINT ID_DRAW_STOP = 32858;
inline constexpr UINT ID_DRAW_ABOUT = 32859;
inline constexpr UINT ID_DRAW_HELP = 32860;
inline constexpr UINT ID_DRAW_SYSTEM_SETUP = 32867;
inline constexpr UINT ID_DRAW_HRM_SETUP = 32868;
inline constexpr UINT ID_DRAW_WAVE_MENU = 32878;
inline constexpr UINT ID_DRAW_CLOUD_MENU = 32879;
// The suffixes follow no single scheme: full span has a plain, a WATER and a SOLID form, while
// saving has only a plain and a WATER form. Check which forms exist before adding a case.
inline constexpr UINT ID_DRAW_FULL_SPAN = 32880;
inline constexpr UINT ID_DRAW_ZOOM_IN_MENU = 32881;
inline constexpr UINT ID_DRAW_ZOOM_OUT_MENU = 32882;
inline constexpr UINT ID_DRAW_SCHEMATIC = 32886;
inline constexpr UINT ID_DRAW_COLOR_BAR = 32887;
inline constexpr UINT ID_DRAW_ANALYSIS_SETUP = 32932;
inline constexpr UINT ID_DRAW_SAVE_WATER = 32948;
inline constexpr UINT ID_DRAW_PRINT_WATER = 32949;
inline constexpr UINT ID_DRAW_RESULTS_WATER = 32950;
inline constexpr UINT ID_DRAW_CONNECT_WATER = 32956;
inline constexpr UINT ID_DRAW_START_WATER = 32959;
inline constexpr UINT ID_DRAW_ZOOM_IN = 32997;
inline constexpr UINT ID_DRAW_ZOOM_OUT = 32998;
inline constexpr UINT ID_DRAW_FULL_SPAN_SOLID = 32999;
inline constexpr UINT ID_DRAW_SAVE = 33000;
inline constexpr UINT ID_DRAW_START = 33001;
inline constexpr UINT ID_DRAW_PAUSE = 33002;
inline constexpr UINT ID_DRAW_STOP_BUTTON = 33003;
inline constexpr UINT ID_DRAW_CLOUD_BUTTON = 33004;
inline constexpr UINT ID_DRAW_WAVE_BUTTON = 33005;
inline constexpr UINT ID_DRAW_MARK = 33006;
inline constexpr UINT ID_DRAW_PRINT = 33007;
inline constexpr UINT ID_DRAW_RESULTS = 33008;
inline constexpr UINT ID_DRAW_CONNECT_BUTTON = 33009;
// Here the plain name is 33019 and the BUTTON form is 32791, whereas for connecting the plain name
// is 33037 and the BUTTON form 33009. The size of a number doesn't tell which form it is.
inline constexpr UINT ID_DRAW_CATHETER_DEPTH = 33019;
inline constexpr UINT ID_DRAW_DIAGNOSIS_SETUP = 33020;
inline constexpr UINT ID_DRAW_CONNECT = 33037;
inline constexpr UINT ID_DRAW_OPTIONS = 33042;
inline constexpr UINT ID_DRAW_CHANNEL_MARKS = 33045;
inline constexpr UINT ID_DRAW_SPARE_SOLID1 = 33047;
inline constexpr UINT ID_DRAW_CLOSE = 33048;
inline constexpr UINT ID_DRAW_SPARE_WATER2 = 33056;
// The opposite of 33057 is 33087, while the SOLID pair is 33085 and 33086. Neither the opposite
// nor the other form can be found by adding a fixed offset.
inline constexpr UINT ID_DRAW_Y_ZOOM_IN = 33057;
inline constexpr UINT ID_DRAW_Y_ZOOM_IN_SOLID = 33085;
inline constexpr UINT ID_DRAW_Y_ZOOM_OUT_SOLID = 33086;
inline constexpr UINT ID_DRAW_Y_ZOOM_OUT = 33087;
inline constexpr UINT ID_DRAW_SPARE_WATER1 = 33110;
inline constexpr UINT ID_DRAW_SPARE_SOLID2 = 33111;
inline constexpr UINT ID_DRAW_IMPEDANCE = 33121;
// Device commands: zeroing, calibration, valves and the water system.
inline constexpr UINT ID_DRAW_ZERO = 32961;
// Zeroing has three IDs, 32961, 33010 and 33119. Anything that must block or allow zeroing has to
// cover all three.
inline constexpr UINT ID_DRAW_ZERO_BUTTON = 33010;
inline constexpr UINT ID_DRAW_ZERO_MENU = 33119;
// Calibration likewise has three forms: 32977, 32978 and 33012.
inline constexpr UINT ID_DRAW_CALIBRATE_MENU = 32977;
inline constexpr UINT ID_DRAW_CALIBRATE_WATER = 32978;
inline constexpr UINT ID_DRAW_CALIBRATE = 33012;
inline constexpr UINT ID_DRAW_DIAGRAM_MENU = 32930;
inline constexpr UINT ID_DRAW_DIAGRAM_WATER = 32963;
inline constexpr UINT ID_DRAW_DIAGRAM = 33011;
// The valve buttons, named by their tips ("1打开水阀" …); each runs the operation of the
// tip's opposite (32957 closes valve 1, 33067 opens it).
inline constexpr UINT ID_DRAW_VALVE1_OPEN_TIP = 32957;
inline constexpr UINT ID_DRAW_VALVE1_CLOSE_TIP = 33067;
inline constexpr UINT ID_DRAW_VALVE2_OPEN_TIP = 32958;
inline constexpr UINT ID_DRAW_VALVE2_CLOSE_TIP = 33068;
inline constexpr UINT ID_DRAW_CONSTANT_PRESSURE = 32980;
inline constexpr UINT ID_DRAW_VENT_TANK = 32984;
// Venting, flushing and the pressure check each have a second ID ending in MENU, so each needs
// both IDs handled.
inline constexpr UINT ID_DRAW_VENT_TANK_MENU = 33117;
inline constexpr UINT ID_DRAW_FLUSH = 32982;
inline constexpr UINT ID_DRAW_FLUSH_MENU = 33115;
inline constexpr UINT ID_DRAW_CHECK_PRESSURE = 32986;
inline constexpr UINT ID_DRAW_CHECK_PRESSURE_MENU = 33116;
inline constexpr UINT ID_DRAW_AIRTIGHTNESS = 32995;
inline constexpr UINT ID_DRAW_SYSTEM_AIRTIGHTNESS = 33133;
inline constexpr UINT ID_DRAW_PERFORMANCE = 32996;
inline constexpr UINT ID_DRAW_RESPONSE_RATE = 33131;
inline constexpr UINT ID_DRAW_WATER_LINE_EXHAUST = 33134;
inline constexpr UINT ID_DRAW_HARDWARE_DIAGNOSIS = 32975;
inline constexpr UINT ID_DRAW_CATHETER_INFO = 33123;
// The Bluetooth menu.
inline constexpr UINT ID_DRAW_BT_SETTINGS_MODE = 32865;
inline constexpr UINT ID_DRAW_BT_SAMPLING_MODE = 33126;
inline constexpr UINT ID_DRAW_BT_SEARCH_MAC = 33128;
inline constexpr UINT ID_DRAW_BT_WRITE_MAC = 33130;
inline constexpr UINT ID_DRAW_BT_RESTART_RECEIVER = 33125;
inline constexpr UINT ID_DRAW_BT_RESTART_SENDER = 33127;
// These two delete marks and stand in the middle of the Bluetooth group, whose last ID, 33038,
// comes after them.
inline constexpr UINT ID_DRAW_DELETE_MARK = 32847;
inline constexpr UINT ID_DRAW_DELETE_ALL_MARKS = 32848;
inline constexpr UINT ID_DRAW_BT_RESTART_CONFIG = 33038;

// The landmark-line menus: 165 of oesophageal, ODDI and duodenal studies, 243 of anorectal and
// colonic studies.
inline constexpr UINT ID_LINE_ALL = 32813;
// The first set runs from 32813 to 32828 but leaves out 32815, 32816, 32818, 32820 and 32821, so a
// range test would accept numbers that name no line.
inline constexpr UINT ID_LINE_UES = 32814;
inline constexpr UINT ID_LINE_TZ = 32817;
inline constexpr UINT ID_LINE_LES = 32819;
inline constexpr UINT ID_LINE_STOMACH = 32822;
inline constexpr UINT ID_LINE_GAS = 32823;
inline constexpr UINT ID_LINE_UES_UPPER = 32824;
inline constexpr UINT ID_LINE_UES_LOWER = 32825;
inline constexpr UINT ID_LINE_LES_UPPER = 32826;
inline constexpr UINT ID_LINE_LES_LOWER = 32827;
inline constexpr UINT ID_LINE_PIP = 32828;
// The second set is unbroken from 33077 to 33082, with the entry for all lines first, as in the
// other set.
inline constexpr UINT ID_LINE_ANO_ALL = 33077;
inline constexpr UINT ID_LINE_RECTUM = 33078;
inline constexpr UINT ID_LINE_PROXIMAL = 33079;
inline constexpr UINT ID_LINE_PEAK = 33080;
inline constexpr UINT ID_LINE_DISTAL = 33081;
inline constexpr UINT ID_LINE_OUTSIDE = 33082;

// Buttons of the event-mark panel.
inline constexpr UINT IDC_MARK_SENSATION3 = 1;
// 1 and 2 equal IDOK and IDCANCEL, which a Win32 dialog also sends for Enter and Escape. The four
// sensation buttons are split between 1, 2 and 1013, 1014, so a loop over consecutive numbers
// can't cover them.
inline constexpr UINT IDC_MARK_SENSATION4 = 2;
inline constexpr UINT IDC_MARK_DEFINE_ANO = 3;
inline constexpr UINT IDC_MARK_DRY_SWALLOW = 1000;
inline constexpr UINT IDC_MARK_WET_SWALLOW = 1001;
inline constexpr UINT IDC_MARK_COOKIE_SWALLOW = 1002;
inline constexpr UINT IDC_MARK_CONTINUOUS_SWALLOW = 1003;
inline constexpr UINT IDC_MARK_DEFINE_ESO = 1004;
inline constexpr UINT IDC_MARK_DEEP_BREATHE = 1005;
inline constexpr UINT IDC_MARK_REST_PRESSURE = 1006;
// 1008 is not assigned in this list; the next button is 1009.
inline constexpr UINT IDC_MARK_COUGH = 1007;
inline constexpr UINT IDC_MARK_RELAX = 1009;
inline constexpr UINT IDC_MARK_CONTRACTION = 1010;
inline constexpr UINT IDC_MARK_DEFECATION = 1011;
inline constexpr UINT IDC_MARK_RAIR = 1012;
inline constexpr UINT IDC_MARK_SENSATION1 = 1013;
inline constexpr UINT IDC_MARK_SENSATION2 = 1014;
inline constexpr UINT IDC_MARK_UES = 1015;
inline constexpr UINT IDC_MARK_DEFINE = 1016;
// Stands apart from the other swallow buttons at 1000 to 1003, so a test for that range misses it.
inline constexpr UINT IDC_MARK_PASTE_SWALLOW = 1136;
// 33134 is also the water-line exhaust command. The two stay distinct only while the panel's
// button messages are handled apart from the window's commands; passing them on unchanged would
// mix them up.
inline constexpr UINT IDC_MARK_REST = 33134;
inline constexpr UINT IDC_MARK_EAT = 33135;
inline constexpr UINT IDC_MARK_SLEEP = 33136;
inline constexpr UINT IDC_MARK_GET_UP = 33137;
inline constexpr UINT IDC_MARK_SUPINE_END = 33138;
inline constexpr UINT IDC_MARK_SIT_START = 33139;
inline constexpr UINT IDC_MARK_RDC = 33140;
inline constexpr UINT IDC_MARK_LONG_CONTRACTION = 33141;

// The catheter-position dialog.
inline constexpr UINT IDD_SETCOLOR = 135;
// 1009 and 1016 are also the panel's relax and define buttons, which is allowed because they
// belong to another dialog. Neither is IDOK or IDCANCEL, so the Enter and Escape defaults of a
// Win32 dialog arrive under different numbers.
inline constexpr UINT IDC_DEPTH_CANCEL = 1009;
inline constexpr UINT IDC_DEPTH_CONFIRM = 1016;
inline constexpr UINT IDC_DEPTH_EDIT = 1021;
inline constexpr UINT IDC_DEPTH_PROMPT = 1108;
