/*
 * Numbers the result report dialog and its controls; 23000 serves both the dialog and its text
 * box, which are looked up separately.
 */
#pragma once
// Resource IDs of the result report library.
#include "platform/base/Types.h"

inline constexpr UINT IDD_FORM = 23000;
inline constexpr UINT IDC_RICHEDIT_REPORT = 23000;
inline constexpr UINT IDC_CHECK_LES = 23001;
inline constexpr UINT IDC_CHECK_UES = 23002;
inline constexpr UINT IDC_CHECK_AVERAGE = 23003;
inline constexpr UINT IDC_BUTTON_SHOW = 23004;
inline constexpr UINT IDC_BUTTON_SHOW2 = 23005;
inline constexpr UINT IDC_BUTTON_DESELECT = 23007;
inline constexpr UINT IDC_BUTTON_PRINT = 23008;
