/*
 * A list control in report view that gives each inserted row a record with the caller's value and
 * one text and one background colour per column. The native item data slot holds a pointer to that
 * record and m_records owns it, so callers' values go through this class's own SetItemData and
 * GetItemData. Changes to columns and rows keep the records in step. OnChildNotify receives the
 * control's notifications and from there colours cells, sorts on a header click and applies the
 * check box mode. Changes that can break the sorted order forget the sort column.
 */
#include "libraries/patients/ReportCtrl.h"

#include <algorithm>
#include <cstring>

namespace {

// Report view, child, visible, both scroll bars; no other view, label editing or owner data.
constexpr DWORD kStyleCleared = 0x2203;
constexpr DWORD kStyleSet = 0x50300001;
// Full-row selection always; sub-item images are not drawn here.
constexpr DWORD kExtendedStyleAdded = 0x22;

} // namespace

BEGIN_MESSAGE_MAP(CReportCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CReportCtrl::CReportCtrl() : m_edit(std::make_unique<CEdit>()) {}

CReportCtrl::~CReportCtrl() = default;

BOOL CReportCtrl::Create(CWnd* parent, UINT id, const RECT* rect, DWORD style) {
    CRect area;
    if (rect)
        area = *rect;
    else if (parent)
        parent->GetClientRect(&area);
    // The caller's style cannot bring back another view or drop the fixed bits: the unwanted ones
    // are cleared first, then the fixed ones are set.
    if (!CListCtrl::Create((style & ~kStyleCleared) | kStyleSet, area, parent, id))
        return FALSE;
    // Passing 0 still sets the fixed extended styles, because the class's own SetExtendedStyle
    // adds them to every value.
    SetExtendedStyle(0);
    return TRUE;
}

DWORD CReportCtrl::SetExtendedStyle(DWORD style) { return CListCtrl::SetExtendedStyle(style | kExtendedStyleAdded); }

// Reads the native slot through the base class, since the GetItemData of this class returns the
// caller's value instead. Gives null for a row without a record.
CReportCtrl::ItemData* CReportCtrl::Data(int row) const {
    return reinterpret_cast<ItemData*>(CListCtrl::GetItemData(row));
}

CReportCtrl::ItemData* CReportCtrl::NewData(DWORD_PTR userData) {
    auto record = std::make_unique<ItemData>();
    record->userData = userData;
    // The colour lists start as long as the current column count; InsertColumn and DeleteColumn
    // keep them so.
    record->textColors.assign((size_t)GetColumnCount(), kDefaultTextColor);
    record->bkColors.assign((size_t)GetColumnCount(), kDefaultBkColor);
    // The plain pointer is taken before the move, which empties record. It stays valid because
    // moving a unique_ptr does not move the object.
    ItemData* p = record.get();
    m_records[p] = std::move(record);
    return p;
}

// Erasing the map entry destroys the record, but the row's slot still holds the old pointer, so
// the row must be deleted straight afterwards, as DeleteItem does.
void CReportCtrl::FreeData(int row) {
    if (ItemData* p = Data(row))
        m_records.erase(p);
}

void CReportCtrl::ResetSortState() {
    // No column has the index -1, so the next header click counts as a new column and sorts
    // ascending.
    m_sortColumn = -1;
    m_sortAscending = TRUE;
}

int CReportCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    EndEdit(TRUE);
    const int at = CListCtrl::InsertColumn(column, heading, format, width, subItem);
    if (at < 0)
        return at;
    // The position is the one the control returned, which can differ from the one asked for; the
    // limit keeps the insertion inside the list.
    m_columnFormats.insert(m_columnFormats.begin() + std::min<size_t>((size_t)at, m_columnFormats.size()), format);
    // Each row gets a default colour at the same position, so the colours further right move along
    // with their columns.
    for (int r = 0; r < GetItemCount(); ++r)
        if (ItemData* d = Data(r)) {
            d->textColors.insert(d->textColors.begin() + std::min<size_t>((size_t)at, d->textColors.size()), kDefaultTextColor);
            d->bkColors.insert(d->bkColors.begin() + std::min<size_t>((size_t)at, d->bkColors.size()), kDefaultBkColor);
        }
    return at;
}

