#pragma once
// What combo boxes and list boxes share: their items' GBK texts and the class library's
// search and sort rules (byte order, prefix search without regard to ASCII case).
#include <functional>

#include "platform/base/CString.h"

class StringItems {
public:
    // The index before which a text goes in a sorted list.
    static int SortedIndex(int count, const std::function<CString(int)>& textAt, const CString& text);
    // The first item after `start` (wrapping, -1 for the whole list) that begins with or equals
    // the text; -1 when there is none.
    static int Find(int count, const std::function<CString(int)>& textAt, int start, const CString& text, bool exact);
};
