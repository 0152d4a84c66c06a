#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/ColumnCopy.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace {

// A source whose every pixel names its own column and row.
COLORREF Tag(int x, int y) { return RGB(x, y, 7); }

struct ColumnCase {
    const char* name;
    std::vector<int> columns;
};

class ColumnCopy : public testing::TestWithParam<ColumnCase> {};

// Every copied column holds its source column over the rows asked for; columns outside the
// source and every other row keep what they had.
TEST_P(ColumnCopy, CopiesEachColumnFromItsSource) {
    const std::vector<int>& columns = GetParam().columns;
    const int width = (int)columns.size() + 2, height = 6, srcWidth = 8;
    GdiTestSurface source(srcWidth, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < srcWidth; ++x) source.dc.SetPixel(x, y, Tag(x, y));
    GdiTestSurface target(width, height, RGB(1, 2, 3));
    CopyColumns(&target.dc, 1, (int)columns.size(), 1, 4, &source.dc, columns.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = x - 1;
            const bool copied = y >= 1 && y < 5 && i >= 0 && i < (int)columns.size() && columns[i] >= 0 &&
                                columns[i] < srcWidth;
            EXPECT_EQ(copied ? Tag(columns[i], y) : RGB(1, 2, 3), target.dc.GetPixel(x, y)) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Mappings, ColumnCopy,
                         testing::Values(ColumnCase{"Contiguous", {2, 3, 4, 5, 6}},
                                         ColumnCase{"Shrunk", {0, 1, 3, 4, 6, 7}},
                                         ColumnCase{"Stretched", {5, 5, 6, 6, 7, 7}},
                                         ColumnCase{"OutsideInTheMiddle", {1, 2, 99, 3, -1, 4}},
                                         ColumnCase{"OutsideAtTheEnds", {-2, -1, 0, 1, 8, 9}}),
                         [](const testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

// Rows of a live pane's width: the copy that permutes runs of columns where the processor has
// wide registers gives what the plain column-by-column copy gives, and so does the copy from
// other rows of the source.
TEST(ColumnCopyWide, LongRowsMatchThePlainCopy) {
    const int srcWidth = 1620, height = 5;
    auto tag = [](int x, int y) { return RGB(x & 255, x >> 8, 16 * y); };
    GdiTestSurface source(srcWidth, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < srcWidth; ++x) source.dc.SetPixel(x, y, tag(x, y));
    auto scaled = [](int width, int from, int span) {
        std::vector<int> columns((size_t)width);
        for (int x = 0; x < width; ++x)
            columns[(size_t)x] = (int)(from + (double)x / width * span);
        return columns;
    };
    std::vector<int> backwards = scaled(700, 100, 900);
    std::swap(backwards[40], backwards[41]);
    std::vector<int> sparse = scaled(300, 0, 1620);  // runs spread wider than 32 columns
    const std::vector<int> cases[] = {scaled(1311, 2, 1618), scaled(1311, 900, 700), scaled(1500, 1590, 30),
                                      scaled(333, 1300, 320), backwards, sparse};
    for (const std::vector<int>& columns : cases) {
        const int width = (int)columns.size();
        GdiTestSurface target(width + 3, height + 1, RGB(1, 2, 3));
        CopyColumns(&target.dc, 3, width, 2, 3, &source.dc, 1, columns.data());
        for (int y = 0; y <= height; ++y)
            for (int x = 0; x < width + 3; ++x) {
                const bool copied = y >= 2 && y < 5 && x >= 3;
                ASSERT_EQ(copied ? tag(columns[(size_t)x - 3], y - 1) : RGB(1, 2, 3), target.dc.GetPixel(x, y))
                    << "width " << width << " at " << x << "," << y;
            }
    }
}

TEST(FillSolidRect, FillsOnlyTheClippedBox) {
    GdiTestSurface s(10, 8);
    s.dc.FillSolidRect(-3, 2, 8, 30, RGB(0, 0, 255));
    EXPECT_EQ(CRect(0, 2, 5, 8), s.InkBox(RGB(0, 0, 255)));
    EXPECT_EQ(5 * 6, s.Count(RGB(0, 0, 255)));
}

}  // namespace
