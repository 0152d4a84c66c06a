// Sorting of the report list control by one column.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "libraries/patients/ReportCtrl.h"

namespace {

// The text must be read to its end: "1F" gives 31, "1G" is refused. A value beyond 64 bits is
// reported through errno, which is why errno is cleared first.
bool ReadsAsHex(const char* s, unsigned long long& value) {
    if (!*s)
        return false;
    char* end = nullptr;
    errno = 0;
    value = strtoull(s, &end, 16);
    return end != s && *end == '\0' && errno == 0;
}

// One trailing percent sign is let through, so "45%" reads as 45 and compares with plain numbers.
bool ReadsAsDecimal(const char* s, double& value) {
    char* end = nullptr;
    value = strtod(s, &end);
    return end != s && (*end == '\0' || strcmp(end, "%") == 0);
}

// Year, month and day with '-', '/' or '.' between them, then an optional time of day.
bool ReadsAsDate(const char* s, long long& value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char sep1 = 0, sep2 = 0;
    int used = 0;
    // %n stores the number of characters read and is not counted in the result, so 5 means that
    // the whole date matched. For "2026-03-12" used becomes 10, where the time of day may start.
    if (sscanf(s, "%4d%c%2d%c%2d%n", &year, &sep1, &month, &sep2, &day, &used) != 5 || sep1 != sep2 ||
        (sep1 != '-' && sep1 != '/' && sep1 != '.'))
        return false;
    const char* rest = s + used;
    if (*rest) {
        int more = 0;
        const int n = sscanf(rest, " %2d:%2d%n", &hour, &minute, &more);
        if (n != 2)
            return false;
        rest += more;
        if (*rest == ':') {
            if (sscanf(rest, ":%2d%n", &second, &more) != 1)
                return false;
            rest += more;
        }
        if (*rest)
            return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return false;
    // This is no count of seconds, just a number that keeps the order: 13 and 32 exceed the
    // largest month and day, so a lower field cannot spill into the next. 2026-03-12 starts as
    // (2026 * 13 + 3) * 32 + 12 = 842924.
    value = ((((year * 13LL + month) * 32 + day) * 24 + hour) * 60 + minute) * 60 + second;
    return true;
}

template <class T>
int Order(T a, T b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

// "9" and "10" become 9 and 16 by the hexadecimal rule, the same order as in decimal. "1.5" and
// "2" go on to the decimal rule, because the first is not hexadecimal.
int CReportCtrl::CompareItems(const CString& text1, const CString& text2) {
    const char* a = text1.GetString();
    const char* b = text2.GetString();
    unsigned long long hex1 = 0, hex2 = 0;
    if (ReadsAsHex(a, hex1) && ReadsAsHex(b, hex2))
        return Order(hex1, hex2);
    double number1 = 0, number2 = 0;
    if (ReadsAsDecimal(a, number1) && ReadsAsDecimal(b, number2))
        return Order(number1, number2);
    long long date1 = 0, date2 = 0;
    if (ReadsAsDate(a, date1) && ReadsAsDate(b, date2))
        return Order(date1, date2);
    const int byteOrder = strcmp(a, b);
    return byteOrder < 0 ? -1 : byteOrder > 0 ? 1 : 0;
}

void CReportCtrl::SortItems(int column, BOOL ascending) {
    // The open edit knows its cell by row index, so it must be committed before the rows move.
    EndEdit(TRUE);
    if (column < 0 || column >= GetColumnCount())
        return;
    m_sortColumn = column;
    m_sortAscending = ascending;
    const int count = GetItemCount();
    int first = 0;
    // Runs one past the last row so that the last block is sorted too; r == count is tested first,
    // so no text is asked for that row. With a separator in row 3 of 7, rows 0 to 2 and 4 to 6 are
    // sorted apart and row 3 stays.
    for (int r = 0; r <= count; ++r) {
        const bool boundary = r == count || (m_sortSeparator && GetItemText(r, column) == m_sortSeparator.get());
        if (!boundary)
            continue;
        SortBlock(first, r - 1, column, ascending);
        first = r + 1;
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_ITEM_SORTED, (WPARAM)column, (LPARAM)ascending);
}

void CReportCtrl::SortBlock(int first, int last, int column, BOOL ascending) {
    if (last <= first)
        return;
    struct Row {
        std::vector<CString> texts;
        DWORD_PTR data;
        UINT state;
        BOOL checked;
    };
    const int columns = GetColumnCount();
    std::vector<Row> rows;
    std::vector<CString> keys;
    for (int r = first; r <= last; ++r) {
        // The base class call takes the value the list itself holds for the row; it is written
        // back the same way below, so it travels with the texts.
        Row row{{}, CListCtrl::GetItemData(r), GetItemState(r, LVIS_SELECTED | LVIS_FOCUSED), GetCheck(r)};
        for (int c = 0; c < columns; ++c)
            row.texts.push_back(GetItemText(r, c));
        keys.push_back(row.texts[(size_t)column]);
        rows.push_back(std::move(row));
    }
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = (int)i;
    const auto before = [&](int x, int y) {
        const int c = CompareItems(keys[(size_t)x], keys[(size_t)y]);
        // Strict in both directions: equal keys are not before each other, so both scans below
        // stop at them. Rows with equal keys may therefore change places.
        return ascending ? c < 0 : c > 0;
    };
    // Quicksort on the index array with the middle element as pivot.
    std::vector<std::pair<int, int>> ranges{{0, (int)order.size() - 1}};
    while (!ranges.empty()) {
        auto [lo, hi] = ranges.back();
        ranges.pop_back();
        if (lo >= hi)
            continue;
        // A row index, not a position, so it stays right while the array is swapped. Keys 30, 10,
        // 20 ascending: the pivot is row 1, the first pass gives the order 1, 0, 2, and the range
        // of the last two then gives 1, 2, 0.
        const int pivot = order[(size_t)(lo + (hi - lo) / 2)];
        int i = lo, j = hi;
        while (i <= j) {
            while (before(order[(size_t)i], pivot))
                ++i;
            while (before(pivot, order[(size_t)j]))
                --j;
            if (i <= j)
                std::swap(order[(size_t)i++], order[(size_t)j--]);
        }
        ranges.push_back({lo, j});
        ranges.push_back({i, hi});
    }
    // The rows were copied beforehand, so overwriting the list in place loses nothing. Selection,
    // focus and check follow the content to its new row.
    for (size_t k = 0; k < order.size(); ++k) {
        const int r = first + (int)k;
        const Row& row = rows[(size_t)order[k]];
        for (int c = 0; c < columns; ++c)
            CListCtrl::SetItemText(r, c, row.texts[(size_t)c]);
        CListCtrl::SetItemData(r, row.data);
        SetItemState(r, row.state, LVIS_SELECTED | LVIS_FOCUSED);
        SetCheck(r, row.checked);
    }
}
