// The topography's row loop against its plain form: the same pressures bit for bit, the same
// pixel bytes, and nothing written past the row.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "analysis/render/CloudRows.h"
#include "platform/gdi/tests/OnEachVectorUnit.h"

namespace {

std::vector<float> Thresholds(int max, int min, int length) {
    std::vector<float> t(length + 1);
    PaletteThresholds(max, min, length, t.data());
    return t;
}

class CloudRowsTest : public OnEachVectorUnit {};

TEST_P(CloudRowsTest, TheRowLoopGivesThePlainFormsPressuresAndBytes) {
    std::vector<float> dummy(1);
    std::vector<BYTE> none(3);
    const bool fast = CloudRowFast(cloudrow{nullptr, nullptr, 0, 1.0f, 1, 0, 1, dummy.data(), 0, nullptr},
                                   dummy.data(), none.data(), 0);
    ASSERT_EQ(GetParam() != VectorUnit::Plain, fast) << "the row loop on a processor without the vector units";
    if (!fast) return;

    std::mt19937 random(27);
    const struct {
        int max, min, length, limit;
    } ranges[] = {{150, -10, 340, 339}, {80, 0, 8, 7},     {1, 0, 600, 599},  {500, -100, 600, 299},
                  {37, -3, 97, 96},     {180, -10, 20, 19}, {300, 0, 600, 599}, {4, -4, 3, 2},
                  {600, 0, 600, 599}, {200, 0, 256, 255},   {200, 0, 130, 128}};
    for (const auto& range : ranges) {
        const std::vector<float> thresholds = Thresholds(range.max, range.min, range.length);
        std::vector<COLORREF> colors(range.length);
        for (COLORREF& c : colors) c = random();  // the fourth byte too: the diagram keeps it
        std::vector<BYTE> planes(3 * kPaletteTableEntries * PaletteTables(range.limit + 1));
        PalettePlanes(colors.data(), range.limit + 1, planes.data());
        for (int count : {0, 1, 2, 15, 16, 17, 31, 33, 2000}) {
            std::vector<int> lower(count), rise(count);
            for (int c = 0; c < count; ++c) {
                // Pressures around and beyond the range; rows between sensors at fractions of whole
                // pressures, many of them on entry boundaries.
                lower[c] = (int)(random() % (3 * (range.max - range.min) + 1)) + range.min - (range.max - range.min);
                rise[c] = (int)(random() % 201) - 100;
                if (c % 5 == 0) rise[c] = 0;
            }
            for (int span : {1, 3, 7, 10, 24}) {
                for (int step = 0; step <= span; ++step) {
                    std::vector<float> plainValues(count + 16, -1.0f), fastValues(count + 16, -1.0f);
                    std::vector<BYTE> plainPixels(3 * count + 64, 0xA5), fastPixels(3 * count + 64, 0xA5);
                    std::vector<COLORREF> plainDiagram(count + 16, 7), fastDiagram(count + 16, 7);
                    cloudrow row{lower.data(), rise.data(), step,           (float)span,   range.max,
                                 range.min,    range.length, thresholds.data(), range.limit, colors.data()};
                    // Rows through the palette's byte planes, and every other row through the colours
                    // with those of the view beside the diagram.
                    const bool diagram = step % 2 == 1;
                    row.planes = step % 4 == 3 ? nullptr : planes.data();
                    row.diagram = diagram ? plainDiagram.data() : nullptr;
                    CloudRowPlain(row, plainValues.data(), plainPixels.data(), count);
                    row.diagram = diagram ? fastDiagram.data() : nullptr;
                    ASSERT_TRUE(CloudRowFast(row, fastValues.data(), fastPixels.data(), count));
                    ASSERT_EQ(plainDiagram, fastDiagram);
                    ASSERT_EQ(std::memcmp(plainValues.data(), fastValues.data(), plainValues.size() * sizeof(float)),
                              0)
                        << range.max << " " << range.min << " count " << count << " step " << step << "/" << span;
                    ASSERT_EQ(plainPixels, fastPixels)
                        << range.max << " " << range.min << " count " << count << " step " << step << "/" << span;
                }
            }
        }
    }
}

// Whole pressures are settled from (v - min) * length in 32 bits: a range and palette whose
// products pass that never get other bytes than the plain form's.
TEST_P(CloudRowsTest, ProductsPastThirtyTwoBitsKeepThePlainFormsBytes) {
    const int max = 1000000, min = 0, length = 3000, count = 64;
    const std::vector<float> thresholds = Thresholds(max, min, length);
    std::vector<COLORREF> colors(length);
    for (int e = 0; e < length; ++e) colors[e] = (COLORREF)(e * 2654435761u);
    std::vector<int> lower(count), rise(count, 0);
    for (int c = 0; c < count; ++c) lower[c] = 716000 + 4000 * c;  // products from 2^31 up
    std::vector<float> plainValues(count), fastValues(count);
    std::vector<BYTE> plainPixels(3 * count, 0xA5), fastPixels(3 * count, 0xA5);
    const cloudrow row{lower.data(), rise.data(), 0, 1.0f, max, min, length, thresholds.data(), length - 1, colors.data()};
    CloudRowPlain(row, plainValues.data(), plainPixels.data(), count);
    if (CloudRowFast(row, fastValues.data(), fastPixels.data(), count)) EXPECT_EQ(plainPixels, fastPixels);
    else EXPECT_EQ(std::vector<BYTE>(3 * count, 0xA5), fastPixels);
}

INSTANTIATE_ON_EACH_VECTOR_UNIT(CloudRowsTest);

}  // namespace
