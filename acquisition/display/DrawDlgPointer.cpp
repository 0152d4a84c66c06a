// Pointer handling of the acquisition window: the right-click hit tests of the mark labels
// and of the diagram strip with their menus, the landmark-line commands, the colour-range
// arrows, the value dialog of a mark just placed and the channels' region words.
#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/Balloon.h"
#include "acquisition/display/ColorBar.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "platform/gdi/CRgn.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace {

bool UpperStudy()
{
    return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压";
}

bool LowerStudy()
{
    return g_testType == "肛直肠测压" || g_testType == "结肠测压";
}

// TrackPopupMenu wants screen coordinates. The point is a copy, so the caller's stays in client
// coordinates.
void ShowPopup(CMenu* popup, CPoint point, CWnd* owner)
{
    if (!popup)
        return;
    owner->ClientToScreen(&point);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, owner);
}

} // namespace

// A running display is tested against m_readPos, a stopped one against m_frozenEndSample, because
// that is the sample its picture ends with. In the cloud view the mark and landmark menus cannot
// both open for one click, since the landmark area begins to the right of the pane.
void CDrawDlg::OnRButtonDown(UINT, CPoint point)
{
    if (m_displayStarted) {
        if (m_cloudView)
            HitTestLiveCloudMark(point);
        else
            HitTestLiveWaveMark(point);
        if (m_diagramShown)
            ShowLandmarkMenu(point);
    } else if (m_cloudView) {
        HitTestFrozenCloudMark(point);
    } else {
        HitTestFrozenWaveMark(point);
    }
}

void CDrawDlg::HitTestLiveCloudMark(CPoint point)
{
    HitTestMark(point, m_paneLeft, m_paneWidth, m_readPos, false);
}

void CDrawDlg::HitTestLiveWaveMark(CPoint point)
{
    int left = 0, width = 0;
    WaveMarkArea(&left, &width);
    HitTestMark(point, left, width, m_readPos, false);
}

void CDrawDlg::HitTestFrozenCloudMark(CPoint point)
{
    HitTestMark(point, m_paneLeft, m_paneWidth, m_frozenEndSample, true);
}

void CDrawDlg::HitTestFrozenWaveMark(CPoint point)
{
    int left = 0, width = 0;
    WaveMarkArea(&left, &width);
    HitTestMark(point, left, width, m_frozenEndSample, true);
}

// Works out the column of each used mark in view and tests the click against its label box, which
// reaches labelWidth to the right of the mark's line and is one label row high. The first slot
// that fits wins, and its sample is stored for OnDeleteMark.
void CDrawDlg::HitTestMark(CPoint point, int left, int width, int end, bool frozen)
{
    if (point.x < left || point.x > left + width || width <= 0)
        return;
    const int span = std::max((int)m_visibleSpan, 1);
    const double W = width;
    // A frozen recording longer than a span is shown from column m_scrollPos; everything else
    // is right-aligned with the newest sample at the right edge.
    const bool scrolled = frozen && end > span;
    // With a width of 800, a span of 400 and m_scrollPos 1000, a scrolled view starts at sample
    // 500 and ends at 900.
    const int first = scrolled ? (int)((double)m_scrollPos / W * span) : end <= span ? 0 : end - span;
    const int last = scrolled ? first + span : end;
    auto xOf = [&](int s) {
        // In that scrolled view sample 600 lies at 1200 - 1000 = 200 pixels from the left. In the
        // right-aligned form with end 1000, sample 900 lies at 1800 + 800 - 2000 = 600, the same
        // column that ColumnOf gives when the label is drawn.
        return scrolled ? (int)((double)s / span * W - m_scrollPos + left)
                        : (int)((double)s / span * W + W - (double)end / span * W + left);
    };
    const int y = point.y - m_viewRect.top;
    bool hit = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        const int count = std::min(g_eventCount, (int)g_eventSlots.size());
        for (int i = 0; i < count && !hit; ++i) {
            const eventslot& slot = g_eventSlots[i];
            if (!slot.used || slot.sample < first || slot.sample > last)
                continue;
            const int xs = xOf(slot.sample);
            if (xs <= point.x && point.x <= xs + slot.labelWidth && slot.labelRow * slot.labelHeight <= y &&
                y <= (slot.labelRow + 1) * slot.labelHeight) {
                m_hitMarkRow = slot.labelRow;
                m_hitMarkSample = slot.sample;
                hit = true;
            }
        }
    }
    // The menu opens after the lock is released. TrackPopupMenu does not return until the menu
    // closes, and other users of the lock would have to wait that long.
    if (hit)
        ShowPopup(m_deleteMenu.GetSubMenu(0), point, this);
}

