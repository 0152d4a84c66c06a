/*
 * Numbers the catheter dialog and its controls. The controls run from 5000 to 5027 without a gap
 * but in no order of position or kind, so the values can't be used to step through a row. The
 * dialog also has 5000, which does not clash with the name list because dialogs and controls are
 * looked up separately.
 */
#pragma once
// Resource IDs of the catheter configuration library.
#include "platform/base/Types.h"

inline constexpr UINT IDD_NEWCATHETER = 5000;
inline constexpr UINT IDC_COMBO_CATHETER_NAME = 5000;
inline constexpr UINT IDC_EDIT_MODEL = 5001;
inline constexpr UINT IDC_EDIT_PRESSURE_COUNT = 5002;
inline constexpr UINT IDC_EDIT_CATHETER_NUMBER = 5003;
inline constexpr UINT IDC_EDIT_IMPEDANCE_COUNT = 5004;
inline constexpr UINT IDC_EDIT_PH_COUNT = 5005;
inline constexpr UINT IDC_EDIT_TEMPERATURE_COUNT = 5006;
inline constexpr UINT IDC_BUTTON_SAVE = 5007;
inline constexpr UINT IDC_EDIT_RATIO = 5008;
inline constexpr UINT IDC_BUTTON_DELETE = 5009;
inline constexpr UINT IDC_BUTTON_NEW = 5010;
inline constexpr UINT IDC_STATIC_PICTURE = 5011;
inline constexpr UINT IDC_BUTTON_CLOSE = 5012;
inline constexpr UINT IDC_LIST_CATHETERS = 5013;
inline constexpr UINT IDC_COMBO_UNIT = 5014;
inline constexpr UINT IDC_BUTTON_INSERT_PICTURE = 5015;
inline constexpr UINT IDC_BUTTON_SAVE_PICTURE = 5016;
inline constexpr UINT IDC_COMBO_MANOMETRY_MODE = 5017;
inline constexpr UINT IDC_BUTTON_IMPORT = 5018;
inline constexpr UINT IDC_LABEL_PRESSURE_COUNT = 5019;
inline constexpr UINT IDC_LABEL_IMPEDANCE_COUNT = 5020;
inline constexpr UINT IDC_LABEL_PH_COUNT = 5021;
inline constexpr UINT IDC_LABEL_TEMPERATURE_COUNT = 5022;
inline constexpr UINT IDC_CHECK_USE_STATE = 5023;
inline constexpr UINT IDC_BUTTON_MODIFY = 5024;
inline constexpr UINT IDC_BUTTON_CHOOSE = 5025;
inline constexpr UINT IDC_LABEL_CATHETER_CODE = 5026;
inline constexpr UINT IDC_EDIT_CATHETER_CODE = 5027;
// Deliberately outside the run: 0xFFFF is the 16-bit form of -1, the usual Win32 number for static
// text that needs no lookup.
inline constexpr UINT IDC_LABEL_PICTURE = 0xFFFF;