BOOL CReportCtrl::DeleteColumn(int column) {
    EndEdit(FALSE);
    if (!CListCtrl::DeleteColumn(column))
        return FALSE;
    // The control has already accepted the index, so it is not negative here.
    if ((size_t)column < m_columnFormats.size())
        m_columnFormats.erase(m_columnFormats.begin() + column);
    for (int r = 0; r < GetItemCount(); ++r)
        if (ItemData* d = Data(r); d && (size_t)column < d->textColors.size()) {
            d->textColors.erase(d->textColors.begin() + column);
            d->bkColors.erase(d->bkColors.begin() + column);
        }
    if (m_sortColumn >= GetColumnCount())
        ResetSortState();
    return TRUE;
}

BOOL CReportCtrl::DeleteAllColumns() {
    // Deleting from the right leaves the indexes of the remaining columns unchanged.
    while (GetColumnCount() > 0)
        if (!DeleteColumn(GetColumnCount() - 1))
            return FALSE;
    return TRUE;
}

// Builds the columns from "title,width,format" fields separated by semicolons, with format 0 left,
// 1 centred and 2 right. "Name,120,1;Age" gives a centred column 120 wide and a left-aligned one
// of 100. The existing columns are removed first.
BOOL CReportCtrl::SetColumnHeader(const CString& header) {
    if (!DeleteAllColumns())
        return FALSE;
    int column = 0;
    int start = 0;
    // After the last field start is one past the length, which ends the loop. Empty fields use up
    // no index: "A;;B" makes columns 0 and 1.
    while (start <= header.GetLength()) {
        int end = header.Find(';', start);
        if (end < 0)
            end = header.GetLength();
        const CString field = header.Mid(start, end - start);
        start = end + 1;
        if (field.IsEmpty())
            continue;
        const int comma1 = field.Find(',');
        const int comma2 = comma1 < 0 ? -1 : field.Find(',', comma1 + 1);
        const CString title = comma1 < 0 ? field : field.Left(comma1);
        const CString width = comma1 < 0 ? CString() : comma2 < 0 ? field.Mid(comma1 + 1) : field.Mid(comma1 + 1, comma2 - comma1 - 1);
        const int format = comma2 < 0 ? 0 : atoi(field.Mid(comma2 + 1));
        static const int kFormats[] = {LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_RIGHT};
        // An unknown format falls back to left and an empty width to 100, so "Name,,2" is
        // right-aligned and 100 wide.
        InsertColumn(column++, title, kFormats[format >= 0 && format <= 2 ? format : 0],
                     width.IsEmpty() ? 100 : atoi(width));
    }
    return TRUE;
}

int CReportCtrl::InsertItem(int index, LPCTSTR text) {
    EndEdit(TRUE);
    ResetSortState();
    const int row = CListCtrl::InsertItem(std::max(index, 0), text);
    // The base class call is needed to store the pointer; the class's own SetItemData would look
    // for a record that does not exist yet.
    if (row >= 0)
        CListCtrl::SetItemData(row, (DWORD_PTR)NewData(0));
    return row;
}

// texts must hold at least one entry and end with a null, even when it fills all columns, because
// texts[c] is read before c is compared with the column count. Texts beyond the last column are
// ignored.
int CReportCtrl::InsertItemTexts(int index, const LPCTSTR* texts) {
    const int row = InsertItem(index, texts[0]);
    for (int c = 1; row >= 0 && texts[c] && c < GetColumnCount(); ++c)
        CListCtrl::SetItemText(row, c, texts[c]);
    return row;
}

BOOL CReportCtrl::SetItem(int row, int column, UINT mask, LPCTSTR text, int, UINT state, UINT stateMask, LPARAM data) {
    if (row < 0 || row >= GetItemCount())
        return FALSE;
    // The caller's value goes into the record; writing it to the native slot would destroy the
    // pointer kept there. The unnamed int parameter is ignored.
    if (mask & LVIF_PARAM)
        Data(row)->userData = (DWORD_PTR)data;
    if ((mask & LVIF_TEXT) && !SetItemText(row, column, text))
        return FALSE;
    if (mask & LVIF_STATE)
        SetItemState(row, state, stateMask);
    return TRUE;
}

BOOL CReportCtrl::SetItemText(int row, int column, LPCTSTR text) {
    if (!CListCtrl::SetItemText(row, column, text))
        return FALSE;
    // A new text in the sorted column can put the row out of order, so the next click on that
    // header sorts ascending again instead of reversing.
    if (column == m_sortColumn)
        ResetSortState();
    return TRUE;
}

