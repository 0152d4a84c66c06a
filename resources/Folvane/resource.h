/*
 * Numbers the two patient dialogs and the controls their templates create. Dialogs and controls
 * are counted separately, so 8000 is both the main dialog and its patient number field, and 8002
 * both the export dialog and the age field. Within one dialog the control numbers must differ, or
 * a lookup by number could not tell two controls apart.
 */
#pragma once
// Resource IDs of the patient management library.
#include "platform/base/Types.h"

inline constexpr UINT IDD_PATIENT_MANAGE = 8000;
inline constexpr UINT IDD_PATIENT_EXPORT = 8002;

inline constexpr UINT IDC_EDIT_PATIENT_ID = 8000;
inline constexpr UINT IDC_EDIT_PATIENT_NAME = 8001;
inline constexpr UINT IDC_EDIT_AGE = 8002;
inline constexpr UINT IDC_EDIT_HEIGHT = 8003;
inline constexpr UINT IDC_EDIT_CONTACT = 8004;
inline constexpr UINT IDC_EDIT_ADDRESS = 8005;
inline constexpr UINT IDC_EDIT_REMARK = 8006;
inline constexpr UINT IDC_EDIT_INPATIENT_NO = 8007;
inline constexpr UINT IDC_EDIT_WEIGHT = 8008;
inline constexpr UINT IDC_COMBO_SEX = 8009;
inline constexpr UINT IDC_COMBO_MARRIED = 8010;
inline constexpr UINT IDC_COMBO_COMPLAINT = 8011;
inline constexpr UINT IDC_EDIT_BIRTH_DATE = 8012;
inline constexpr UINT IDC_LIST_PATIENT = 8013;
inline constexpr UINT IDC_EDIT_KEYWORD = 8014;
inline constexpr UINT IDC_COMBO_SEARCH_FIELD = 8015;
inline constexpr UINT IDC_BUTTON_SEARCH = 8016;
inline constexpr UINT IDC_EDIT_OUTPATIENT_NO = 8017;
inline constexpr UINT IDC_EDIT_BED_NO = 8021;
inline constexpr UINT IDC_EDIT_DEPARTMENT = 8022;
inline constexpr UINT IDC_CHECK_INFANT = 8028;
inline constexpr UINT IDC_STATIC_AGE = 8029;
inline constexpr UINT IDC_BUTTON_EXPORT = 8030;
inline constexpr UINT IDC_BUTTON_CANCEL_EXPORT = 8031;
inline constexpr UINT IDC_BUTTON_STATISTICS = 8032;
inline constexpr UINT IDC_DATE_START = 8033;
inline constexpr UINT IDC_DATE_END = 8034;

// Buttons of the patient dialog.
inline constexpr UINT IDC_BUTTON_CLOSE = 1;
// 2 is also the value of IDCANCEL, which a Win32 dialog sends for Escape, just as the close
// button's 1 equals IDOK, sent for Enter.
inline constexpr UINT IDC_BUTTON_NEW = 2;
inline constexpr UINT IDC_BUTTON_SAVE = 3;
inline constexpr UINT IDC_BUTTON_MODIFY = 4;
inline constexpr UINT IDC_BUTTON_DELETE = 5;
