/*
 * Places and finds texts in a list that it reads item by item through a callback.
 */
#include "platform/ui/StringItems.h"

int StringItems::SortedIndex(int count, const std::function<CString(int)>& textAt, const CString& text) {
    // Equal texts are passed over, so a new one goes behind them: "b" into "a", "B", "c" gives 2.
    int i = 0;
    while (i < count && textAt(i).CompareNoCase(text) <= 0)
        ++i;
    return i;
}

int StringItems::Find(int count, const std::function<CString(int)>& textAt, int start, const CString& text, bool exact) {
    if (count <= 0)
        return -1;
    // With three items and start 1 the order is 2, 0, 1: the start item comes last.
    const int first = start < 0 || start >= count ? 0 : start + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (first + k) % count;
        const CString item = textAt(i);
        if (exact ? item.CompareNoCase(text) == 0 : item.Left(text.GetLength()).CompareNoCase(text) == 0)
            return i;
    }
    return -1;
}
