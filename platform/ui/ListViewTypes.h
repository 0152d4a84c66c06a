/*
 * Gives list control code the Windows names, values and record layouts it expects, without
 * behaviour of its own.
 */
#pragma once
// Records and numbers of the report list control: styles, item states, notifications and
// the custom-draw stages.
#include "platform/ui/WinDefs.h"

inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
// Holds the check box as a number in bits 12 to 15; ListCtrlWidget sends 1 for unchecked and 2 for
// checked.
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_LABEL = 2;

// Notification codes count down from zero in unsigned arithmetic: LVN_FIRST wraps to 0xFFFFFF9C,
// and LVN_ITEMCHANGED is one below it, 0xFFFFFF9B.
inline constexpr UINT LVN_FIRST = 0u - 100u;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;

inline constexpr DWORD CDDS_PREPAINT = 0x00000001;
inline constexpr DWORD CDDS_ITEM = 0x00010000;
inline constexpr DWORD CDDS_SUBITEM = 0x00020000;
// Stages are combined bits: this one is 0x00010001, and with CDDS_SUBITEM it becomes 0x00030001.
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
inline constexpr LRESULT CDRF_NEWFONT = 0x00000002;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
// Shares its bit with CDRF_NOTIFYITEMDRAW; the stage being answered tells which of the two is
// meant.
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020;
// The top byte is one that RGB() leaves 0, so no real colour equals this mark.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

typedef void* POSITION;

// hdr has to stay the first member, as receivers get an NMHDR pointer and cast it back to the full
// record.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};

struct NMITEMACTIVATE : NMLISTVIEW {
    UINT uKeyFlags;
};

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    void* hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;  // the row
    UINT uItemState;
    LPARAM lItemlParam;
};

struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
};

struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};
// A mask of three bits (2, 4 and 8), to be tested with & and not with ==.
inline constexpr UINT LVHT_ONITEM = 0x000E;
inline constexpr UINT LVHT_NOWHERE = 0x0001;

// Gets the item data of two rows, not their indexes; below 0 puts the first one ahead.
typedef int (*PFNLVCOMPARE)(LPARAM first, LPARAM second, LPARAM sortData);