BOOL CReportCtrl::SetItemText(int row, int column, int value) {
    CString text;
    text.Format("%d", value);
    ResetSortState();
    return SetItemText(row, column, text);
}

BOOL CReportCtrl::SetItemText(int row, int column, double value, int decimals) {
    CString text;
    if (decimals >= 0) {
        text.Format("%.*f", decimals, value);
    } else {
        text.Format("%f", value);
        // Zeros go first, then a point left bare: 2.5 is formatted as 2.500000 and ends as 2.5,
        // while 100 becomes "100." and then "100". The point stops the first trim, so the zeros of
        // 100 survive.
        text.TrimRight('0');
        text.TrimRight('.');
    }
    ResetSortState();
    return SetItemText(row, column, text);
}

BOOL CReportCtrl::SetItemData(int row, DWORD_PTR data) {
    ItemData* d = Data(row);
    if (!d)
        return FALSE;
    d->userData = data;
    return TRUE;
}

DWORD_PTR CReportCtrl::GetItemData(int row) const {
    const ItemData* d = Data(row);
    return d ? d->userData : 0;
}

BOOL CReportCtrl::DeleteItem(int row) {
    if (row < 0 || row >= GetItemCount())
        return FALSE;
    EndEdit(FALSE);
    // The record is found through the row, so it must be freed while the row still exists.
    FreeData(row);
    return CListCtrl::DeleteItem(row);
}

int CReportCtrl::DeleteAllItems(DWORD flags) {
    EndEdit(FALSE);
    int removed = 0;
    // With RC_ITEM_ALL everything goes at once and the other flags do not matter.
    if (flags & RC_ITEM_ALL) {
        removed = GetItemCount();
        m_records.clear();
        CListCtrl::DeleteAllItems();
        return removed;
    }
    // Going from the bottom up, a deletion does not shift the rows still to be tested.
    for (int r = GetItemCount() - 1; r >= 0; --r)
        if (ExamItemStates(r, flags) && DeleteItem(r))
            ++removed;
    return removed;
}

BOOL CReportCtrl::SwapItems(int row1, int row2) {
    const int count = GetItemCount();
    if (row1 < 0 || row2 < 0 || row1 >= count || row2 >= count)
        return FALSE;
    if (row1 == row2)
        return TRUE;
    // At least one pass, so the item text is exchanged even when there are no columns. The base
    // class writes the texts, and the sort state is reset once at the end.
    for (int c = 0; c < std::max(GetColumnCount(), 1); ++c) {
        const CString text1 = GetItemText(row1, c);
        CListCtrl::SetItemText(row1, c, GetItemText(row2, c));
        CListCtrl::SetItemText(row2, c, text1);
    }
    // Exchanging the two record pointers moves colours and the caller's values together; the
    // records themselves are not touched.
    const DWORD_PTR data1 = CListCtrl::GetItemData(row1);
    CListCtrl::SetItemData(row1, CListCtrl::GetItemData(row2));
    CListCtrl::SetItemData(row2, data1);
    const UINT mask = LVIS_SELECTED | LVIS_FOCUSED;
    // Both states are read before either is written, since giving one row the focus takes it from
    // the other.
    const UINT state1 = GetItemState(row1, mask);
    const UINT state2 = GetItemState(row2, mask);
    const BOOL check1 = GetCheck(row1);
    SetItemState(row1, state2, mask);
    SetItemState(row2, state1, mask);
    SetCheck(row1, GetCheck(row2));
    SetCheck(row2, check1);
    ResetSortState();
    return TRUE;
}

// Moves a row by swapping neighbours, so the rows in between keep their order: moving row 1 of A B
// C D to 3 gives A C D B. The target is limited to the existing rows and the final index is
// returned; an invalid source row gives -1.
int CReportCtrl::MoveTo(int row, int index) {
    const int count = GetItemCount();
    if (row < 0 || row >= count)
        return -1;
    index = std::clamp(index, 0, count - 1);
    for (; row < index; ++row)
        SwapItems(row, row + 1);
    for (; row > index; --row)
        SwapItems(row, row - 1);
    return row;
}

