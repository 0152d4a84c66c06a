/*
 * Keeps texts in a vector behind signed indexes. Element access goes through at(), so an index out
 * of range, negative ones included, throws std::out_of_range.
 */
#pragma once
// A growing array of texts, as the class library's string array.
#include <vector>

#include "platform/base/CString.h"

class CStringArray {
public:
    INT_PTR GetSize() const { return (INT_PTR)m_items.size(); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_items.empty(); }
    // Returns the index of the new item, so the first Add gives 0.
    INT_PTR Add(const CString& text)
    {
        m_items.push_back(text);
        return GetSize() - 1;
    }
    const CString& GetAt(INT_PTR index) const { return m_items.at((size_t)index); }
    CString& operator[](INT_PTR index) { return m_items.at((size_t)index); }
    const CString& operator[](INT_PTR index) const { return m_items.at((size_t)index); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};
