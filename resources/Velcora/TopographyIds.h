/*
 * Names the numbers that tie the topography window's resources to the code that handles them. A
 * resource is registered under its ID, and Windows reports a control or menu choice back by
 * number, so both sides must use the same constant. Control numbers restart in each panel: 1000 is
 * IDC_PLAY, IDC_RANGE, IDC_COLOR_BAR_CLOSE and IDC_PANEL_WIDEN, and only the parent dialog tells
 * them apart. The command numbers named here differ from one another, since menus and tool bar can
 * send them to the same window.
 */
#pragma once
// Resource and command IDs of the topography window and its panels.
#include "platform/base/Types.h"

inline constexpr UINT IDD_SCLOUD = 137;
inline constexpr UINT IDD_CLOUD_CHILD = 193;
inline constexpr UINT IDD_CLOUD_INFO = 194;
inline constexpr UINT IDD_SET_COLOR_BAR = 134;
inline constexpr UINT IDR_SCLOUD_MENU = 166;
inline constexpr UINT IDR_SCLOUD_TOOLBAR = 167;
inline constexpr UINT IDR_LANDMARK_MENU_ESO = 165;
inline constexpr UINT IDR_LANDMARK_MENU_ANO = 243;
// Shares 172 with IDR_MARK_MENU of the study view, so both names load one and the same menu.
inline constexpr UINT IDR_MARK_EDIT_MENU = 172;
inline constexpr UINT IDR_ANALYSIS_MARKS_MENU = 268;
inline constexpr UINT IDI_SCLOUD = 271;

// Controls of the window.
inline constexpr UINT IDC_WAVE_PAGE = 1012;
inline constexpr UINT IDC_CLOUD_FULL = 1022;
inline constexpr UINT IDC_LEGEND = 1026;
inline constexpr UINT IDC_DIAGRAM = 1027;
inline constexpr UINT IDC_BAND = 1028;
inline constexpr UINT IDC_CLOUD_DIAGRAM = 1029;
// Equals IDC_SCROLLBAR2 of the study view; the two belong to different dialogs.
inline constexpr UINT IDC_SCROLL_FULL = 1036;
inline constexpr UINT IDC_SCROLL_DIAGRAM = 1062;
inline constexpr UINT IDC_UNUSED_STATIC = 1114;

// Playback panel.
inline constexpr UINT IDC_PLAY = 1000;
inline constexpr UINT IDC_REFERENCE = 1001;
inline constexpr UINT IDC_SNAPSHOT = 1002;
inline constexpr UINT IDC_AXIS_MODE = 1003;
inline constexpr UINT IDC_NEXT_MARK = 1004;
inline constexpr UINT IDC_SPEED_SLIDER = 1063;
inline constexpr UINT IDC_SPEED_TEXT = 1101;
// A command number, unlike the control IDs around it, so it must stay distinct from the menu
// commands as well.
inline constexpr UINT ID_CLOUD_LOCAL_PLAYBACK = 33106;

// Info panel.
inline constexpr UINT IDC_RANGE = 1000;
// Has the value of IDC_REFERENCE on the playback panel, where the matching next button also sits.
// A handler shared by both panels would mix them up.
inline constexpr UINT IDC_PREVIOUS_MARK = 1001;
inline constexpr UINT IDC_VIEW_2D3D = 1126;
inline constexpr UINT IDC_INFO_PATIENT_ID = 1066;
inline constexpr UINT IDC_INFO_PATIENT_NAME = 1067;

