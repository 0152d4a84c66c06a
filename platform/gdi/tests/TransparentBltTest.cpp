// The keyed copy: every source pixel but those of the transparent colour, clipped.
#include <gtest/gtest.h>

#include "platform/gdi/TransparentBlt.h"
#include "platform/gdi/tests/GdiTestSurface.h"

// Each source pixel lands one column to the right: (1, 0) shows at column 2, while (3, 1) would
// fall on column 4, outside the target. One of the 8 target pixels changes, so 7 keep their blue.
TEST(TransparentBlt, CopiesAllButTheKeyColourAndClips) {
    GdiTestSurface source(4, 2, RGB(255, 0, 255));
    source.dc.SetPixel(1, 0, RGB(10, 20, 30));
    source.dc.SetPixel(3, 1, RGB(40, 50, 60));
    GdiTestSurface target(4, 2, RGB(0, 0, 255));
    ASSERT_TRUE(TransparentBlt(&target.dc, 1, 0, 4, 2, &source.dc, 0, 0, 4, 2, RGB(255, 0, 255)));
    EXPECT_EQ("..#.", target.Row(0, 0, 4, RGB(10, 20, 30)));
    EXPECT_EQ(7, target.Count(RGB(0, 0, 255))) << "the key colour leaves the target as it was";
    EXPECT_EQ(0, target.Count(RGB(40, 50, 60))) << "past the right edge";
    // Source and target sizes differ here, which the call refuses.
    EXPECT_FALSE(TransparentBlt(&target.dc, 0, 0, 4, 2, &source.dc, 0, 0, 2, 2, RGB(255, 0, 255))) << "no stretching";
}