void CDrawDlg::ShowLandmarkMenu(CPoint point)
{
    const int top = m_viewRect.top;
    // The menu belongs to the strip right of the pane, between the top and bottom of the span; a
    // click elsewhere is ignored.
    if (point.x <= m_paneLeft + m_paneWidth || point.y < top + m_spanTop || point.y > top + m_spanBottom)
        return;
    CMenu* popup = m_landmarkMenu.GetSubMenu(0);
    if (!popup)
        return;  // a biofeedback study has no landmark lines
    // Pairs a menu command with its entry in m_landmarkLineShown. Both study groups share that
    // array, so entry 1 is the UES in one menu and the rectum in the other.
    struct Item {
        UINT id;
        int line;
    };
    // These numbers repeat the ones in the toggle handlers below and must change together with
    // them, or a tick would show the state of another line.
    static const Item upper[] = {{ID_LINE_UES, 1},       {ID_LINE_LES, 0},       {ID_LINE_UES_LOWER, 2},
                                 {ID_LINE_UES_UPPER, 4}, {ID_LINE_LES_UPPER, 3}, {ID_LINE_LES_LOWER, 5},
                                 {ID_LINE_TZ, 8},        {ID_LINE_PIP, 6},       {ID_LINE_GAS, 7},
                                 {ID_LINE_ALL, 9}};
    static const Item lower[] = {{ID_LINE_RECTUM, 1}, {ID_LINE_PEAK, 0},    {ID_LINE_PROXIMAL, 3},
                                 {ID_LINE_DISTAL, 5}, {ID_LINE_OUTSIDE, 7}, {ID_LINE_ANO_ALL, 9}};
    // The ticks are set from the array each time before the menu opens, so the handlers need not
    // touch the menu. The parameter is generic because the two tables differ in length.
    auto check = [&](const auto& items) {
        for (const Item& item : items)
            popup->CheckMenuItem(item.id, MF_BYCOMMAND | (m_landmarkLineShown[item.line] ? MF_CHECKED : MF_UNCHECKED));
    };
    if (UpperStudy())
        check(upper);
    else if (LowerStudy())
        check(lower);
    ShowPopup(popup, point, this);
}

// Entry 9 holds the state for all lines. It is switched first and then copied over entries 0 to 8,
// so lines set one by one beforehand end up alike.
void CDrawDlg::OnToggleAllLines()
{
    ToggleLine(9);
    std::fill(m_landmarkLineShown, m_landmarkLineShown + 9, m_landmarkLineShown[9]);
}

void CDrawDlg::OnToggleUesLine() { ToggleLine(1); }
void CDrawDlg::OnToggleUesUpperLine() { ToggleLine(4); }
void CDrawDlg::OnToggleUesLowerLine() { ToggleLine(2); }
void CDrawDlg::OnToggleTzLine() { ToggleLine(8); }
void CDrawDlg::OnTogglePipLine() { ToggleLine(6); }

// Hiding the LES takes its edges, the PIP and the gastric line with it.
void CDrawDlg::OnToggleLesLine()
{
    if (m_landmarkLineShown[0]) {
        for (int line : {0, 7, 6, 3, 5})
            m_landmarkLineShown[line] = 0;
    } else {
        // Showing brings back the LES line alone; the lines hidden with it have to be switched on
        // again one by one.
        m_landmarkLineShown[0] = 1;
    }
}

void CDrawDlg::OnToggleLesUpperLine() { ToggleLine(3); }
void CDrawDlg::OnToggleLesLowerLine() { ToggleLine(5); }
void CDrawDlg::OnToggleGasLine() { ToggleLine(7); }

// Copies the common state to just the five lines that the anorectal menu offers and leaves the
// other entries as they were.
void CDrawDlg::OnToggleAllAnorectalLines()
{
    ToggleLine(9);
    for (int line : {0, 1, 3, 5, 7})
        m_landmarkLineShown[line] = m_landmarkLineShown[9];
}

