#pragma once
// The report list control: columns, rows of texts with item data, selection, check boxes,
// full-row select, grid lines, and colours per cell through the parent's custom draw.
#include "platform/ui/CWnd.h"
#include "platform/ui/ListViewTypes.h"

class ListCtrlWidget;

class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const;
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    int InsertItem(int item, LPCTSTR text);
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;

    // Selection: LVIS_SELECTED and LVIS_FOCUSED.
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    int GetNextItem(int start, UINT flags) const;
    int GetSelectedCount() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int item);
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    BOOL EnsureVisible(int item, BOOL partialOk);

    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    BOOL SetCheck(int item, BOOL check = TRUE);
    BOOL GetCheck(int item) const;
    BOOL SetBkColor(COLORREF color);
    BOOL SetTextColor(COLORREF color);
    BOOL SetTextBkColor(COLORREF color);

    BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
    BOOL GetSubItemRect(int item, int subItem, int code, CRect& rect) const;
    int SubItemHitTest(LVHITTESTINFO* info) const;
    // Sorts the rows by their item data.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);

private:
    ListCtrlWidget* List() const;
};
