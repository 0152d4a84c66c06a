/*
 * Declares a list box whose rows, selection and item data live in the QListWidget behind m_hWnd.
 * The class adds no fields of its own, so its calls have nothing to work on until that widget
 * exists.
 */
#pragma once
// List boxes, plain or sorted, with item data.
#include "platform/ui/CWnd.h"

class QListWidget;

class CListBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int FindString(int start, LPCTSTR text) const;
    int FindStringExact(int start, LPCTSTR text) const;
    int SelectString(int start, LPCTSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;

private:
    QListWidget* List() const;
};