// Menu and tool-bar commands.
inline constexpr UINT ID_CLOUD_SAVE_AS = 32891;
// Same number as ID_FILE_CLOSE_VIEW in the study view's file menu. Which window closes depends on
// which one receives the command.
inline constexpr UINT ID_CLOUD_EXIT = 33048;
inline constexpr UINT ID_CLOUD_CATHETER_POSITIONING = 33066;
inline constexpr UINT ID_CLOUD_ANALYSIS_OPTIONS = 33069;
// Items of the window menu without an action (shown greyed), and the study view's options.
inline constexpr UINT ID_CLOUD_COMPRESSED = 32903;
inline constexpr UINT ID_CLOUD_PREVIOUS_SWALLOW = 32904;
inline constexpr UINT ID_CLOUD_NEXT_SWALLOW = 32905;
inline constexpr UINT ID_CLOUD_SHOW_BAND = 32907;
inline constexpr UINT ID_CLOUD_CONCLUSION = 32911;
inline constexpr UINT ID_CLOUD_CATHETER_DEFINITION = 33027;
// Same number as ID_VIEW_OPTIONS, which the study view's own menu shows greyed.
inline constexpr UINT ID_CLOUD_STUDY_VIEW_OPTIONS = 33042;
inline constexpr UINT ID_CLOUD_ABOUT = 32927;
inline constexpr UINT ID_CLOUD_UPGRADE = 32929;
// The outputs of the file menu.
inline constexpr UINT ID_CLOUD_EXPORT_SCREEN_TEXT = 33052;
inline constexpr UINT ID_CLOUD_EXPORT_SCREEN_DATA = 33105;
inline constexpr UINT ID_CLOUD_EXPORT_JPG = 33053;
inline constexpr UINT ID_CLOUD_EXPORT_ASCII = 33112;
inline constexpr UINT ID_CLOUD_SAVE_AS_BINARY = 33055;
// The menu entry and the tool bar button are separate commands, here 32901 and ID_TB_ZOOM_IN,
// 32833. A change to handling or enabling has to cover both, as for zooming out, the diagram, and
// manual and automatic analysis.
inline constexpr UINT ID_CLOUD_ZOOM_IN = 32901;
inline constexpr UINT ID_CLOUD_ZOOM_OUT = 32902;
inline constexpr UINT ID_CLOUD_SHOW_DIAGRAM = 32906;
inline constexpr UINT ID_CLOUD_CREATE_REPORT = 32910;
inline constexpr UINT ID_CLOUD_VIEW_RESULT = 32909;
// A second number beside ID_CLOUD_VIEW_RESULT; the two are not adjacent, so each needs its own
// entry in a handler.
inline constexpr UINT ID_CLOUD_VIEW_RESULT2 = 33014;
inline constexpr UINT ID_CLOUD_PRINT_REPORT = 32924;
inline constexpr UINT ID_CLOUD_PRINT_SETTINGS = 32925;
inline constexpr UINT ID_CLOUD_HELP_DOCUMENT = 32928;
// Seven numbers run without a gap from here to ID_CLOUD_ASSIST_EGJ, 33059 to 33065. The normal
// values entry, 33133, lies outside, so a range test over the run misses it.
inline constexpr UINT ID_CLOUD_ASSIST_ACHALASIA = 33059;
inline constexpr UINT ID_CLOUD_ASSIST_INEFFECTIVE = 33060;
inline constexpr UINT ID_CLOUD_ASSIST_NUTCRACKER = 33061;
inline constexpr UINT ID_CLOUD_ASSIST_SCLERODERMA = 33062;
inline constexpr UINT ID_CLOUD_ASSIST_LOW_LES = 33063;
inline constexpr UINT ID_CLOUD_ASSIST_SPASM = 33064;
inline constexpr UINT ID_CLOUD_ASSIST_EGJ = 33065;
inline constexpr UINT ID_CLOUD_ASSIST_NORMAL_VALUES = 33133;
inline constexpr UINT ID_TB_FEATURE_REPORT = 33016;
inline constexpr UINT ID_CLOUD_MANUAL_ANALYSIS = 32913;
inline constexpr UINT ID_CLOUD_AUTO_ANALYSIS = 32914;
inline constexpr UINT ID_CLOUD_ZOOM_100 = 32964;
inline constexpr UINT ID_CLOUD_DIAGNOSIS_RESULT = 33034;
// The switches from here to ID_CLOUD_MASK_PHARYNX are scattered between 33111 and 33136 and cannot
// be handled as one range; ID_CLOUD_GASTRIC_COMPENSATION, for one, is three above this.
inline constexpr UINT ID_CLOUD_PRESSURE_COMPENSATION = 33111;
inline constexpr UINT ID_CLOUD_GASTRIC_COMPENSATION = 33114;
inline constexpr UINT ID_CLOUD_ANTI_INTERFERENCE = 33121;
inline constexpr UINT ID_CLOUD_BODY_SIGNAL = 33135;
inline constexpr UINT ID_CLOUD_TEMPERATURE_COMPENSATION = 33136;
inline constexpr UINT ID_CLOUD_MASK_PHARYNX = 33125;
inline constexpr UINT ID_CLOUD_RESTORE_ZERO = 33137;
inline constexpr UINT ID_TB_SHOW_DIAGRAM = 32830;
inline constexpr UINT ID_TB_ZOOM_OUT = 32829;
inline constexpr UINT ID_TB_MANUAL_ANALYSIS = 32832;
inline constexpr UINT ID_TB_ZOOM_IN = 32833;
inline constexpr UINT ID_TB_AUTO_ANALYSIS = 32968;

