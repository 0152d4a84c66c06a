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
inline constexpr UINT IDC_HRM_EVEN_SPACING = 1100;
inline constexpr UINT IDC_HRM_ACTUAL_SPACING = 1101;
inline constexpr UINT IDC_HRM_DCI = 1102;
inline constexpr UINT IDC_HRM_CI = 1103;
inline constexpr UINT IDC_HRM_MARK_WINDOW = 1104;
