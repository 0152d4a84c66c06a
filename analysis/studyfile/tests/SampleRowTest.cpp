#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "analysis/studyfile/SampleRows.h"

namespace {

// A row and its plain form, changed alike by each step of a case.
struct RowCase {
    const char* name;
    std::vector<int> start;
    std::function<void(samplerow&)> change;
    std::function<void(std::vector<int>&)> plainChange;
    bool wide;  // held in 32 bits after the case
};

std::vector<int> Values(int n, int low, int step) {
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = low + (i * step) % 2001;
    return v;
}

} // namespace

// Every change of a row gives the values of the same change of a std::vector<int>: in 16 bits
// while they fit, from the first value outside them in 32, at odd lengths and at the ends of
// both ranges.
TEST(SampleRow, ChangesGiveThePlainRowsValues) {
    const std::vector<RowCase> cases = {
        {"empty", {}, [](samplerow&) {}, [](std::vector<int>&) {}, false},
        {"16-bit ends", {INT16_MIN, -1, 0, 1, INT16_MAX}, [](samplerow&) {}, [](std::vector<int>&) {}, false},
        {"read wide", {1, INT16_MAX + 1, 3}, [](samplerow&) {}, [](std::vector<int>&) {}, true},
        {"int ends", {INT_MIN, 0, INT_MAX}, [](samplerow&) {}, [](std::vector<int>&) {}, true},
        {"set widens mid-row", Values(1001, -300, 7),
         [](samplerow& r) { r[500] = INT16_MIN - 1; r[501] = 9; },
         [](std::vector<int>& v) { v[500] = INT16_MIN - 1; v[501] = 9; }, true},
        {"compound steps", Values(37, -20, 3),
         [](samplerow& r) { r[0] += 5; r[1] -= 7; r[2] ^= INT_MIN; r[2] ^= INT_MIN; ++r[3]; r[4]--; },
         [](std::vector<int>& v) { v[0] += 5; v[1] -= 7; v[2] ^= INT_MIN; v[2] ^= INT_MIN; ++v[3]; v[4]--; },
         true},  // widened for good by the value between the two steps
        {"xor to the sign bit", {1, 2, 3}, [](samplerow& r) { r[1] ^= INT_MIN; },
         [](std::vector<int>& v) { v[1] ^= INT_MIN; }, true},
        {"resize with a wide value", Values(5, 0, 1), [](samplerow& r) { r.resize(9, 100000); },
         [](std::vector<int>& v) { v.resize(9, 100000); }, true},
        {"shrink keeps the form", {1, 70000, 2}, [](samplerow& r) { r.resize(1); },
         [](std::vector<int>& v) { v.resize(1); }, true},
        {"push back", {4}, [](samplerow& r) { r.push_back(-5); r.push_back(40000); r.push_back(6); },
         [](std::vector<int>& v) { v.push_back(-5); v.push_back(40000); v.push_back(6); }, true},
        {"assign narrows again", {1, 70000}, [](samplerow& r) { r.assign(3, -2); },
         [](std::vector<int>& v) { v.assign(3, -2); }, false},
        {"assign a range", {1}, [](samplerow& r) { const int a[] = {5, 6, -40000}; r.assign(a, a + 3); },
         [](std::vector<int>& v) { v = {5, 6, -40000}; }, true},
        {"store a span at an odd place", Values(4099, -100, 11),
         [](samplerow& r) { const std::vector<int> in = Values(33, 50, 5); r.Store(2047, in.data(), in.size()); },
         [](std::vector<int>& v) {
             const std::vector<int> in = Values(33, 50, 5);
             std::copy(in.begin(), in.end(), v.begin() + 2047);
         },
         false},
        {"store a wide span", Values(3, 0, 1),
         [](samplerow& r) { const int in[] = {-1, INT_MAX}; r.Store(1, in, 2); },
         [](std::vector<int>& v) { v[1] = -1, v[2] = INT_MAX; }, true},
        {"fill through iterators", Values(6, 3, 1), [](samplerow& r) { std::fill(r.begin() + 1, r.end(), 77); },
         [](std::vector<int>& v) { std::fill(v.begin() + 1, v.end(), 77); }, false},
    };
    for (const RowCase& c : cases) {
        samplerow row(c.start);
        std::vector<int> plain = c.start;
        c.change(row);
        c.plainChange(plain);
        EXPECT_EQ(row, plain) << c.name;
        EXPECT_EQ(std::vector<int>(row), plain) << c.name;
        EXPECT_EQ(row.IsWide(), c.wide) << c.name;
        ASSERT_EQ(row.size(), plain.size()) << c.name;
        for (size_t i = 0; i < plain.size(); ++i)
            ASSERT_EQ(row[i], plain[i]) << c.name << " at " << i;
        // Spans read out at every start of a short stretch, and the row against its copies.
        for (size_t from = 0; from < std::min<size_t>(plain.size(), 5); ++from) {
            std::vector<int> span(plain.size() - from);
            std::as_const(row).Load(from, span.size(), span.data());
            EXPECT_TRUE(std::equal(span.begin(), span.end(), plain.begin() + from)) << c.name << " from " << from;
        }
        const samplerow copy = row;
        EXPECT_EQ(copy, row) << c.name;
        EXPECT_EQ(copy, samplerow(plain)) << c.name;
        if (!plain.empty()) {
            plain[0] ^= 1;
            EXPECT_FALSE(row == plain) << c.name;
        }
    }
}

// The rows take, compare with and copy out as plain rows.
TEST(SampleRow, RowsStandForPlainRows) {
    const std::vector<std::vector<int>> plain = {{1, 2, 3}, {-4, 100000}, {}};
    samplerows rows;
    rows = plain;
    EXPECT_EQ(rows, plain);
    EXPECT_EQ(std::vector<std::vector<int>>(rows), plain);
    rows = {{1, 2, 3}, {-4, 100000}, {}};
    EXPECT_EQ(rows, plain);
    EXPECT_TRUE(rows[1].IsWide());
    EXPECT_FALSE(rows[0].IsWide());
    rows[2].push_back(9);
    EXPECT_FALSE(rows == plain);
    samplerows().swap(rows);
    EXPECT_TRUE(rows.empty());
}
