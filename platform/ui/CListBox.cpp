/*
 * Carries out list box calls on a QListWidget, converting texts from GBK to Qt's strings on the
 * way in and back on the way out. The methods reach the widget through List and check it for null.
 * Inserting, deleting, clearing and selecting from code block the widget's signals while they
 * work.
 */
#include "platform/ui/CListBox.h"

#include <QListWidget>

#include "platform/base/Gbk.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringItems.h"

QListWidget* CListBox::List() const { return qobject_cast<QListWidget*>(m_hWnd); }

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTBOX, "", style, rect, parent, id);
}

int CListBox::AddString(LPCTSTR text) {
    QListWidget* l = List();
    if (!l)
        return LB_ERR;
    // In a sorted list the place comes from SortedIndex, which reads the present texts through the
    // callback; otherwise -1 appends.
    if (!l->property("platform.sorted").toBool())
        return InsertString(-1, text);
    CString item;
    return InsertString(StringItems::SortedIndex(l->count(), [this, &item](int i) { GetText(i, item); return item; }, text), text);
}

int CListBox::InsertString(int index, LPCTSTR text) {
    QListWidget* l = List();
    // An index equal to the count is allowed and appends, as does a negative one.
    if (!l || index > l->count())
        return LB_ERR;
    const int at = index < 0 ? l->count() : index;
    const QSignalBlocker block(l);
    l->insertItem(at, QString::fromStdString(GbkToUtf8(text ? text : "")));
    return at;
}

int CListBox::DeleteString(UINT index) {
    QListWidget* l = List();
    if (!l || (int)index >= l->count())
        return LB_ERR;
    const QSignalBlocker block(l);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete l->takeItem((int)index);
    return l->count();
}

void CListBox::ResetContent() {
    if (QListWidget* l = List()) {
        const QSignalBlocker block(l);
        l->clear();
    }
}

int CListBox::GetCount() const { return List() ? List()->count() : 0; }

int CListBox::GetCurSel() const { return List() ? List()->currentRow() : LB_ERR; }

int CListBox::SetCurSel(int index) {
    QListWidget* l = List();
    if (!l)
        return LB_ERR;
    const QSignalBlocker block(l);
    // An index out of range clears the selection and returns LB_ERR, so deselecting with -1
    // returns LB_ERR too.
    const bool valid = index >= 0 && index < l->count();
    l->setCurrentRow(valid ? index : -1);
    return valid ? index : LB_ERR;
}

void CListBox::GetText(int index, CString& text) const {
    QListWidget* l = List();
    text = l && index >= 0 && index < l->count() ? CString(Utf8ToGbk(l->item(index)->text().toStdString())) : CString();
}

int CListBox::GetTextLen(int index) const {
    CString text;
    GetText(index, text);
    return text.GetLength();
}

int CListBox::FindString(int start, LPCTSTR text) const {
    CString item;
    return StringItems::Find(GetCount(), [this, &item](int i) { GetText(i, item); return item; }, start, text, false);
}

int CListBox::FindStringExact(int start, LPCTSTR text) const {
    CString item;
    return StringItems::Find(GetCount(), [this, &item](int i) { GetText(i, item); return item; }, start, text, true);
}

int CListBox::SelectString(int start, LPCTSTR text) {
    const int i = FindString(start, text);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    l->item(index)->setData(Qt::UserRole, QVariant::fromValue((quintptr)data));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const {
    QListWidget* l = List();
    // A bad index also gives 0, which a caller can't tell from a stored 0.
    return l && index >= 0 && index < l->count() ? (DWORD_PTR)l->item(index)->data(Qt::UserRole).value<quintptr>() : 0;
}
