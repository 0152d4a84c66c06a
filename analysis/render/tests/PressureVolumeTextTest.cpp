// The pressure/volume caption of older water-perfused study files, by the file's version.
#include <gtest/gtest.h>

#include "analysis/render/tests/CloudFixture.h"

namespace {

class PressureVolumeText : public CloudFixture {};

TEST_F(PressureVolumeText, ShownForTheVersionsThatStoreTheSeries)
{
    Study({10, 20}, {0, 10}, 50, 40);
    g_sampleCount = 50;
    g_otherSeries.assign(4, std::vector<int>(50));
    // Distinct values at sample 7 alone show both the sample read and the order of the series in
    // the caption.
    for (int k = 0; k < 4; ++k)
        g_otherSeries[k][7] = k + 1;
    struct Case {
        const char* version;
        bool shown;
    };
    for (const Case& c : {Case{"Version 2.0.1.0", true}, Case{"Version 1.0.1.1", true}, Case{"Version 2.0.2.0", false},
                          Case{"Version 1.0.1.0", false}}) {
        g_fileVersion = c.version;
        // Declared before the device context, so it outlives the context that writes to it, and
        // starts empty for each version.
        TextOutLog log;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetTextLog(&log);
        engine->DrawPressureVolumeText(&dc, 7);
        // Index 50 is the first one outside the 50 samples; it must add no record, so a shown
        // version still logs exactly one.
        engine->DrawPressureVolumeText(&dc, 50);  // past the recording
        ASSERT_EQ(log.size(), c.shown ? 1u : 0u) << c.version;
        if (c.shown) {
            EXPECT_EQ(log[0].text, "P1=1,P2=2,V1=3,V2=4");
        }
    }
    g_otherSeries.clear();
    g_sampleCount = 0;
}

} // namespace
