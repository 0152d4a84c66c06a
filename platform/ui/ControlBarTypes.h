/*
 * Plain numbers for control bars and tool tips, plus the record through which a handler returns a
 * tip's text; the CBRS_ values are bits to be joined with OR.
 */
#pragma once
// Numbers of tool bars, status bars and tool tips.
#include "platform/ui/WinDefs.h"

inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
// The border lies on the edge opposite the docked side: 0x2000 | 0x0800 gives 0x2800, a bar at the
// top with a line beneath it.
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;

inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

inline constexpr UINT reposDefault = 0;
inline constexpr UINT reposQuery = 1;
inline constexpr UINT reposExtra = 2;

// Unsigned wrap-around stands in for negative codes: 0u - 520u is 4294966776, the bit pattern of
// -520, and TTN_NEEDTEXTW lies ten lower at -530.
inline constexpr UINT TTN_FIRST = 0u - 520u;
inline constexpr UINT TTN_NEEDTEXTA = TTN_FIRST;
inline constexpr UINT TTN_NEEDTEXTW = TTN_FIRST - 10;
inline constexpr UINT TTF_IDISHWND = 0x0001;

// A tool-tip text request: the handler writes szText (at most 79 characters) or points lpszText.
struct TOOLTIPTEXT {
    // Has to stay the first member, so that the NMHDR address carried by WM_NOTIFY is also the
    // address of the whole request.
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    void* hinst;
    UINT uFlags;
    LPARAM lParam;
};
typedef TOOLTIPTEXT TOOLTIPTEXTA;
