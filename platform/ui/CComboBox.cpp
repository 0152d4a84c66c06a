/*
 * Wraps a QComboBox behind calls that work with item indexes and GBK text. The methods reach the
 * widget through Box(), which is null when there is no window or it is of another type; they then
 * report an error, zero or empty text. Inserting, clearing and selecting block the box's signals,
 * so a change made here by code is not announced by the box as if the user had made it.
 */
#include "platform/ui/CComboBox.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/base/Gbk.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringItems.h"

namespace {

QString Q(LPCTSTR s) { return QString::fromStdString(GbkToUtf8(s ? s : "")); }

} // namespace

QComboBox* CComboBox::Box() const { return qobject_cast<QComboBox*>(m_hWnd); }

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_COMBOBOX, "", style, rect, parent, id);
}

int CComboBox::AddString(LPCTSTR text) {
    QComboBox* b = Box();
    if (!b)
        return CB_ERR;
    // An unsorted box appends, which InsertString does for a negative index; a sorted one first
    // looks for the place that keeps the order.
    if (!b->property("platform.sorted").toBool())
        return InsertString(-1, text);
    CString item;
    const int index = StringItems::SortedIndex(b->count(), [this, &item](int i) { GetLBText(i, item); return item; }, text);
    return InsertString(index, text);
}

int CComboBox::InsertString(int index, LPCTSTR text) {
    QComboBox* b = Box();
    // An index equal to the count is still valid and appends; a larger one is refused.
    if (!b || index > b->count())
        return CB_ERR;
    const int at = index < 0 ? b->count() : index;
    const QSignalBlocker block(b);
    b->insertItem(at, Q(text));
    // Qt makes the first item of an empty, non-editable box current by itself. A count of 1 means
    // the box was empty before, so the selection is taken back to none.
    if (b->count() == 1 && !b->isEditable())
        b->setCurrentIndex(-1);
    return at;
}

int CComboBox::DeleteString(UINT index) {
    QComboBox* b = Box();
    if (!b || (int)index >= b->count())
        return CB_ERR;
    b->removeItem((int)index);
    return b->count();
}

void CComboBox::ResetContent() {
    if (QComboBox* b = Box()) {
        const QSignalBlocker block(b);
        b->clear();
        if (b->isEditable())
            b->setEditText(QString());
    }
}

int CComboBox::GetCount() const { return Box() ? Box()->count() : 0; }

int CComboBox::GetCurSel() const { return Box() ? Box()->currentIndex() : CB_ERR; }

int CComboBox::SetCurSel(int index) {
    QComboBox* b = Box();
    if (!b)
        return CB_ERR;
    const QSignalBlocker block(b);
    const bool valid = index >= 0 && index < b->count();
    b->setCurrentIndex(valid ? index : -1);
    return valid ? index : CB_ERR;
}

void CComboBox::GetLBText(int index, CString& text) const {
    QComboBox* b = Box();
    // A bad index empties the text rather than leaving the old one, so GetLBTextLen gives 0 for
    // it.
    text = b && index >= 0 && index < b->count() ? CString(Utf8ToGbk(b->itemText(index).toStdString())) : CString();
}

int CComboBox::GetLBTextLen(int index) const {
    CString text;
    GetLBText(index, text);
    return text.GetLength();
}

int CComboBox::FindString(int start, LPCTSTR text) const {
    CString item;
    return StringItems::Find(GetCount(), [this, &item](int i) { GetLBText(i, item); return item; }, start, text, false);
}

int CComboBox::FindStringExact(int start, LPCTSTR text) const {
    CString item;
    return StringItems::Find(GetCount(), [this, &item](int i) { GetLBText(i, item); return item; }, start, text, true);
}

int CComboBox::SelectString(int start, LPCTSTR text) {
    const int i = FindString(start, text);
    // A failed search leaves the selection as it was.
    if (i >= 0)
        SetCurSel(i);
    return i;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    QComboBox* b = Box();
    if (!b || index < 0 || index >= b->count())
        return CB_ERR;
    // GetItemData reads the value back as quintptr, so both must keep to that type. It also gives
    // 0 for an item without data and for a bad index.
    b->setItemData(index, QVariant::fromValue((quintptr)data));
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    QComboBox* b = Box();
    return b && index >= 0 && index < b->count() ? (DWORD_PTR)b->itemData(index).value<quintptr>() : 0;
}

void CComboBox::ShowDropDown(BOOL show) {
    if (QComboBox* b = Box())
        show ? b->showPopup() : b->hidePopup();
}

BOOL CComboBox::LimitText(int max) {
    QComboBox* b = Box();
    if (!b || !b->lineEdit())
        return FALSE;
    // 32767 is the default limit of QLineEdit, so zero or less restores it.
    b->lineEdit()->setMaxLength(max > 0 ? max : 32767);
    return TRUE;
}