// Sets one of the two colour lists, chosen by the member pointer. A negative row means all rows
// and a negative column all columns; otherwise the loop conditions stop after the one that was
// named.
void CReportCtrl::SetColors(std::vector<COLORREF> ItemData::*colors, int row, int column, COLORREF color, BOOL redraw) {
    for (int r = row < 0 ? 0 : row; r < GetItemCount() && (row < 0 || r == row); ++r)
        if (ItemData* d = Data(r)) {
            std::vector<COLORREF>& cells = d->*colors;
            for (size_t k = column < 0 ? 0 : (size_t)column; k < cells.size() && (column < 0 || k == (size_t)column); ++k)
                cells[k] = color;
        }
    if (redraw)
        Invalidate();
}

void CReportCtrl::SetItemTextColor(int row, int column, COLORREF color, BOOL redraw) {
    // The value -1 stands for the default colour.
    SetColors(&ItemData::textColors, row, column, color == (COLORREF)-1 ? kDefaultTextColor : color, redraw);
}

void CReportCtrl::SetItemBkColor(int row, int column, COLORREF color, BOOL redraw) {
    SetColors(&ItemData::bkColors, row, column, color == (COLORREF)-1 ? kDefaultBkColor : color, redraw);
}

COLORREF CReportCtrl::GetItemTextColor(int row, int column) const {
    const ItemData* d = Data(row);
    // A missing record or a column outside the list gives the default colour, so drawing needs no
    // check of its own.
    return d && column >= 0 && (size_t)column < d->textColors.size() ? d->textColors[(size_t)column] : kDefaultTextColor;
}

COLORREF CReportCtrl::GetItemBkColor(int row, int column) const {
    const ItemData* d = Data(row);
    return d && column >= 0 && (size_t)column < d->bkColors.size() ? d->bkColors[(size_t)column] : kDefaultBkColor;
}

BOOL CReportCtrl::SetCheck(int row, BOOL check) {
    // The control reports the change while the base call is still running. The flag makes
    // OnChildNotify ignore it; otherwise a check set by code would enter OnCheckChanged again and
    // be reported to the parent.
    m_settingCheck = true;
    const BOOL done = CListCtrl::SetCheck(row, check);
    m_settingCheck = false;
    return done;
}

// Runs after the control has already changed the box. Disabled mode therefore puts the old state
// back and tells the parent nothing; single mode clears the other rows before the parent gets its
// message.
void CReportCtrl::OnCheckChanged(int row, BOOL checked) {
    if (m_checkboxStyle == RC_CHKBOX_DISABLED) {
        SetCheck(row, !checked);
        return;
    }
    if (m_checkboxStyle == RC_CHKBOX_SINGLE && checked)
        for (int r = 0; r < GetItemCount(); ++r)
            if (r != row && CListCtrl::GetCheck(r))
                SetCheck(r, FALSE);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_ITEM_CHECKED, (WPARAM)row, (LPARAM)m_lastMouseMessage);
}

void CReportCtrl::SetCheckboxStyle(int style) {
    m_checkboxStyle = std::clamp(style, RC_CHKBOX_NONE, RC_CHKBOX_DISABLED);
    DWORD ex = GetExtendedStyle();
    ex = m_checkboxStyle == RC_CHKBOX_NONE ? ex & ~LVS_EX_CHECKBOXES : ex | LVS_EX_CHECKBOXES;
    SetExtendedStyle(ex);
    if (m_checkboxStyle == RC_CHKBOX_SINGLE) {
        // Keeps only the first checked row.
        const int first = GetFirstItem(RC_ITEM_CHECKED);
        // Rows above the first checked one are unchecked already, so only those below need
        // clearing.
        for (int r = first + 1; first >= 0 && r < GetItemCount(); ++r)
            SetCheck(r, FALSE);
    }
}

// A negative row means all rows, which single mode refuses for checking because only one row may
// be checked there.
BOOL CReportCtrl::SetItemChecked(int row, BOOL checked) {
    if (m_checkboxStyle == RC_CHKBOX_NONE || row >= GetItemCount())
        return FALSE;
    if (m_checkboxStyle == RC_CHKBOX_SINGLE && checked) {
        if (row < 0)
            return FALSE;
        for (int r = 0; r < GetItemCount(); ++r)
            SetCheck(r, r == row);
        return TRUE;
    }
    for (int r = row < 0 ? 0 : row; r < GetItemCount() && (row < 0 || r == row); ++r)
        SetCheck(r, checked);
    return TRUE;
}

