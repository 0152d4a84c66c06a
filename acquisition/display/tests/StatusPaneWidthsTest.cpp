#include <gtest/gtest.h>

#include <numeric>

#include "acquisition/display/StatusPaneWidths.h"

namespace {

int Total(const std::vector<int>& widths, int gap)
{
    return std::accumulate(widths.begin(), widths.end(), 0) + gap * (int)widths.size();
}

} // namespace

// Panes keep their shares while their texts fit; a longer text takes its room from the shares
// the others leave, never below what their own texts need; texts longer than the bar keep their
// needs, and the bar's edge cuts the last.
TEST(StatusPaneWidths, GiveEachTextItsRoomWithinTheBar)
{
    const struct {
        std::vector<int> needs;
        int share, bar;
        std::vector<int> widths;
    } cases[] = {
        {{100, 120, 80}, 200, 606, {200, 200, 200}},
        {{100, 120, 80}, 200, 600, {198, 199, 197}},
        {{300, 100, 80}, 200, 606, {300, 155, 145}},
        {{420, 300, 80}, 200, 606, {420, 300, 80}},
        {{50, 60, 70, 80, 90, 80}, 170, 1024, {169, 168, 169, 169, 169, 168}},
    };
    for (const auto& c : cases) {
        const std::vector<int> widths = FitStatusPaneWidths(c.needs, c.share, c.bar, 2);
        EXPECT_EQ(widths, c.widths) << c.bar;
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_GE(widths[i], c.needs[i]);
        if (Total(c.needs, 2) <= c.bar) {
            EXPECT_LE(Total(widths, 2), c.bar);
        }
    }
}
