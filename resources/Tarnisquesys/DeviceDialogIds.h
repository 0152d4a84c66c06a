/*
 * Numbers the dialogs for constant pressure, airtightness, performance, recording settings and
 * Bluetooth pairing, together with the control panel, so that the templates and the code behind
 * them agree. Control IDs need to be unique only within one dialog, and several repeat: 1000 is
 * the start button of the airtightness test, the gas vent button of the evaluation and the zero
 * button of the panel. A control therefore has to be looked up through its own dialog.
 */
#pragma once
// Resource IDs of the acquisition window's device dialogs and control panel.
#include "platform/base/Types.h"

// Constant-pressure setting.
inline constexpr UINT IDD_PRESSURE_SET = 205;
inline constexpr UINT IDC_PRESSURE_VALUE = 1013;
inline constexpr UINT IDC_PRESSURE_OK = 1014;

// Airtightness test.
inline constexpr UINT IDD_HARDWARE_TEST = 210;
inline constexpr UINT IDC_TEST_START = 1000;
inline constexpr UINT IDC_TEST_CANCEL = 1001;
inline constexpr UINT IDC_TEST_CLOSE = 1002;
inline constexpr UINT IDC_TEST_COUNTDOWN = 1081;
inline constexpr UINT IDC_TEST_TANK = 1082;
inline constexpr UINT IDC_TEST_RESERVOIR = 1083;
inline constexpr UINT IDC_TEST_CONCLUSION = 1084;
inline constexpr UINT IDC_TEST_STEP2 = 1086;
inline constexpr UINT IDC_TEST_STEP3 = 1087;
inline constexpr UINT IDC_TEST_STEP4 = 1088;
// The first step's ID lies outside the run 1086 to 1088 of the other three, so the four step
// labels cannot be reached by counting up from this one.
inline constexpr UINT IDC_TEST_STEP1 = 1135;

// Performance evaluation.
inline constexpr UINT IDD_PERFORMANCE_TEST = 211;
inline constexpr UINT IDC_VENT_GAS_TANK = 1000;
inline constexpr UINT IDC_EVALUATE = 1001;
inline constexpr UINT IDC_PERFORMANCE_TANK = 1089;
inline constexpr UINT IDC_PERFORMANCE_RESERVOIR = 1090;
inline constexpr UINT IDC_PERFORMANCE_TITLE = 1109;
inline constexpr UINT IDC_PERFORMANCE_RESULT = 1123;

// Recording settings.
inline constexpr UINT IDD_RECORDING_SETTINGS = 258;
inline constexpr UINT IDC_LOW_PRESSURE_WARNING = 1024;
inline constexpr UINT IDC_VALVE_STATE_WARNING = 1025;
inline constexpr UINT IDC_ABSOLUTE_TIME = 1095;
inline constexpr UINT IDC_PAUSE_ENABLED = 1096;
inline constexpr UINT IDC_UNATTENDED_CALIBRATION = 1097;
inline constexpr UINT IDC_AD_EXPORT = 1098;
inline constexpr UINT IDC_AUTO_PREP = 1099;
inline constexpr UINT IDC_OUTPUT_DECIMALS = 1136;

// Control panel.
inline constexpr UINT IDD_CONTROL_PANEL = 280;
// Values 1 and 2 equal IDOK and IDCANCEL. Where dialog keyboard handling is active, Enter can
// therefore arrive as zoom in and Esc as zoom out.
inline constexpr UINT IDC_PANEL_ZOOM_IN = 1;
inline constexpr UINT IDC_PANEL_ZOOM_OUT = 2;
inline constexpr UINT IDC_PANEL_ZERO = 1000;
inline constexpr UINT IDC_PANEL_FLUSH = 1001;
inline constexpr UINT IDC_PANEL_RESTORE = 1002;
inline constexpr UINT IDC_PANEL_CALIBRATE = 1003;
inline constexpr UINT IDC_PANEL_VIEW = 1004;
inline constexpr UINT IDC_PANEL_ANATOMY = 1005;
// Valve 2 comes before valve 1 in number, so an ID cannot be computed from the valve number by
// adding it to a base.
inline constexpr UINT IDC_PANEL_VALVE2 = 1006;
inline constexpr UINT IDC_PANEL_VALVE1 = 1007;
inline constexpr UINT IDC_PANEL_RECORD = 1008;
inline constexpr UINT IDC_PANEL_STOP = 1009;
inline constexpr UINT IDC_PANEL_PAUSE = 1010;
inline constexpr UINT IDC_PANEL_SKIP = 1011;
inline constexpr UINT IDC_PANEL_DISTANCE = 1012;
inline constexpr UINT IDC_PANEL_GUIDANCE = 1013;
inline constexpr UINT IDC_PANEL_3D = 1131;
inline constexpr UINT IDC_PANEL_ONE_KEY = 1137;

// Bluetooth pairing.
inline constexpr UINT IDD_BLUETOOTH = 282;
inline constexpr UINT IDC_BLUETOOTH_MAC = 1122;
