#pragma once
// The report list control of the patient dialog: always in report view, with text and
// background colours per cell kept in its own item data, sorting by a clicked column that
// recognises hexadecimal and decimal numbers, dates and text, checkbox styles, and in-place
// editing of cells. Its parent offers it its notifications first (OnChildNotify).
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/CEdit.h"
#include "platform/ui/CListCtrl.h"

// Messages to the parent window.
inline constexpr UINT WM_ITEM_CHECKED = 0x8000 + 10000;  // wParam row, lParam the mouse message
inline constexpr UINT WM_ITEM_SORTED = 0x8000 + 10001;   // wParam column, lParam ascending
inline constexpr UINT WM_EDIT_COMMITTED = 0x8000 + 10002; // wParam row, lParam column

// Checkbox styles.
inline constexpr int RC_CHKBOX_NONE = 0;
inline constexpr int RC_CHKBOX_NORMAL = 1;
inline constexpr int RC_CHKBOX_SINGLE = 2;
inline constexpr int RC_CHKBOX_DISABLED = 3;

// Row-state flags.
inline constexpr DWORD RC_ITEM_ALL = 0x01;
inline constexpr DWORD RC_ITEM_SELECTED = 0x02;
inline constexpr DWORD RC_ITEM_UNSELECTED = 0x04;
inline constexpr DWORD RC_ITEM_CHECKED = 0x08;
inline constexpr DWORD RC_ITEM_UNCHECKED = 0x10;
inline constexpr DWORD RC_ITEM_FOCUSED = 0x20;
inline constexpr DWORD RC_ITEM_UNFOCUSED = 0x40;

inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_PARAM = 0x0004;

class CReportCtrl : public CListCtrl {
public:
    CReportCtrl();
    ~CReportCtrl() override;

    // A window of its own over the rectangle, or over the parent's client area without one.
    BOOL Create(CWnd* parent, UINT id, const RECT* rect = nullptr, DWORD style = WS_BORDER | WS_TABSTOP);

    DWORD SetExtendedStyle(DWORD style);
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    BOOL DeleteAllColumns();
    // "title,width,format;title,width,format;…" replaces all columns.
    BOOL SetColumnHeader(const CString& header);

    int InsertItem(int index, LPCTSTR text);
    // A row with texts for the columns 0, 1, …; a null text ends the list.
    template <class... More>
    int InsertItem(int index, LPCTSTR first, LPCTSTR second, More... more) {
        const LPCTSTR texts[] = {first, second, more..., nullptr};
        return InsertItemTexts(index, texts);
    }
    BOOL SetItem(int row, int column, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask, LPARAM data);
    BOOL SetItemText(int row, int column, LPCTSTR text);
    BOOL SetItemText(int row, int column, int value);
    BOOL SetItemText(int row, int column, double value, int decimals = -1);
    BOOL SetItemData(int row, DWORD_PTR data);
    DWORD_PTR GetItemData(int row) const;
    BOOL DeleteItem(int row);
    // RC_ITEM_ALL removes every row; another mask the rows whose state matches it.
    int DeleteAllItems(DWORD flags = RC_ITEM_ALL);

    BOOL SwapItems(int row1, int row2);
    int MoveTo(int row, int index);

    // −1 as a colour is the default; a negative row or column means all of them.
    void SetItemTextColor(int row = -1, int column = -1, COLORREF color = (COLORREF)-1, BOOL redraw = TRUE);
    void SetItemBkColor(int row = -1, int column = -1, COLORREF color = (COLORREF)-1, BOOL redraw = TRUE);
    COLORREF GetItemTextColor(int row, int column) const;
    COLORREF GetItemBkColor(int row, int column) const;

    // Sets a check as the program does; the checkbox style rules apply to the user's clicks.
    BOOL SetCheck(int row, BOOL check = TRUE);
    void SetCheckboxStyle(int style);
    int GetCheckboxStyle() const { return m_checkboxStyle; }
    // Checks or clears rows by the checkbox style (single: at most one row checked).
    BOOL SetItemChecked(int row, BOOL checked);
    BOOL ExamItemStates(int row, DWORD states) const;
    // Sets the states of the flags on a row, or on all rows for a negative row.
    BOOL SetItemStates(int row, DWORD states);
    int GetFirstItem(DWORD states, int start = -1) const;

    void SetSortSeparator(LPCTSTR separator);
    LPCTSTR GetSortSeparator() const { return m_sortSeparator.get(); }
    void SortItems(int column, BOOL ascending);
    int GetSortedColumn() const { return m_sortColumn; }
    BOOL IsSortAscending() const { return m_sortAscending; }

    void ResizeToFitParent();

    // In-place editing of cells: a click on the selected and focused row edits the cell.
    void SetEditable(BOOL editable = TRUE);
    BOOL IsEditable() const { return m_editable; }
    BOOL StartEdit(int row, int column);
    BOOL EndEdit(BOOL commit = TRUE);
    BOOL IsEditing() const { return m_editRow >= 0; }
    CEdit* GetEditControl() { return m_edit.get(); }
    // Keys of the open edit: Tab, Enter, Esc, Up and Down; the space key is swallowed.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Notifications the control handles itself before its parent sees them: custom draw and
    // column clicks (TRUE: taken), check changes (the parent sees them too).
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Compares two cell texts by the first rule that applies to both.
    static int CompareItems(const CString& text1, const CString& text2);

    static constexpr COLORREF kDefaultTextColor = RGB(0, 0, 0);
    static constexpr COLORREF kDefaultBkColor = RGB(255, 255, 255);

private:
    struct ItemData {
        DWORD_PTR userData = 0;
        std::vector<COLORREF> textColors;
        std::vector<COLORREF> bkColors;
    };

    int InsertItemTexts(int index, const LPCTSTR* texts);
    ItemData* Data(int row) const;
    ItemData* NewData(DWORD_PTR userData);
    void FreeData(int row);
    void ResetSortState();
    void SetColors(std::vector<COLORREF> ItemData::*colors, int row, int column, COLORREF color, BOOL redraw);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
    void SortBlock(int first, int last, int column, BOOL ascending);
    void OnCheckChanged(int row, BOOL checked);
    BOOL EditNeighbour(int row, int column);

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    void OnMouseButton(UINT message, CPoint point);

    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CEdit> m_edit;
    std::unique_ptr<char[]> m_sortSeparator;
    BOOL m_editable = FALSE;
    int m_editRow = -1;
    int m_editColumn = -1;
    int m_checkboxStyle = RC_CHKBOX_NORMAL;
    int m_sortColumn = -1;
    BOOL m_sortAscending = TRUE;
    std::map<ItemData*, std::unique_ptr<ItemData>> m_records;
    std::vector<int> m_columnFormats;
    // Set while the control changes checks itself.
    bool m_settingCheck = false;
    UINT m_lastMouseMessage = 0;
};