// Colour-range panel.
inline constexpr UINT IDC_COLOR_BAR_CLOSE = 1000;
inline constexpr UINT IDC_RANGE_MAX_PRESSURE = 1063;
inline constexpr UINT IDC_RANGE_BASELINE = 1064;
inline constexpr UINT IDC_RANGE_MAX_IMPEDANCE = 1065;
inline constexpr UINT IDC_RANGE_IMPEDANCE_BASELINE = 1113;
// The first three texts lie 22 above their controls, as 1063 + 22 = 1085. The impedance baseline
// breaks the pattern: 1113 + 22 would be 1135, but its text is 1088. Pair them by name and not by
// offset.
inline constexpr UINT IDC_RANGE_MAX_PRESSURE_TEXT = 1085;
inline constexpr UINT IDC_RANGE_BASELINE_TEXT = 1086;
inline constexpr UINT IDC_RANGE_MAX_IMPEDANCE_TEXT = 1087;
inline constexpr UINT IDC_RANGE_IMPEDANCE_BASELINE_TEXT = 1088;

// Mark-kind chooser and mark value dialog.
inline constexpr UINT IDD_MARK_KIND = 140;
inline constexpr UINT IDC_MARK_LIST = 1028;
// Not the standard IDOK and IDCANCEL. The dialog manager reports Enter without a default button,
// and Esc, under those standard numbers, so they do not arrive as these two.
inline constexpr UINT IDC_MARK_OK = 1016;
inline constexpr UINT IDC_MARK_CANCEL = 1017;
inline constexpr UINT IDD_BALLOON = 229;
inline constexpr UINT IDC_BALLOON_VALUE = 1001;
inline constexpr UINT IDC_BALLOON_PRESET = 1005;
inline constexpr UINT IDC_BALLOON_LABEL = 1109;
inline constexpr UINT ID_CLOUD_INSERT_MARK = 32916;
inline constexpr UINT ID_TB_INSERT_MARK = 32969;

// Context menus and measuring tools.
inline constexpr UINT ID_MARK_DELETE = 32847;
inline constexpr UINT ID_MARK_DELETE_ALL = 32848;
inline constexpr UINT ID_MARK_COMMENT = 32849;
inline constexpr UINT ID_MARK_COLOUR = 32850;
inline constexpr UINT ID_MARK_HELP = 32851;
inline constexpr UINT ID_CLOUD_SHOW_ANALYSIS_MARKS = 33107;
inline constexpr UINT ID_CLOUD_REST_PRESSURE_MODE = 33109;
// The landmark numbers have gaps, such as 32815 and 32816 after ID_LM_UES, so a list index cannot
// be had by subtracting this value.
inline constexpr UINT ID_LM_ALL = 32813;
inline constexpr UINT ID_LM_UES = 32814;
inline constexpr UINT ID_LM_TZ = 32817;
inline constexpr UINT ID_LM_LES = 32819;
inline constexpr UINT ID_LM_STOMACH = 32822;
inline constexpr UINT ID_LM_GAS = 32823;
inline constexpr UINT ID_LM_UES_UPPER = 32824;
inline constexpr UINT ID_LM_UES_LOWER = 32825;
inline constexpr UINT ID_LM_LES_UPPER = 32826;
inline constexpr UINT ID_LM_LES_LOWER = 32827;
inline constexpr UINT ID_LM_PIP = 32828;
// Unlike the ID_LM_ group, these six run without a gap to 33082, so subtracting this value gives 0
// for the whole set and 1 to 5 for the single places.
inline constexpr UINT ID_ANO_ALL = 33077;
inline constexpr UINT ID_ANO_RECTUM = 33078;
inline constexpr UINT ID_ANO_PROXIMAL = 33079;
inline constexpr UINT ID_ANO_PEAK = 33080;
inline constexpr UINT ID_ANO_DISTAL = 33081;
inline constexpr UINT ID_ANO_OUTSIDE = 33082;
inline constexpr UINT ID_CLOUD_SMART_MOUSE = 33102;
inline constexpr UINT ID_CLOUD_WATERFALL = 33103;
// Last of three neighbouring tool commands. The next number, 33105, is
// ID_CLOUD_EXPORT_SCREEN_DATA, so a range test must stop here.
inline constexpr UINT ID_CLOUD_CROSSHAIR = 33104;

