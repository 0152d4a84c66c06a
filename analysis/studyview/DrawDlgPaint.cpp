// Paint, scroll and tool tips of the study view, and its colour legend.
#include <algorithm>
#include <cstring>

#include "analysis/render/StudyViewRender.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyview/DrawDlg.h"
#include "platform/gdi/CBrush.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/ControlBarTypes.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/StudyViewIds.h"

namespace {

constexpr DWORD kSmoothProgress = 0x01;

// Copies from the surface's top left corner to x, y in the control's own client area. A missing
// control or a surface without width is passed over, so callers need not check.
void CopyToControl(CWnd* parent, UINT id, viewsurface& surface, int x, int y, int width, int height) {
    CWnd* control = parent->GetDlgItem(id);
    if (!control || !surface.width)
        return;
    CClientDC dc(control);
    dc.BitBlt(x, y, width, height, &surface.dc, 0, 0, SRCCOPY);
}

} // namespace

void CDrawDlg::OnPaint() {
    // Must be constructed even though nothing draws through it: it validates the window's update
    // region, without which Windows would keep sending paint messages.
    CPaintDC paint(this);
    if (!m_threadsEnabled && m_viewsBuilt) {
        CopyToControl(this, IDC_LEGEND_PANE, g_legendSurface, m_legendRect.left, m_legendRect.top, m_legendRect.Width(),
                      m_plotRect.bottom);
        // Each pane layout has its own cloud surface and rectangle, so the two must be switched
        // together. The full one is the default, and the narrow one is used only with both side
        // panes shown.
        viewsurface* cloud = &g_cloudSurfaceFull;
        CRect rect = m_cloudRectFull;
        if (m_showLegendPane && m_showAnatomyPane) {
            cloud = &g_cloudSurfaceNarrow;
            rect = m_cloudRectNarrow;
        } else if (m_showLegendPane) {
            cloud = &g_cloudSurfaceLegend;
            rect = m_cloudRectLegend;
        }
        CopyToControl(this, IDC_CLOUD_PANE, *cloud, 0, 0, rect.right, rect.bottom);
        if (m_showAnatomyPane)
            CopyToControl(this, IDC_ANATOMY_PANE, g_anatomySurface, m_anatomyRect.left, m_anatomyRect.top,
                          m_anatomyRect.Width(), m_plotRect.bottom);
    }
    // The progress bar sits in status pane 5 at 50 %; it is made with the window, since a
    // control made or set while the window paints would paint it again from inside.
    if (m_progress.GetSafeHwnd()) {
        CRect pane;
        m_statusBar.GetItemRect(5, &pane);
        // FALSE moves the bar without asking for a repaint, in keeping with the rule above.
        m_progress.MoveWindow(&pane, FALSE);
    }
}

// The status bar must exist first, as it is the parent. Repeated calls keep the existing bar and
// merely set its range, step and position again.
void CDrawDlg::CreateProgressBar() {
    if (!m_statusBar.GetSafeHwnd())
        return;
    CRect pane;
    m_statusBar.GetItemRect(5, &pane);
    if (!m_progress.GetSafeHwnd())
        m_progress.Create(WS_CHILD | WS_VISIBLE | kSmoothProgress, pane, &m_statusBar, IDC_PROGRESS);
    m_progress.SetRange(0, 100);
    m_progress.SetStep(10);
    m_progress.SetPos(50);
}

void CDrawDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    CDialog::OnHScroll(code, position, bar);
}

BOOL CDrawDlg::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
    const UINT id = ToolTipToolId(header);
    // Without a tool id the notification is left unhandled, so other handlers can still answer it.
    if (id == 0)
        return FALSE;
    // strncpy writes no terminator when the text fills the space, so one byte is held back and set
    // explicitly; longer texts are cut.
    std::strncpy(request->szText, LoadToolTipText(id), sizeof request->szText - 1);
    request->szText[sizeof request->szText - 1] = '\0';
    *result = 0;
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

// The legend: the palette column from the upper pressure at the top to the lower one at the
// bottom, the two end values and the four arrows; the impedance pointer when the study has
// impedance channels.
void CDrawDlg::PaintLegend() {
    // A null pointer makes RedrawColorLegend leave the polygon out.
    RedrawColorLegend(m_colorMax, m_colorBase, g_hasImpedance ? m_pointer : nullptr);
}

// Draws everything into g_legendSurface and then copies it to the pane, so OnPaint can show the
// same picture again without redrawing it. A non-null pointer must lead to five points.
void CDrawDlg::RedrawColorLegend(int upper, int lower, const POINT* pointer) {
    viewsurface& s = g_legendSurface;
    if (!s.width)
        return;
    CDC& dc = s.dc;
    // Clearing the whole surface removes the pointer and the values of the previous drawing.
    dc.FillSolidRect(0, 0, s.width, s.height, RGB(255, 255, 255));
    dc.SelectObject(&g_listFont);
    const int L = m_legendLength;
    const int x = m_legendX + 5;
    for (int i = 0; i < L && g_cloudPalette && g_paletteLength > 0; ++i) {
        // The row index is turned round so that palette entry 0 lands at the bottom: with L 200
        // and 256 entries, row 0 takes entry 254 and row 199 entry 0.
        const int entry = std::min((L - 1 - i) * g_paletteLength / std::max(L, 1), g_paletteLength - 1);
        dc.FillSolidRect(x, m_legendTop + i, m_legendColumnWidth, 1, g_cloudPalette[entry]);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CString text;
    const int labels = 5;
    // Six values in five equal steps, both ends included. Limits 100 and -10 give 100, 78, 56, 34,
    // 12 and -10.
    for (int k = 0; k <= labels; ++k) {
        const int y = m_legendTop + k * L / labels;
        text.Format("%d", upper - k * (upper - lower) / labels);
        dc.TextOut(2, y - 7, text);
    }
    CBrush arrowBrush(RGB(80, 80, 80));
    // These are the regions StepColorRange tests, so what is drawn is also what can be clicked.
    for (CRgn* region : {&g_baseDownArrowRgn, &g_baseUpArrowRgn, &g_maxDownArrowRgn, &g_maxUpArrowRgn})
        dc.FillRgn(region, &arrowBrush);
    // Filled last so that the pointer lies over the column and the values.
    if (pointer) {
        CBrush pointerBrush(RGB(0, 0, 0));
        CRgn region;
        region.CreatePolygonRgn(pointer, 5, ALTERNATE);
        dc.FillRgn(&region, &pointerBrush);
    }
    CopyToControl(this, IDC_LEGEND_PANE, s, m_legendRect.left, m_legendRect.top, m_legendRect.Width(), m_plotRect.bottom);
}
