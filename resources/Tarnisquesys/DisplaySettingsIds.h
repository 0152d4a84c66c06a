/*
 * Gives the numbers shared by the templates and the code of four dialogs: HRM display, expert
 * diagnosis, channel display and mark options. Numbers repeat between dialogs, as 1026 does for
 * the 3D view box and the channel form list, so a control is identified by its dialog and ID
 * together.
 */
#pragma once
// The display settings dialog of the acquisition window.
#include "platform/base/Types.h"

inline constexpr UINT IDD_ACQ_HRM_SETUP = 221;
inline constexpr UINT IDC_HRM_DRAW_COLOUR = 1000;
inline constexpr UINT IDC_HRM_TIME_LINES = 1024;
inline constexpr UINT IDC_HRM_SCHEMATIC = 1025;
inline constexpr UINT IDC_HRM_VIEW_3D = 1026;
inline constexpr UINT IDC_HRM_MAX_PRESSURE = 1063;
inline constexpr UINT IDC_HRM_BASELINE = 1064;
inline constexpr UINT IDC_HRM_MAX_TEXT = 1085;
inline constexpr UINT IDC_HRM_BASELINE_TEXT = 1086;
inline constexpr UINT IDC_HRM_COLOUR_BAND = 1095;
inline constexpr UINT IDC_HRM_CURVE = 1096;
inline constexpr UINT IDC_HRM_CATHETER = 1097;
inline constexpr UINT IDC_HRM_CATHETER_LIVE = 1098;
inline constexpr UINT IDC_HRM_SCHEMATIC_VIEW = 1099;
// The two spacing radio buttons have adjacent numbers, which lets CheckRadioButton take them as a
// first-to-last range; keep them next to each other.
inline constexpr UINT IDC_HRM_EVEN_SPACING = 1100;
inline constexpr UINT IDC_HRM_ACTUAL_SPACING = 1101;
inline constexpr UINT IDC_HRM_DCI = 1102;
inline constexpr UINT IDC_HRM_CI = 1103;
inline constexpr UINT IDC_HRM_MARK_WINDOW = 1104;

// The expert-diagnosis settings dialog.
inline constexpr UINT IDD_ACQ_DIAGNOSE_SETUP = 223;
inline constexpr UINT IDC_DIAG_LOAD_DEFAULTS = 1001;
inline constexpr UINT IDC_DIAG_STORE_DEFAULTS = 1002;
inline constexpr UINT IDC_DIAG_LES = 1013;
inline constexpr UINT IDC_DIAG_UES = 1014;
inline constexpr UINT IDC_DIAG_LOW_LIMIT = 1015;
inline constexpr UINT IDC_DIAG_HIGH_LIMIT = 1016;
inline constexpr UINT IDC_DIAG_CONTRACTION = 1017;
inline constexpr UINT IDC_DIAG_MALE_REST = 1037;
inline constexpr UINT IDC_DIAG_FEMALE_REST = 1038;
inline constexpr UINT IDC_DIAG_RAIR = 1039;
inline constexpr UINT IDC_DIAG_PARADOXICAL = 1040;

// The channel display dialog.
inline constexpr UINT IDD_ACQ_DISPLAY_SETUP = 228;
inline constexpr UINT IDC_CHANNEL_FORM_LIST = 1026;
// The channel display template places no control with this ID, so a lookup finds one only after
// code has created it.
inline constexpr UINT IDC_CHANNEL_LIST = 1105;

// The mark options dialog.
inline constexpr UINT IDD_ACQ_HRM_PROJECT = 227;
