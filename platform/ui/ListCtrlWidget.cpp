/*
 * Turns the signals and mouse events of a Qt tree widget into the notification records of a
 * Windows list control and hands them to the parent through NotifyParent. The constructor wires
 * the current row, check box, click and header signals, and mouseReleaseEvent adds right clicks
 * and clicks below the rows. While painting a cell, ListCtrlDelegate asks the parent for colours
 * and then lets Qt draw the text. Rows are top-level items, and their item data is read as a
 * quintptr under Qt::UserRole of column 0.
 */
#include "platform/ui/ListCtrlWidget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/ControlEventFilter.h"

namespace {

// CLR_DEFAULT has to be sorted out before the call: its three colour bytes are 0, so it would come
// out as black.
QColor Q(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A null item is dropped, because currentItemChanged passes null for a side that has no row, as
// when the first row becomes current.
void SendItemChanged(ListCtrlWidget* list, QTreeWidgetItem* item, UINT newState, UINT oldState) {
    if (!item)
        return;
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_ITEMCHANGED;
    nm.iItem = list->indexOfTopLevelItem(item);
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = LVIF_STATE;
    nm.lParam = (LPARAM)item->data(0, Qt::UserRole).value<quintptr>();
    NotifyParent(list, &nm.hdr);
}

void SendActivate(ListCtrlWidget* list, UINT code, QTreeWidgetItem* item, int column) {
    NMITEMACTIVATE nm{};
    nm.hdr.code = code;
    nm.iItem = item ? list->indexOfTopLevelItem(item) : -1;
    nm.iSubItem = column;
    NotifyParent(list, &nm.hdr);
}

} // namespace

ListCtrlWidget::ListCtrlWidget(DWORD style, QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSortingEnabled(false);
    setColumnCount(0);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    // Keeps right clicks coming to this widget as mouse events, which mouseReleaseEvent needs to
    // send NM_RCLICK.
    setContextMenuPolicy(Qt::PreventContextMenu);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    // setItemDelegate takes no ownership; the list becomes the delegate's parent and deletes it.
    setItemDelegate(new ListCtrlDelegate(this));

    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        // The row that loses the focus is reported before the one that gains it, so the new row is
        // the last the parent hears of.
        SendItemChanged(this, before, 0, LVIS_SELECTED | LVIS_FOCUSED);
        SendItemChanged(this, now, LVIS_SELECTED | LVIS_FOCUSED, 0);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0 && (extendedStyle & LVS_EX_CHECKBOXES)) {
            // The check box travels as a state image number in bits 12 to 15: 0x2000 is image 2,
            // checked, and 0x1000 is image 1, unchecked. The old state is taken to be the opposite
            // of the new one.
            const bool checked = IsChecked(item);
            SendItemChanged(this, item, checked ? 0x2000u : 0x1000u, checked ? 0x1000u : 0x2000u);
        }
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) { SendActivate(this, NM_CLICK, item, column); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) { SendActivate(this, NM_DBLCLK, item, column); });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        NMLISTVIEW nm{};
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = column;
        NotifyParent(this, &nm.hdr);
    });
}

void ListCtrlWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Qt goes first, so its selection work and itemClicked are done before the position is looked
    // up.
    QTreeWidget::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !index.isValid()) {
        // A click below the rows selects nothing and still tells the parent.
        clearSelection();
        SendActivate(this, NM_CLICK, nullptr, -1);
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    SendActivate(this, NM_RCLICK, index.isValid() ? topLevelItem(index.row()) : nullptr, index.isValid() ? index.column() : -1);
}

void ListCtrlDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    const int row = index.row();
    const int column = index.column();
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    // QRect::right() is the last pixel inside, while a RECT ends one past it: left 10 and width 50
    // give right() 59 and a RECT right of 60.
    cd.nmcd.rc = CRect(o.rect.left(), o.rect.top(), o.rect.right() + 1, o.rect.bottom() + 1);
    cd.clrText = m_list->textColor;
    cd.clrTextBk = m_list->textBkColor;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    // The same record goes through up to three stages, so a colour set for the item still holds
    // for the subitem unless the parent changes it there. It is built anew for each cell, so no
    // colour leaks into the next one.
    const LRESULT stage = NotifyParent(m_list, &cd.nmcd.hdr);
    if (stage & CDRF_NOTIFYITEMDRAW) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        cd.nmcd.dwItemSpec = (DWORD_PTR)row;
        cd.nmcd.lItemlParam = (LPARAM)m_list->Row(row)->data(0, Qt::UserRole).value<quintptr>();
        cd.iSubItem = 0;
        const LRESULT item = NotifyParent(m_list, &cd.nmcd.hdr);
        if (item & CDRF_NOTIFYSUBITEMDRAW) {
            cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
            cd.iSubItem = column;
            NotifyParent(m_list, &cd.nmcd.hdr);
        }
    }
    const bool selected = o.state & QStyle::State_Selected;
    // A selected cell keeps Qt's highlight, whatever colours the parent chose.
    if (!selected && cd.clrTextBk != CLR_DEFAULT)
        painter->fillRect(o.rect, Q(cd.clrTextBk));
    if (!selected && cd.clrText != CLR_DEFAULT)
        o.palette.setColor(QPalette::Text, Q(cd.clrText));
    QStyledItemDelegate::paint(painter, o, index);
    if (m_list->extendedStyle & LVS_EX_GRIDLINES) {
        // Drawn after the cell so that the fill does not cover the lines. Only the bottom and
        // right edges are drawn, as the neighbours supply the other two.
        painter->save();
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        painter->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        painter->drawLine(o.rect.topRight(), o.rect.bottomRight());
        painter->restore();
    }
}
