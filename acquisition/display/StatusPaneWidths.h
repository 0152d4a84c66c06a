#pragma once
// The widths of the acquisition window's status-bar panes, so that each pane's text stands whole.
#include <vector>

// Each pane keeps its even share of the bar, or takes the width its text needs when that is
// more; the room comes from what the other panes' texts leave of their shares. needs holds
// each pane's text width with its border; panes lie side by side with gap pixels between them.
// Texts that need more than the whole bar are given their needs, the last cut by the bar's edge.
std::vector<int> FitStatusPaneWidths(const std::vector<int>& needs, int share, int barWidth, int gap);