// Button panel over the tool-bar row.
inline constexpr UINT IDD_CLOUD_TOOLBAR = 274;
// The buttons run without a gap from 1000 to IDC_PANEL_APPLY_TIME, 1017. The two page buttons,
// 1133 and 1134, lie outside, so a handler for the run has to name them separately.
inline constexpr UINT IDC_PANEL_WIDEN = 1000;
inline constexpr UINT IDC_PANEL_NARROW = 1001;
inline constexpr UINT IDC_PANEL_Y_ZOOM_IN = 1002;
inline constexpr UINT IDC_PANEL_Y_ZOOM_OUT = 1003;
inline constexpr UINT IDC_PANEL_ANATOMY = 1004;
inline constexpr UINT IDC_PANEL_WAVE_CLOUD = 1005;
inline constexpr UINT IDC_PANEL_DIAGNOSIS = 1006;
inline constexpr UINT IDC_PANEL_REPORT = 1007;
inline constexpr UINT IDC_PANEL_ADD_MARK = 1008;
inline constexpr UINT IDC_PANEL_FULL_SCALE = 1009;
inline constexpr UINT IDC_PANEL_SAVE_DATA = 1010;
// The three fixed spans are neighbours, but their minutes are not evenly spaced: offsets 0, 1 and
// 2 stand for 1, 5 and 10, so they need a lookup.
inline constexpr UINT IDC_PANEL_1_MIN = 1011;
inline constexpr UINT IDC_PANEL_5_MIN = 1012;
inline constexpr UINT IDC_PANEL_10_MIN = 1013;
inline constexpr UINT IDC_PANEL_ZOOM_IN_TOOL = 1014;
inline constexpr UINT IDC_PANEL_SCREENSHOT = 1015;
inline constexpr UINT IDC_PANEL_ZOOM_OUT_TOOL = 1016;
inline constexpr UINT IDC_PANEL_APPLY_TIME = 1017;
inline constexpr UINT IDC_PANEL_TIME_COMBO = 1123;
inline constexpr UINT IDC_PANEL_TIME_LABEL = 1125;
inline constexpr UINT IDC_PANEL_PREVIOUS_PAGE = 1133;
inline constexpr UINT IDC_PANEL_NEXT_PAGE = 1134;

// Tool bar 167: the buttons without a menu twin and the four strips of its images.
inline constexpr UINT ID_TB_SAVE_AS = 32831;
inline constexpr UINT ID_TB_PRINT = 33015;
inline constexpr UINT ID_TB_SPARE = 32965;
inline constexpr UINT ID_TB_OPEN = 33013;
// Within the four strips the disabled one is two above its enabled twin: 253 goes with 255 and 254
// with 256. The study view's water strips do not follow this order, so the step cannot be reused
// there.
inline constexpr UINT IDB_SCLOUD_TOOLBAR_LOWER = 253;
inline constexpr UINT IDB_SCLOUD_TOOLBAR = 254;
inline constexpr UINT IDB_SCLOUD_TOOLBAR_LOWER_DISABLED = 255;
inline constexpr UINT IDB_SCLOUD_TOOLBAR_DISABLED = 256;
// Cursors of the topography window: pointing hand, zoom in, zoom out.
inline constexpr UINT IDC_CURSOR_POINT = 179;
// The cursors are drawn and registered in TopographyCursors.cpp under these numbers; both
// magnifiers have their hot spot at 11, 11.
inline constexpr UINT IDC_CURSOR_ZOOM_IN = 283;
inline constexpr UINT IDC_CURSOR_ZOOM_OUT = 284;
