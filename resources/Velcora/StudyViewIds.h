#pragma once
// Resource and command IDs of the study view and its tool panel.
#include "platform/base/Types.h"

inline constexpr UINT IDD_DRAW_DIALOG = 162;
inline constexpr UINT IDR_DRAW_MENU = 162;
inline constexpr UINT IDR_DRAW_TOOLBAR = 163;
inline constexpr UINT IDR_DRAW_TOOLBAR_SOLID = 214;
inline constexpr UINT IDR_MARK_MENU = 172;
inline constexpr UINT IDD_DRAW_TOOLBAR = 273;
// Images of the tool bars: solid-state (214) and water-perfused (163), anorectal or not.
inline constexpr UINT IDB_DRAW_SOLID_ANO = 245;
inline constexpr UINT IDB_DRAW_SOLID = 246;
inline constexpr UINT IDB_DRAW_SOLID_ANO_DISABLED = 247;
inline constexpr UINT IDB_DRAW_SOLID_DISABLED = 248;
inline constexpr UINT IDB_DRAW_WATER = 249;
inline constexpr UINT IDB_DRAW_WATER_ANO = 250;
inline constexpr UINT IDB_DRAW_WATER_ANO_DISABLED = 251;
inline constexpr UINT IDB_DRAW_WATER_DISABLED = 252;
inline constexpr UINT IDC_PLACE_MARK_CURSOR = 179;

// Controls of the study view.
inline constexpr UINT IDC_WAVE_PLOT = 1000;
inline constexpr UINT IDC_LEGEND_PANE = 1023;
inline constexpr UINT IDC_ANATOMY_PANE = 1024;
inline constexpr UINT IDC_CLOUD_PANE = 1025;
inline constexpr UINT IDC_SCROLLBAR1 = 1035;
inline constexpr UINT IDC_SCROLLBAR2 = 1036;
inline constexpr UINT IDC_PROGRESS = 184;
// The tool panel's one button.
inline constexpr UINT IDC_OPEN_DATA = 1000;

// Status bar panes.
inline constexpr UINT ID_INDICATOR_TIME = 183;
inline constexpr UINT ID_INDICATOR_PROGRESS = 184;

// File popup.
inline constexpr UINT ID_FILE_OPEN_FILE = 32853;
inline constexpr UINT ID_OPEN_LEGACY_DATA = 33116;
inline constexpr UINT ID_OPEN_STUDY_FILE = 32972;
inline constexpr UINT ID_FILE_SAVE_STUDY = 32854;
inline constexpr UINT ID_FILE_SAVE_AS_STUDY = 32855;
inline constexpr UINT ID_FILE_CLOSE_VIEW = 33048;
inline constexpr UINT ID_VIEW_OPTIONS = 33042;

// Tool bar 163 (water-perfused) and 214 (solid-state) commands that can be used.
inline constexpr UINT ID_ZOOM_IN_WAVE = 32789;
inline constexpr UINT ID_ZOOM_OUT_WAVE = 32790;
inline constexpr UINT ID_ZOOM_100 = 32792;
inline constexpr UINT ID_Y_ZOOM_IN = 33057;
inline constexpr UINT ID_Y_ZOOM_OUT = 33087;
inline constexpr UINT ID_SAVE_STUDY = 32948;
inline constexpr UINT ID_ZOOM_IN_SOLID = 32997;
inline constexpr UINT ID_ZOOM_OUT_SOLID = 32998;
inline constexpr UINT ID_ZOOM_100_SOLID = 32999;
inline constexpr UINT ID_SAVE_STUDY_SOLID = 33000;
inline constexpr UINT ID_SOLID_DISABLED1 = 33085;
inline constexpr UINT ID_SOLID_DISABLED2 = 33086;

// The tool bars' schematic buttons.
inline constexpr UINT ID_ANATOMY_PANE_WAVE = 32963;
inline constexpr UINT ID_ANATOMY_PANE_SOLID = 33011;