void CDrawDlg::OnToggleRectumLine() { ToggleLine(1); }
void CDrawDlg::OnToggleProximalLine() { ToggleLine(3); }
void CDrawDlg::OnTogglePeakLine() { ToggleLine(0); }
void CDrawDlg::OnToggleDistalLine() { ToggleLine(5); }
void CDrawDlg::OnToggleOutsideLine() { ToggleLine(7); }

// Tells the caller by its result whether an arrow was hit. The arrows are stored relative to the
// top of the view, so the click is shifted before the test.
bool CDrawDlg::StepColorRange(CPoint point)
{
    const CPoint p(point.x, point.y - m_viewRect.top);
    for (int k = 0; k < 4; ++k) {
        CRgn region;
        region.CreatePolygonRgn(m_rangeArrows[k], 3, ALTERNATE);
        if (!region.PtInRegion(p))
            continue;
        switch (k) {
        // Each step is 5 and stops at a limit: -97 goes to -100, not -102. The minimum stays
        // within -100 to 20 and the maximum within 30 to 500 when stepped here, so these limits
        // keep them at least 10 apart.
        case 0: m_colorRangeMin = m_colorRangeMin <= -95 ? -100 : m_colorRangeMin - 5; break;
        case 1: m_colorRangeMin = m_colorRangeMin >= 15 ? 20 : m_colorRangeMin + 5; break;
        case 2: m_colorRangeMax = m_colorRangeMax <= 35 ? 30 : m_colorRangeMax - 5; break;
        default: m_colorRangeMax = m_colorRangeMax >= 495 ? 500 : m_colorRangeMax + 5; break;
        }
        return true;
    }
    return false;
}

void CDrawDlg::SwitchSensorAt(CPoint p)
{
    if (!m_pAnatomyDiagram || !m_viewsBuilt || g_catheterModel == "LQ5107-3D" || g_catheterModel == "LQ5109-3D")
        return;
    // The smallest of the three sizes is the limit, so both i and its mirror count - 1 - i are
    // valid in the two flag arrays.
    const int count = std::min({m_channelCount, (int)g_sensorShown.size(), (int)g_channelShownFlags.size()});
    const int i = m_pAnatomyDiagram->SensorAt(p.x, p.y);
    if (i < 0 || i >= count)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    const bool shown = !g_sensorShown[i];
    g_sensorShown[i] = shown;
    // The in-use table runs the other way in an anorectal study: with 36 channels, sensor 0 is
    // entry 35 there and entry 0 in other studies. The channel flags below are mirrored in both
    // cases.
    const int inUse = g_testType == "肛直肠测压" ? count - 1 - i : i;
    if (inUse < (int)std::size(m_calibration.m_channelInUse))
        m_calibration.m_channelInUse[inUse] = shown;
    g_channelShownFlags[count - 1 - i] = shown;
    // The cloud image is rebuilt under the same lock that covered the flag changes, so no other
    // holder of it finds new flags with the old image.
    if (m_pScrollCloud)
        m_pScrollCloud->Rebuild(m_readPos);
    m_pAnatomyDiagram->Invalidate();
}

void CDrawDlg::StartImpedanceMarkerDrag(CPoint point)
{
    if (!m_cloudView || point.x >= m_plotLeft || !g_hasImpedance)
        return;
    CRgn region;
    region.CreatePolygonRgn(m_impedanceMarker, 5, ALTERNATE);
    const int y = point.y - m_viewRect.top;
    if (!region.PtInRegion(point.x, y))
        return;
    m_dragActive = 1;
    m_impedanceMarkerDragging = 1;
    // The drag works with differences, so the height of the press is the base for the first
    // movement.
    m_markerDragLastY = y;
}

void CDrawDlg::MoveImpedanceMarker(CPoint point)
{
    if (!m_cloudView || !m_impedanceMarkerDragging || !m_dragActive)
        return;
    const int y = point.y - m_viewRect.top;
    const int movement = y - m_markerDragLastY;
    // The first point stands for the whole marker at the legend's limits. A refused move leaves
    // m_markerDragLastY alone too, so the marker keeps its distance to the pointer: after a press
    // at 100 and a refused 200, returning to 110 moves it by 10.
    const int first = m_impedanceMarker[0].y + movement;
    if (first < m_legendTop || first > m_legendBottom)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        for (POINT& p : m_impedanceMarker)
            p.y += movement;
    }
    m_markerDragLastY = y;
    // While the display runs, the labels of the colour bar and the pixels of the cloud image are
    // renewed with each accepted move.
    if (m_displayStarted && g_hasImpedance) {
        RedrawColorBarWithImpedance(nullptr, m_colorRangeMax, m_colorRangeMin, m_impedanceMarker);
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        if (m_pScrollCloud)
            m_pScrollCloud->FillPixels(m_readPos);
    }
}

