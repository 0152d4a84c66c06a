/*
 * Runs the report list on a tree widget whose top-level items are the rows, converting texts
 * between GBK and Qt's strings. Item data sits in column 0 under Qt::UserRole, where SortItems
 * reads it, and the focused row is Qt's current item. The extended style and text colours are
 * fields of the widget, so this class holds no state of its own. Row indexes are plain positions
 * and shift when rows are inserted, deleted or sorted.
 */
#include "platform/ui/CListCtrl.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/base/Gbk.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrlWidget.h"

namespace {

QString Q(LPCTSTR s) { return QString::fromStdString(GbkToUtf8(s ? s : "")); }

Qt::Alignment Alignment(int format) {
    // Only the low two bits choose the alignment; other format bits are ignored.
    switch (format & 3) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Alignment goes into the items as a plain int: a QVariant of Qt::Alignment registers a meta type
// from this module, and Qt keeps that registration after a library holding this layer is unloaded.
void SetAlignment(QTreeWidgetItem* item, int column, Qt::Alignment alignment) {
    item->setData(column, Qt::TextAlignmentRole, int(alignment));
}

void CopyAlignment(QTreeWidgetItem* to, int column, const QTreeWidgetItem* from, int fromColumn) {
    to->setData(column, Qt::TextAlignmentRole, from->textAlignment(fromColumn));
}

// QRect's right and bottom are the last pixel inside, while a RECT's lie one past it: left 0 and
// width 10 give right 9 in Qt and 10 here.
CRect ToRect(const QRect& r) { return CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

} // namespace

ListCtrlWidget* CListCtrl::List() const { return dynamic_cast<ListCtrlWidget*>(m_hWnd); }

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTVIEW, "", style | WS_CHILD, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int) {
    ListCtrlWidget* l = List();
    if (!l || column < 0)
        return -1;
    const int count = l->columnCount();
    // A column past the end is appended: with 3 columns, 7 becomes 3. Callers should use the
    // returned index.
    const int at = std::min(column, count);
    QTreeWidgetItem* header = l->headerItem();
    l->setColumnCount(count + 1);
    // The new column is added at the end, so texts and alignments move right to open the gap. This
    // must run from the last column down, or one text would be copied across all of them.
    // Inserting at 1 among 3 columns copies 2 to 3, then 1 to 2.
    for (int c = count; c > at; --c) {
        header->setText(c, header->text(c - 1));
        CopyAlignment(header, c, header, c - 1);
        for (int r = 0; r < l->topLevelItemCount(); ++r) {
            QTreeWidgetItem* row = l->Row(r);
            row->setText(c, row->text(c - 1));
            CopyAlignment(row, c, row, c - 1);
        }
    }
    header->setText(at, Q(heading));
    SetAlignment(header, at, Alignment(format));
    // The rows still hold the text that was copied on to the next column, so the new cells are
    // emptied.
    for (int r = 0; r < l->topLevelItemCount(); ++r) {
        l->Row(r)->setText(at, QString());
        SetAlignment(l->Row(r), at, Alignment(format));
    }
    // A negative width, such as the default -1, means 60 pixels.
    l->header()->resizeSection(at, width >= 0 ? width : 60);
    return at;
}

BOOL CListCtrl::DeleteColumn(int column) {
    ListCtrlWidget* l = List();
    if (!l || column < 0 || column >= l->columnCount())
        return FALSE;
    const int count = l->columnCount();
    QTreeWidgetItem* header = l->headerItem();
    for (int c = column; c + 1 < count; ++c) {
        header->setText(c, header->text(c + 1));
        for (int r = 0; r < l->topLevelItemCount(); ++r)
            l->Row(r)->setText(c, l->Row(r)->text(c + 1));
    }
    l->setColumnCount(count - 1);
    return TRUE;
}

int CListCtrl::GetColumnCount() const { return List() ? List()->columnCount() : 0; }

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    ListCtrlWidget* l = List();
    if (!l || column < 0 || column >= l->columnCount())
        return FALSE;
    l->header()->resizeSection(column, std::max(width, 0));
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const { return List() ? List()->header()->sectionSize(column) : 0; }

int CListCtrl::InsertItem(int item, LPCTSTR text) {
    ListCtrlWidget* l = List();
    if (!l || item < 0)
        return -1;
    // An index past the end appends, so the returned index can be smaller than the one asked for.
    const int at = std::min(item, l->topLevelItemCount());
    auto* row = new QTreeWidgetItem;
    row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    // A row doesn't take over the header's alignment by itself; without this copy a right-aligned
    // column would show new texts on the left.
    for (int c = 0; c < l->columnCount(); ++c)
        CopyAlignment(row, c, l->headerItem(), c);
    row->setText(0, Q(text));
    // Setting the check state of a row already in the widget emits itemChanged, which the blocker
    // holds back. The row still appears, because the view listens to its model and not to the
    // widget's signals.
    const QSignalBlocker block(l);
    l->insertTopLevelItem(at, row);
    if (l->extendedStyle & LVS_EX_CHECKBOXES) {
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    return at;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    ListCtrlWidget* l = List();
    // Column 0 is accepted even when the list has no columns.
    if (!l || item < 0 || item >= l->topLevelItemCount() || subItem < 0 || subItem >= std::max(l->columnCount(), 1))
        return FALSE;
    l->Row(item)->setText(subItem, Q(text));
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    ListCtrlWidget* l = List();
    if (!l || item < 0 || item >= l->topLevelItemCount())
        return CString();
    return CString(Utf8ToGbk(l->Row(item)->text(subItem).toStdString()));
}

BOOL CListCtrl::DeleteItem(int item) {
    ListCtrlWidget* l = List();
    if (!l || item < 0 || item >= l->topLevelItemCount())
        return FALSE;
    // takeTopLevelItem passes ownership to the caller, so the row is deleted here.
    delete l->takeTopLevelItem(item);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    ListCtrlWidget* l = List();
    if (!l)
        return FALSE;
    const QSignalBlocker block(l);
    l->clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const { return List() ? List()->topLevelItemCount() : 0; }

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    ListCtrlWidget* l = List();
    if (!l || item < 0 || item >= l->topLevelItemCount())
        return FALSE;
    l->Row(item)->setData(0, Qt::UserRole, QVariant::fromValue((quintptr)data));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    ListCtrlWidget* l = List();
    if (!l || item < 0 || item >= l->topLevelItemCount())
        return 0;
    return (DWORD_PTR)l->Row(item)->data(0, Qt::UserRole).value<quintptr>();
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    ListCtrlWidget* l = List();
    if (!l || item >= l->topLevelItemCount())
        return FALSE;
    // A negative item means all rows: with 4 rows the loop runs from 0 to 3. On an empty list it
    // doesn't run, and the call still succeeds.
    const int first = item < 0 ? 0 : item;
    const int last = item < 0 ? l->topLevelItemCount() - 1 : item;
    for (int i = first; i <= last; ++i) {
        QTreeWidgetItem* row = l->Row(i);
        if (mask & LVIS_SELECTED)
            row->setSelected((state & LVIS_SELECTED) != 0);
        // Focus can be given but not taken away, as a cleared LVIS_FOCUSED bit is ignored.
        // NoUpdate moves the current item without touching the selection set above.
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
            l->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
    ListCtrlWidget* l = List();
    if (!l || item < 0 || item >= l->topLevelItemCount())
        return 0;
    UINT state = 0;
    if (l->Row(item)->isSelected())
        state |= LVIS_SELECTED;
    if (l->currentItem() == l->Row(item))
        state |= LVIS_FOCUSED;
    return state & mask;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
    // The search begins after start, so -1 includes row 0. Without LVNI_SELECTED the next row is
    // returned whatever its state.
    for (int i = start + 1; i < GetItemCount(); ++i)
        if (!(flags & LVNI_SELECTED) || GetItemState(i, LVIS_SELECTED))
            return i;
    return -1;
}

int CListCtrl::GetSelectedCount() const {
    int n = 0;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        ++n;
    return n;
}

int CListCtrl::GetSelectionMark() const {
    ListCtrlWidget* l = List();
    return l && l->currentItem() ? l->indexOfTopLevelItem(l->currentItem()) : -1;
}

int CListCtrl::SetSelectionMark(int item) {
    // The old mark is returned even when the new index is out of range and nothing moves.
    const int previous = GetSelectionMark();
    if (ListCtrlWidget* l = List(); l && item >= 0 && item < l->topLevelItemCount())
        l->setCurrentItem(l->Row(item), 0, QItemSelectionModel::NoUpdate);
    return previous;
}

// A position is the index of the next selected row plus one (0: none left).
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    return reinterpret_cast<POSITION>((intptr_t)(GetNextItem(-1, LVNI_SELECTED) + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const {
    // With rows 2 and 5 selected, the first position is 3; this returns 2 and sets 6, then returns
    // 5 and sets 0. The caller must stop at 0, since another call returns -1 and starts over from
    // the first selected row. Positions are bare indexes, so deleting a row during the walk makes
    // the next one point at the wrong row.
    const int item = (int)reinterpret_cast<intptr_t>(position) - 1;
    position = reinterpret_cast<POSITION>((intptr_t)(GetNextItem(item, LVNI_SELECTED) + 1));
    return item;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
    ListCtrlWidget* l = List();
    if (!l || item < 0 || item >= l->topLevelItemCount())
        return FALSE;
    l->scrollToItem(l->Row(item));
    return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    ListCtrlWidget* l = List();
    if (!l)
        return 0;
    const DWORD previous = l->extendedStyle;
    l->extendedStyle = style;
    // Boxes are set up only when the style is switched on, so setting it again keeps the checks
    // already made.
    if ((style & LVS_EX_CHECKBOXES) && !(previous & LVS_EX_CHECKBOXES)) {
        const QSignalBlocker block(l);
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            l->Row(i)->setFlags(l->Row(i)->flags() | Qt::ItemIsUserCheckable);
            l->Row(i)->setCheckState(0, Qt::Unchecked);
        }
    }
    // The style is a plain field that Qt doesn't watch, so the repaint has to be requested.
    l->viewport()->update();
    return previous;
}

DWORD CListCtrl::GetExtendedStyle() const { return List() ? List()->extendedStyle : 0; }

BOOL CListCtrl::SetCheck(int item, BOOL check) {
    ListCtrlWidget* l = List();
    if (!l || item < 0 || item >= l->topLevelItemCount() || !(l->extendedStyle & LVS_EX_CHECKBOXES))
        return FALSE;
    // Signals aren't blocked here, so a changed check emits itemChanged, unlike the first state
    // set by InsertItem.
    l->Row(item)->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
    return TRUE;
}

BOOL CListCtrl::GetCheck(int item) const {
    ListCtrlWidget* l = List();
    return l && item >= 0 && item < l->topLevelItemCount() && IsChecked(l->Row(item));
}

BOOL CListCtrl::SetBkColor(COLORREF color) {
    ListCtrlWidget* l = List();
    if (!l)
        return FALSE;
    QPalette p = l->palette();
    p.setColor(QPalette::Base, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    l->setPalette(p);
    return TRUE;
}

BOOL CListCtrl::SetTextColor(COLORREF color) {
    if (ListCtrlWidget* l = List()) {
        l->textColor = color;
        l->viewport()->update();
        return TRUE;
    }
    return FALSE;
}

BOOL CListCtrl::SetTextBkColor(COLORREF color) {
    if (ListCtrlWidget* l = List()) {
        l->textBkColor = color;
        l->viewport()->update();
        return TRUE;
    }
    return FALSE;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT) const {
    ListCtrlWidget* l = List();
    if (!l || item < 0 || item >= l->topLevelItemCount())
        return FALSE;
    QRect r = l->visualItemRect(l->Row(item));
    // setLeft keeps the right edge and so alters the width; setWidth must come after it.
    r.setLeft(0);
    r.setWidth(l->header()->length());
    *rect = ToRect(r.translated(l->viewport()->pos()));
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int, CRect& rect) const {
    ListCtrlWidget* l = List();
    if (!l || item < 0 || item >= l->topLevelItemCount() || subItem < 0 || subItem >= l->columnCount())
        return FALSE;
    // Qt gives cell rectangles relative to the viewport, and adding the viewport's position makes
    // them relative to the whole widget. If the viewport starts at y 25, a cell at y 40 is
    // returned at 65, and SubItemHitTest takes the 25 off again.
    const QModelIndex index = l->model()->index(item, subItem);
    rect = ToRect(l->visualRect(index).translated(l->viewport()->pos()));
    return TRUE;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
    ListCtrlWidget* l = List();
    if (!l || !info)
        return -1;
    const QModelIndex index = l->indexAt(QPoint(info->pt.x, info->pt.y) - l->viewport()->pos());
    info->iItem = index.isValid() ? index.row() : -1;
    info->iSubItem = index.isValid() ? index.column() : -1;
    // Outside the rows and columns both indexes are -1 and the flag is LVHT_NOWHERE.
    info->flags = index.isValid() ? LVHT_ONITEM : LVHT_NOWHERE;
    return info->iItem;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    ListCtrlWidget* l = List();
    if (!l || !compare)
        return FALSE;
    const QSignalBlocker block(l);
    std::vector<QTreeWidgetItem*> rows;
    // The rows are taken out before sorting, so the list is empty while compare runs. Compare must
    // work from the item data it is given and can't look up rows by index. Until they are added
    // back, the rows belong only to this vector.
    while (l->topLevelItemCount() > 0)
        rows.push_back(l->takeTopLevelItem(0));
    // A negative result puts the first row ahead. Rows that compare equal keep their order, so
    // sorting by one key and then by another leaves ties in the order of the first. Rows without
    // item data are compared as 0.
    std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return compare((LPARAM)a->data(0, Qt::UserRole).value<quintptr>(), (LPARAM)b->data(0, Qt::UserRole).value<quintptr>(),
                       (LPARAM)data) < 0;
    });
    for (QTreeWidgetItem* row : rows)
        l->addTopLevelItem(row);
    return TRUE;
}
