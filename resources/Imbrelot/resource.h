#pragma once
// Resource IDs of the picture report library.
#include "platform/base/Types.h"

// The picture selection frame and its picture window.
inline constexpr UINT IDD_DIALOG2 = 24003;
inline constexpr UINT IDC_BROWSE_REPORT = 24000;
inline constexpr UINT IDD_BITMAPSELREPORT = 24000;
inline constexpr UINT IDC_PICTURE_AREA = 24004;

// The report window.
inline constexpr UINT IDD_REPORTFORM = 24004;
inline constexpr UINT IDC_RICHEDIT_REPORT = 24011;
inline constexpr UINT IDC_PRINT3 = 24009;
inline constexpr UINT IDC_PRINT_SETTINGS = 24012;
inline constexpr UINT IDC_EXPORT_WORD = 24005;
inline constexpr UINT IDC_CLOSE_REPORT = 24006;
inline constexpr UINT IDC_REPORT_FRAME = 24004;
inline constexpr UINT IDC_REPORT = 24000;
inline constexpr UINT IDC_PRINT = 24007;
inline constexpr UINT IDC_SHRINK_PICTURES = 24010;
inline constexpr UINT IDC_PRINT2 = 24008;
inline constexpr UINT ID_START_REPORT_TIMER = 24013;
inline constexpr UINT ID_STOP_REPORT_TIMER = 24016;