// Draws into the memory picture of the legend and copies that to the side pane, so callers can
// pass null for the DC. The lock is recursive, so a thread that already holds it may call this.
void CDrawDlg::RedrawColorBarWithImpedance(CDC*, int maximum, int minimum, POINT* marker)
{
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    if (!m_pColorBar)
        return;
    m_pColorBar->DrawWithImpedanceLabels(&g_legend.dc, maximum, minimum, marker);
    BlitToControl(IDC_SIDE_PANE, g_legend, m_paneRects[0].left, m_paneRects[0].top, m_paneRects[0].Width(),
                  m_paneRects[0].Height());
}

void CDrawDlg::RunValueDialog()
{
    // Cleared before the dialog opens, because DoModal runs a message loop in which other handlers
    // of the window can be called.
    m_markJustPlaced = 0;
    const CString& name = g_pendingMarkName;
    const bool anorectal = g_testType == "肛直肠测压";
    const bool measured = anorectal && (name == "Sensation1" || name == "Sensation2" || name == "Sensation3" ||
                                        name == "Sensation4" || name == "RAIR" || name == "Catheter");
    const bool freeText = name == "Define Mark" ? (UpperStudy() || LowerStudy())
                                                : name == "UES Manometry" && g_testType == "食管测压";
    if (!measured && !freeText)
        return;
    Balloon dialog(this);
    const INT_PTR answer = dialog.DoModal();
    // For a free-text mark the work ends with the dialog; only the measured ones store a result
    // code.
    if (!measured)
        return;
    // OK and Cancel both take the kind the dialog reports. Any other answer, such as the -1 of a
    // dialog that could not be created, stores 0.
    const int code = answer == IDOK || answer == IDCANCEL ? dialog.GetResultKind() : 0;
    if (g_eventCount > 0 && g_eventCount <= (int)g_eventSlots.size()) {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        // InsertEvent appends, so the mark just placed is in the last counted slot.
        g_eventSlots[g_eventCount - 1].resultCode = code;
    }
}

// From the deepest channel up, each landmark edge passed starts the next region word.
void CDrawDlg::UpdateRegionWords()
{
    // Four edges separate five words. In the anorectal table the first three words are equal, so
    // there the visible changes come at the last two edges.
    static const char* const upper[5] = {"咽部", "UES", "食管体部", "LES", "胃内"};
    static const char* const lower[5] = {"直肠", "直肠", "直肠", "括约肌", "体外"};
    const char* const* words = g_testType == "食管测压" ? upper : g_testType == "肛直肠测压" ? lower : nullptr;
    if (!words)
        return;
    const int count = std::clamp(m_channelCount, 0, std::min(kSensorTableSize, kSensorLabels));
    const float edges[4] = {g_uesUpperEdge, g_uesLowerEdge, g_lesUpperEdge, g_lesLowerEdge};
    // A range whose end lies before its start assigns nothing, which the loop below relies on when
    // regions are empty.
    auto assign = [&](int from, int to, int word) {
        for (int c = from; c <= to; ++c)
            g_pressureSensorPositions[c] = words[word];
    };
    // state is the next edge to pass, and start the first channel that has no word yet.
    int state = 0, start = 0;
    for (int k = 0; k < count; ++k) {
        // The depth loses its decimals before the comparison, so an edge at 20.5 is not passed by
        // a channel at 20.9.
        const float p = (float)(int)g_displayDepths[count - 1 - k];
        // The channel that passes an edge still gets the word before it. Depths 10, 20, 30, 40,
        // 50, 60, 70 with edges 15, 25, 45, 55 give channels 0-1, 2, 3-4, 5 and 6 the five words
        // in turn. One channel may pass several edges, and the regions between them then stay
        // empty.
        for (; state < 4 && edges[state] <= p; ++state) {
            assign(start, k, state);
            start = k + 1;
            if (state == 3) {
                assign(k + 1, count - 1, 4);
                return;
            }
        }
    }
}
