#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/gdi/ColumnCopy.h"
#include "platform/gdi/tests/GdiTestSurface.h"
#include "platform/gdi/tests/OnEachVectorUnit.h"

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

class ColumnCopyWide : public OnEachVectorUnit {};

// Rows of a live pane's width: the copy that permutes runs of columns on each vector unit gives
// what the plain column-by-column copy gives, and so does the copy from other rows of the source.
TEST_P(ColumnCopyWide, LongRowsMatchThePlainCopy) {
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
                                      scaled(333, 1300, 320), scaled(1200, 20, 1600), backwards, sparse};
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

class ColumnCopyDib : public OnEachVectorUnit {};

// From a 24-bit picture, bottom-up or top-down: the copies that permute bytes, and those that
// write whole lines past the caches (a target of more than a megabyte, rows not starting on a
// line), give what the plain pixel-by-pixel reading gives.
TEST_P(ColumnCopyDib, MatchesThePlainReading) {
    const int srcWidth = 1620, srcHeight = 260;
    const int stride = DibStride(srcWidth, 24);
    std::vector<BYTE> bits((size_t)stride * srcHeight);
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = (BYTE)(i * 7 + i / 251);
    auto scaled = [](int width, int from, int span) {
        std::vector<int> columns((size_t)width);
        for (int x = 0; x < width; ++x) columns[(size_t)x] = (int)(from + (double)x / width * span);
        return columns;
    };
    std::vector<int> outside = scaled(400, 1400, 300);  // runs past the picture's right edge
    outside[5] = -1;
    struct Case {
        std::vector<int> columns;
        int xTarget, y, height, ySource;
    };
    const Case cases[] = {{scaled(1311, 2, 1618), 3, 2, 3, 1},    {scaled(1311, 900, 700), 0, 0, 4, 250},
                          {scaled(333, 1300, 320), 5, 1, 2, 0},   {scaled(300, 0, 1620), 1, 0, 3, 7}, {scaled(400, 3, 1000), 0, 0, 2, 9},
                          {outside, 2, 1, 3, 4},                 {scaled(1200, 20, 1600), 1, 0, 3, 2},
                          {scaled(1312, 300, 1620 - 300), 3, 0, 230, 20},
                          {scaled(1312, 0, 1620), 0, 4, 240, 5}};
    for (const bool bottomUp : {true, false}) {
        BITMAPINFO info{};
        info.bmiHeader = {40, srcWidth, bottomUp ? srcHeight : -srcHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        auto expected = [&](int column, int top) {
            const BYTE* p = bits.data() + (size_t)(bottomUp ? srcHeight - 1 - top : top) * stride + column * 3;
            return RGB(p[2], p[1], p[0]);
        };
        for (const Case& c : cases) {
            const int width = (int)c.columns.size();
            GdiTestSurface target(c.xTarget + width, c.y + c.height + 1, RGB(1, 2, 3));
            CopyColumns(&target.dc, c.xTarget, width, c.y, c.height, bits.data(), &info, c.ySource, c.columns.data());
            for (int y = 0; y < c.y + c.height + 1; ++y)
                for (int x = 0; x < c.xTarget + width; ++x) {
                    const int i = x - c.xTarget, s = i >= 0 ? c.columns[(size_t)i] : -1;
                    const bool copied = y >= c.y && y < c.y + c.height && s >= 0 && s < srcWidth;
                    ASSERT_EQ(copied ? expected(s, y - c.y + c.ySource) : RGB(1, 2, 3), target.dc.GetPixel(x, y))
                        << (bottomUp ? "bottom-up" : "top-down") << ", width " << width << " at " << x << "," << y;
                }
        }
    }
}

// The copies read only the picture's bytes: a picture that starts right after an unreadable page,
// or ends right before one, with runs of every length at the ends of the rows.
TEST_P(ColumnCopyDib, ReadsOnlyThePicturesBytes) {
    const int srcWidth = 1620, srcHeight = 2, stride = DibStride(srcWidth, 24);
    const size_t page = (size_t)sysconf(_SC_PAGESIZE), bytes = (size_t)stride * srcHeight;
    const size_t inside = (bytes + page - 1) / page * page;
    BYTE* area = static_cast<BYTE*>(mmap(nullptr, inside + 2 * page, PROT_READ | PROT_WRITE,
                                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(MAP_FAILED, (void*)area);
    mprotect(area, page, PROT_NONE);
    mprotect(area + page + inside, page, PROT_NONE);
    BITMAPINFO info{};
    info.bmiHeader = {40, srcWidth, -srcHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    for (const BYTE* bits : {area + page, area + page + inside - bytes}) {
        std::memset(const_cast<BYTE*>(bits), 0x5A, bytes);
        for (int width = 1290; width < 1300; ++width) {
            std::vector<int> columns((size_t)width);
            for (int x = 0; x < width; ++x) columns[(size_t)x] = (int)((double)x / width * srcWidth);
            GdiTestSurface target(width, srcHeight, RGB(1, 2, 3));
            CopyColumns(&target.dc, 0, width, 0, srcHeight, bits, &info, 0, columns.data());
            ASSERT_EQ(RGB(0x5A, 0x5A, 0x5A), target.dc.GetPixel(width - 1, srcHeight - 1)) << width;
        }
    }
    munmap(area, inside + 2 * page);
}

INSTANTIATE_ON_EACH_VECTOR_UNIT(ColumnCopyWide);
INSTANTIATE_ON_EACH_VECTOR_UNIT(ColumnCopyDib);

TEST(FillSolidRect, FillsOnlyTheClippedBox) {
    GdiTestSurface s(10, 8);
    s.dc.FillSolidRect(-3, 2, 8, 30, RGB(0, 0, 255));
    EXPECT_EQ(CRect(0, 2, 5, 8), s.InkBox(RGB(0, 0, 255)));
    EXPECT_EQ(5 * 6, s.Count(RGB(0, 0, 255)));
}

}  // namespace
