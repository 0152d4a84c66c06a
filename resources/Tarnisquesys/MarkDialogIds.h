/*
 * Gives the numbers that tie the templates of the balloon-volume dialog and the analysis form to
 * the code that looks up their controls. Control ids need to be unique only inside one dialog, so
 * 1001 and 1005 occur in both sets.
 */
#pragma once
// The mark value dialog and the analysis-settings form of the acquisition window.
#include "platform/base/Types.h"

inline constexpr UINT IDD_ACQ_BALLOON = 229;
inline constexpr UINT IDC_ACQ_BALLOON_VALUE = 1001;
inline constexpr UINT IDC_ACQ_BALLOON_PRESET = 1005;
inline constexpr UINT IDC_ACQ_BALLOON_PROMPT = 1109;
inline constexpr UINT IDC_ACQ_BALLOON_MINUS = 1133;
inline constexpr UINT IDC_ACQ_BALLOON_PLUS = 1134;

inline constexpr UINT IDD_ACQ_ANALYSIS = 222;
inline constexpr UINT IDC_ACQ_ANALYSIS_LOAD_DEFAULTS = 1000;
inline constexpr UINT IDC_ACQ_ANALYSIS_MIN_AMPLITUDE = 1001;
inline constexpr UINT IDC_ACQ_ANALYSIS_MIN_DURATION = 1002;
inline constexpr UINT IDC_ACQ_ANALYSIS_STORE_DEFAULTS = 1003;
inline constexpr UINT IDC_ACQ_ANALYSIS_BASELINE = 1005;
inline constexpr UINT IDC_ACQ_ANALYSIS_BASELINE_WINDOW = 1006;
inline constexpr UINT IDC_ACQ_ANALYSIS_PEAK_START = 1007;
inline constexpr UINT IDC_ACQ_ANALYSIS_PEAK_END = 1008;
// The two radio buttons of one choice have consecutive ids, as a range call such as
// CheckRadioButton needs.
inline constexpr UINT IDC_ACQ_ANALYSIS_MAX_CHANNEL = 1100;
inline constexpr UINT IDC_ACQ_ANALYSIS_INTEGRAL = 1101;