// Every requested flag must hold, so asking for a state together with its opposite matches no row.
// RC_ITEM_ALL matches any existing row and 0 matches none.
BOOL CReportCtrl::ExamItemStates(int row, DWORD states) const {
    if (row < 0 || row >= GetItemCount())
        return FALSE;
    if (states & RC_ITEM_ALL)
        return TRUE;
    const BOOL selected = GetItemState(row, LVIS_SELECTED) != 0;
    const BOOL focused = GetItemState(row, LVIS_FOCUSED) != 0;
    const BOOL checked = GetCheck(row);
    if (((states & RC_ITEM_SELECTED) && !selected) || ((states & RC_ITEM_UNSELECTED) && selected))
        return FALSE;
    if (((states & RC_ITEM_CHECKED) && !checked) || ((states & RC_ITEM_UNCHECKED) && checked))
        return FALSE;
    if (((states & RC_ITEM_FOCUSED) && !focused) || ((states & RC_ITEM_UNFOCUSED) && focused))
        return FALSE;
    return states != 0;
}

BOOL CReportCtrl::SetItemStates(int row, DWORD states) {
    if (row >= GetItemCount())
        return FALSE;
    for (int r = row < 0 ? 0 : row; r < GetItemCount() && (row < 0 || r == row); ++r) {
        // If both selection flags are given, selecting wins.
        if (states & (RC_ITEM_SELECTED | RC_ITEM_UNSELECTED))
            SetItemState(r, states & RC_ITEM_SELECTED ? LVIS_SELECTED : 0, LVIS_SELECTED);
        if (states & RC_ITEM_FOCUSED)
            SetItemState(r, LVIS_FOCUSED, LVIS_FOCUSED);
        // Goes through SetItemChecked so that the check box mode is respected.
        if (states & (RC_ITEM_CHECKED | RC_ITEM_UNCHECKED))
            SetItemChecked(r, (states & RC_ITEM_CHECKED) != 0);
    }
    return TRUE;
}

int CReportCtrl::GetFirstItem(DWORD states, int start) const {
    // The search begins after start, so passing the row found last continues from there.
    for (int r = std::max(start + 1, 0); r < GetItemCount(); ++r)
        if (ExamItemStates(r, states))
            return r;
    return -1;
}

void CReportCtrl::SetSortSeparator(LPCTSTR separator) {
    m_sortSeparator.reset();
    if (separator) {
        // A copy is kept, so the caller's buffer need not outlive the call; null removes the
        // separator.
        m_sortSeparator = std::make_unique<char[]>(strlen(separator) + 1);
        strcpy(m_sortSeparator.get(), separator);
    }
    ResetSortState();
}

void CReportCtrl::ResizeToFitParent() {
    if (CWnd* parent = GetParent()) {
        CRect area;
        parent->GetClientRect(&area);
        MoveWindow(&area);
    }
}

BOOL CReportCtrl::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from other windows are left to the normal handling.
    if (message != WM_NOTIFY || !header || header->hwndFrom != m_hWnd)
        return FALSE;
    if (header->code == NM_CUSTOMDRAW) {
        *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        return TRUE;
    }
    if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // A change of selection or focus alone carries no state image bits. Image 2, 0x2000 under
        // the mask, is the checked box.
        if (!m_settingCheck && (change->uNewState & LVIS_STATEIMAGEMASK))
            OnCheckChanged(change->iItem, (change->uNewState & LVIS_STATEIMAGEMASK) == 0x2000);
        // FALSE lets the notification travel on to the parent.
        return FALSE;
    }
    if (header->code == LVN_COLUMNCLICK) {
        const int column = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
        // A click on the sorted column reverses the direction; another column starts ascending.
        SortItems(column, column == m_sortColumn ? !m_sortAscending : TRUE);
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

LRESULT CReportCtrl::OnCustomDraw(NMLVCUSTOMDRAW* draw) {
    const DWORD stage = draw->nmcd.dwDrawStage;
    // The control reports rows only if asked here, and single cells only if asked again at the row
    // stage. Without both answers the colouring below would not be reached.
    if (stage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (stage == CDDS_ITEMPREPAINT)
        return CDRF_NOTIFYSUBITEMDRAW;
    if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        const int row = (int)draw->nmcd.dwItemSpec;
        // Both colours are set for each cell, so those of the previous cell do not carry over.
        draw->clrText = GetItemTextColor(row, draw->iSubItem);
        draw->clrTextBk = GetItemBkColor(row, draw->iSubItem);
    }
    return CDRF_DODEFAULT;
}
