// Choice of the 3-D position table and of the matrix column count by mode and model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "libraries/catheters/CatheterRows.h"

namespace {

// Column count and table are checked separately because they need not agree: 固态 with LQ5107 has a
// 9-row table but 0 columns, and 液态 with 5107-3D has 16 columns but no table.
TEST(CatheterRows, MatrixTableAndColumnsByModeAndModel) {
    const struct {
        const char* mode;
        const char* model;
        int columns;
        int rows;           // 0: no table
        const char* first;  // the table's first row
    } cases[] = {
        {"液态", "LQ5107", 16, 9, "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"液态", "LQ5107-3D", 16, 9, "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"液态", "5107-3D", 16, 0, nullptr},
        {"液态", "LQ5109-3D", 16, 9, "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"固态", "KT7702-3D", 24, 11, "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"液态", "KT7702-3D", 16, 0, nullptr},
        {"固态", "KT7702-02-3D", 24, 9, "0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0"},
        {"固态", "LQ5107", 0, 9, "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"固态", "-3D", 0, 0, nullptr},
        {"液态", "E-36", 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(CCatheterRows::MatrixColumnCount(c.mode, c.model), c.columns);
        // Starts at -1 so that a look-up which finds no table must set the count to 0 itself.
        int rows = -1;
        const char* const* table = CCatheterRows::MatrixTable(c.mode, c.model, &rows);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(table != nullptr, c.first != nullptr);
        if (table && c.first) {
            EXPECT_STREQ(table[0], c.first);
        }
    }
    // Table B differs from table A from its third row on.
    int rows = 0;
    // The first rows compared above are the same for LQ5107 and LQ5109-3D, so this row is what
    // tells their tables apart.
    EXPECT_STREQ(CCatheterRows::MatrixTable("液态", "LQ5109-3D", &rows)[2], "0,3,0,0,0,4,0,0,0,5,0,0,0,6,0,0");
}

// Collects the positive cells, sorts them and expects 1, 2, 3 and so on. A repeated or missing
// position shows up as a shift: 1, 2, 2, 4 fails at index 2, where 3 is due. Zeros are skipped as
// empty cells.
TEST(CatheterRows, EveryTableHoldsEachPositionOnce) {
    for (const char* model : {"LQ5107", "LQ5109-3D", "KT7702-3D", "KT7702-02-3D"}) {
        SCOPED_TRACE(model);
        int rows = 0;
        const char* const* table = CCatheterRows::MatrixTable("固态", model, &rows);
        ASSERT_NE(table, nullptr);
        std::vector<int> seen;
        for (int r = 0; r < rows; ++r)
            for (const char* p = table[r]; *p;) {
                char* end = nullptr;
                const long v = std::strtol(p, &end, 10);
                if (v > 0)
                    seen.push_back((int)v);
                // strtol stops at the comma, which is stepped over; after the last cell it stops
                // at the terminator, which ends the loop.
                p = *end == ',' ? end + 1 : end;
            }
        std::sort(seen.begin(), seen.end());
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], (int)i + 1);
    }
}

} // namespace
