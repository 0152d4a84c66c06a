/*
 * Starts each pane at the larger of its need and the share, then takes what overflows the bar from
 * the panes with room to spare.
 */
#include "acquisition/display/StatusPaneWidths.h"

#include <algorithm>
#include <numeric>

std::vector<int> FitStatusPaneWidths(const std::vector<int>& needs, int share, int barWidth, int gap)
{
    std::vector<int> widths(needs.size());
    int total = 0, slack = 0;
    for (size_t i = 0; i < needs.size(); ++i) {
        widths[i] = std::max(needs[i], share);
        total += widths[i] + gap;
        slack += widths[i] - needs[i];
    }
    // The cap at slack keeps every pane at its need or more, and a positive excess implies a
    // nonzero divisor below.
    const int excess = std::min(total - barWidth, slack);
    if (excess <= 0)
        return widths;
    // The shares' spare room goes in proportion to each pane's, rounded so that it adds up.
    int taken = 0, spareBefore = 0;
    for (size_t i = 0; i < needs.size(); ++i) {
        const int spare = widths[i] - needs[i];
        // Excess 5 over spares 3, 0 and 7 gives running totals 1, 1 and 5, so 1, 0 and 4 pixels
        // go.
        const int upTo = (int)((long long)excess * (spareBefore + spare) / slack);
        widths[i] -= upTo - taken;
        taken = upTo;
        spareBefore += spare;
    }
    return widths;
}
