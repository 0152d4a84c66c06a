// Overlays of the live topography pane: the time band and the mark labels.
#include <algorithm>

#include "acquisition/device/RecordingState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/WavePoints.h"
#include "acquisition/shell/ShellGlobals.h"

namespace {

// The column of sample s in a pane of the given width showing span samples up to n.
int ColumnOf(int s, int n, int span, int width)
{
    return width - (int)((double)(n - s) * width / std::max(span, 1));
}

} // namespace

void CDrawDlg::DrawTimeAxis(CDC* dc, int n, int span, int width)
{
    if (g_displayBufferBusy)
        return;
    dc->FillSolidRect(0, m_spanBottom, width, m_viewRect.Height() - m_spanBottom, RGB(255, 255, 255));
    CFont* oldFont = dc->SelectObject(&g_listFont);
    dc->SetBkMode(TRANSPARENT);
    for (int s = n < span ? 0 : n - span; s < n; ++s) {
        if (s % 20)
            continue;
        const int x = ColumnOf(s, n, span, width);
        const bool labelled = s % 100 == 0;
        dc->MoveTo(x, m_spanBottom);
        dc->LineTo(x, m_spanBottom + (labelled ? 10 : 5));
        if (labelled)
            dc->TextOut(x - 30, m_spanBottom + 15, FormatClock(s / 20));
    }
    dc->SelectObject(oldFont);
}

void CDrawDlg::DrawTopographyMarks(CDC* dc, int n, int span, int)
{
    const int lo = n <= span ? 0 : n - span;
    const int hi = n <= span ? span : n;
    CFont* oldFont = dc->SelectObject(&g_listFont);
    DrawMarkLabels(
        dc, lo, hi, RGB(255, 255, 255), [&](int sample) { return ColumnOf(sample, n, span, m_paneWidth); },
        [](const eventslot& slot) {
            g_markText = slot.text;
            return WaveMarkLabel(slot, true);
        });
    dc->SelectObject(oldFont);
}
