// In-place editing of the report list control's cells, with keyboard moves between cells.
#include <algorithm>

#include "libraries/patients/ReportCtrl.h"

namespace {

constexpr UINT kEditId = 0x7FFE;

// The justification sits in the two low bits of the column format, so other format bits are masked
// off before the choice.
DWORD EditAlignment(int format) {
    switch (format & 3) {
    case LVCFMT_RIGHT: return ES_RIGHT;
    case LVCFMT_CENTER: return ES_CENTER;
    default: return ES_LEFT;
    }
}

} // namespace

void CReportCtrl::SetEditable(BOOL editable) {
    if (!editable)
        EndEdit(TRUE);
    m_editable = editable;
}

BOOL CReportCtrl::StartEdit(int row, int column) {
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount())
        return FALSE;
    EndEdit(TRUE);
    SetItemState(-1, 0, LVIS_SELECTED);
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row, FALSE);
    CRect cell;
    if (!GetSubItemRect(row, column, LVIR_BOUNDS, cell))
        return FALSE;
    const DWORD alignment = EditAlignment((size_t)column < m_columnFormats.size() ? m_columnFormats[(size_t)column] : 0);
    // The alignment is given when the edit window is made, so a window left from a column with
    // another alignment is destroyed and made anew; otherwise it is reused and merely moved.
    if (m_edit->m_hWnd && (m_edit->GetStyle() & 3) != alignment)
        m_edit->DestroyWindow();
    if (!m_edit->m_hWnd && !m_edit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | alignment, cell, this, kEditId))
        return FALSE;
    m_edit->MoveWindow(&cell);
    m_edit->SetWindowText(GetItemText(row, column));
    m_edit->ShowWindow(SW_SHOW);
    m_edit->SetSel(0, -1);
    m_edit->SetFocus();
    // Set last, so that a failed return above leaves IsEditing() false.
    m_editRow = row;
    m_editColumn = column;
    return TRUE;
}

BOOL CReportCtrl::EndEdit(BOOL commit) {
    if (!IsEditing())
        return FALSE;
    const int row = m_editRow;
    const int column = m_editColumn;
    // Cleared before the window is hidden and the parent is told, so that a call of EndEdit() from
    // inside those steps finds no edit and returns FALSE.
    m_editRow = m_editColumn = -1;
    CString text;
    m_edit->GetWindowText(text);
    m_edit->ShowWindow(SW_HIDE);
    if (commit && text != GetItemText(row, column)) {
        CListCtrl::SetItemText(row, column, text);
        ResetSortState();
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_EDIT_COMMITTED, (WPARAM)row, (LPARAM)column);
    }
    return TRUE;
}

BOOL CReportCtrl::EditNeighbour(int row, int column) {
    // Needed although StartEdit() commits too, since that happens after its range checks. Up on
    // row 0 clamps -1 back to 0, and the same cell is opened again.
    EndEdit(TRUE);
    return StartEdit(std::clamp(row, 0, GetItemCount() - 1), column);
}

BOOL CReportCtrl::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN)
        return CListCtrl::PreTranslateMessage(msg);
    if (!IsEditing()) {
        if (msg->wParam == VK_SPACE)
            return TRUE;
        return CListCtrl::PreTranslateMessage(msg);
    }
    switch (msg->wParam) {
    // "|| TRUE" takes the key even when no edit could be opened. With three columns Tab goes from
    // column 2 to (2 + 1) % 3 = 0 of the same row.
    case VK_TAB: return EditNeighbour(m_editRow, (m_editColumn + 1) % GetColumnCount()) || TRUE;
    case VK_RETURN: EndEdit(TRUE); return TRUE;
    case VK_ESCAPE: EndEdit(FALSE); return TRUE;
    case VK_UP: return EditNeighbour(m_editRow - 1, m_editColumn) || TRUE;
    case VK_DOWN: return EditNeighbour(m_editRow + 1, m_editColumn) || TRUE;
    default: return CListCtrl::PreTranslateMessage(msg);
    }
}

void CReportCtrl::OnMouseButton(UINT message, CPoint point) {
    m_lastMouseMessage = message;
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    // Read before Default() lets the click select, so the first click on a row selects it and a
    // later one edits. iItem is negative outside the rows.
    const bool selectedAndFocused =
        hit.iItem >= 0 && GetItemState(hit.iItem, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED);
    if (message == WM_LBUTTONDOWN && m_editable && !IsEditing() && selectedAndFocused && StartEdit(hit.iItem, hit.iSubItem))
        return;
    EndEdit(TRUE);
    Default();
}

void CReportCtrl::OnLButtonDown(UINT, CPoint point) { OnMouseButton(WM_LBUTTONDOWN, point); }

void CReportCtrl::OnLButtonDblClk(UINT, CPoint point) { OnMouseButton(WM_LBUTTONDBLCLK, point); }

void CReportCtrl::OnRButtonDown(UINT, CPoint point) { OnMouseButton(WM_RBUTTONDOWN, point); }

void CReportCtrl::OnDestroy() {
    // Discarded, not committed, so the parent gets no WM_EDIT_COMMITTED while the window goes
    // down.
    EndEdit(FALSE);
    DeleteAllItems();
    Default();
}
