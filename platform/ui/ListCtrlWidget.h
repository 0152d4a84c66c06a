#pragma once
// The widget of a report list control: rows of cells under a header, with item data,
// check boxes, grid lines and colours per cell that the parent gives through custom draw.
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "platform/ui/ListViewTypes.h"

class ListCtrlWidget : public QTreeWidget {
public:
    ListCtrlWidget(DWORD style, QWidget* parent);

    DWORD extendedStyle = 0;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF textBkColor = CLR_DEFAULT;
    // Rows stay in insertion order; Qt's own sorting is off.
    QTreeWidgetItem* Row(int index) const { return topLevelItem(index); }

protected:
    // A right click on a row tells the parent (NM_RCLICK); a left click below the rows clears
    // the selection and tells it too (NM_CLICK without an item).
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The check box of a row; read as an int, so that no meta type of Qt::CheckState is registered
// from a library that may be unloaded.
inline bool IsChecked(const QTreeWidgetItem* row) { return row->data(0, Qt::CheckStateRole).toInt() == Qt::Checked; }

// Paints each cell with the colours that the custom-draw notification of the parent chooses.
class ListCtrlDelegate : public QStyledItemDelegate {
public:
    explicit ListCtrlDelegate(ListCtrlWidget* list) : QStyledItemDelegate(list), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ListCtrlWidget* m_list;
};
