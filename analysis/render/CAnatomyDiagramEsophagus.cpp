// Oesophageal view of the topography window: the tube with its two sphincters, the catheter,
// edge handles with their depths, label and marker boxes, edge lines, mid line and depth axis.
#include <algorithm>
#include <map>

#include "analysis/render/AnatomyShapes.h"
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/diagramstate.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"

using namespace anatomy;

// Applies pending landmark drags to the shapes, reads the depths of the moved landmarks and paints
// the oesophageal view from the result. DrawEsophagusMeasured leads: MoveSphincters, MoveHandles
// and MoveMarkers must run in that order, because the first writes its bound corrections back into
// the drag offsets that the other two read. Texts and their boxes are collected while the organ is
// painted; WriteLabels then finds them room and writes them on top. PublishLandmarks comes last,
// since it clears the offsets and hands out the final shapes.
void CAnatomyDiagram::BuildRowDepths()
{
    m_rowDepths.clear();
    const int n = m_channelCount;
    // An empty table tells Depth to use the straight line, so it stays empty without even spacing,
    // with fewer than two channels or with too few sensor depths.
    if (!g_hrmDisplay.evenSpacing || n < 2 || (int)m_sensorDepths.size() < n)
        return;
    const float ppc = (float)(m_pressureBottom - m_pressureTop) / (float)n;
    if (ppc <= 0)
        return;
    // A pair of neighbouring sensors fills its rows plus one, so that its entries run up to the
    // next sensor's depth. With 400 rows and 4 channels ppc is 100; sensors at 50 and 45 cm give a
    // step of 0.05 and 101 entries from 50 down to 45. The table starts at channel 0.
    for (int i = 0; i + 1 < n; ++i) {
        const float step = (m_sensorDepths[i] - m_sensorDepths[i + 1]) / ppc;
        for (int j = 0; j < ppc + 1; ++j)
            m_rowDepths.push_back(m_sensorDepths[i] - (float)j * step);
    }
}

// The table starts at channel 0, whose end is at the foot of the view, while row numbers grow
// downwards, so the index is reversed: row m_impedanceTop reads the last entry and the row below
// it the one before. The table must have been rebuilt by BuildRowDepths after a change of the view
// height, the sensor depths or the spacing mode.
float CAnatomyDiagram::Depth(int y) const
{
    if (!m_rowDepths.empty()) {
        // Rows beyond either end of the table read its end.
        const int last = (int)m_rowDepths.size() - 1;
        return m_rowDepths[std::clamp(last - (y - m_impedanceTop), 0, last)];
    }
    return LinearDepth(y);
}

float CAnatomyDiagram::LinearDepth(int y) const { return DepthOfRow(y, m_pressureTop, m_pressureBottom); }

bool CAnatomyDiagram::OnDepthAxis(float depth) const
{
    // The channel count is clamped so that the last index stays within kDisplayAxisEntries, even
    // with no channels. The axis may run either way, hence min and max below; both ends count as
    // on it.
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    const float a = g_displayDepths[0], b = g_displayDepths[n - 1];
    return depth >= std::min(a, b) && depth <= std::max(a, b);
}

// The points of an upper bulge run from top to bottom: 0 and 1 make the upper edge, 2 and 3 the
// lower. MoveSphincters relies on this when it shifts them in pairs. With edges at 100 and 160 and
// m_handleHalf 5, the handles span 95 to 105 and 155 to 165, and the box is centred on row 130.
void CAnatomyDiagram::PlaceUpperSphincter(int upper, int lower)
{
    for (CPoint* s : {m_pUpperLeftBulge, m_pUpperRightBulge}) {
        s[0].y = upper - m_bulgeSlope;
        s[1].y = upper;
        s[2].y = lower;
        s[3].y = lower + m_bulgeTail;
    }
    const int h = m_handleHalf, y = (upper + lower) / 2;
    SetY(m_pUesUpperHandle, upper - h, upper + h);
    SetY(m_pUesLowerHandle, lower - h, lower + h);
    SetY(m_pUesBox, y - m_boxHeight / 2, y + m_boxHeight / 2);
}

// The points of a lower bulge run the other way, from bottom to top: 0 and 1 belong to the lower
// edge, 2 and 3 to the upper. The box is turned as well, with point 0 at its foot, which is why
// its centre is read as m_pLesBox[0].y - m_boxHeight / 2 while the UES box adds the half.
void CAnatomyDiagram::PlaceLowerSphincter(int upper, int lower)
{
    for (CPoint* s : {m_pLowerLeftBulge, m_pLowerRightBulge}) {
        s[0].y = lower + m_bulgeTail;
        s[1].y = lower;
        s[2].y = upper;
        s[3].y = upper - m_bulgeSlope;
    }
    const int h = m_handleHalf, y = (upper + lower) / 2;
    SetY(m_pLesUpperHandle, upper - h, upper + h);
    SetY(m_pLesLowerHandle, lower - h, lower + h);
    SetY(m_pLesBox, y + m_boxHeight / 2, y - m_boxHeight / 2);
}

// One non-zero offset is enough to set m_depthsFollowShapes, and nothing here sets it back, so
// later draws go on reading depths from the shapes. The test has to see the offsets before
// PublishLandmarks clears them.
void CAnatomyDiagram::PutBulgesOnWalls(const diagramstate* st)
{
    const int xL = LeftWallX(), xR = RightWallX(), b = m_wallWidth - m_bulgeInset;
    SetX(m_pUpperLeftBulge, xL, xL + b);
    SetX(m_pLowerLeftBulge, xL, xL + b);
    SetX(m_pUpperRightBulge, xR, xR - b);
    SetX(m_pLowerRightBulge, xR, xR - b);
    for (const int* o : {st->lesUpperOffset, st->uesLowerOffset, st->lesOffset, st->uesOffset, st->tzOffset,
                         st->gasOffset, st->pipOffset, st->lesLowerOffset, st->uesUpperOffset})
        if (Get(o))
            m_depthsFollowShapes = true;
}

// Applies the offsets in full first and then pulls back what went too far: view limits, then the
// least height of each sphincter, then the gap between the two. A later test sees the rows that
// earlier ones corrected. The part whose drag flag is on gives way, so a landmark the user does
// not hold is not pushed. lowerOnly leaves out the corrections of the upper sphincter, not its
// offsets.
void CAnatomyDiagram::MoveSphincters(diagramstate* st, bool lowerOnly)
{
    PutBulgesOnWalls(st);
    const int oU = Get(st->uesOffset), oUU = Get(st->uesUpperOffset), oUL = Get(st->uesLowerOffset);
    const int oL = Get(st->lesOffset), oLL = Get(st->lesLowerOffset), oLU = Get(st->lesUpperOffset);
    for (CPoint* s : {m_pUpperLeftBulge, m_pUpperRightBulge}) {
        Shift(s, 0, 1, oU + oUU);
        Shift(s, 2, 3, oU + oUL);
    }
    for (CPoint* s : {m_pLowerLeftBulge, m_pLowerRightBulge}) {
        Shift(s, 0, 1, oL + oLL);
        Shift(s, 2, 3, oL + oLU);
    }
    const int T = m_pressureTop, B = m_pressureBottom, h2 = 2 * m_handleHalf;
    // The correction goes into the offset too, because MoveHandles and MoveMarkers shift the
    // handles and the box by it afterwards; without this they would part from the bulges.
    auto moveUes = [&](int dy) {
        for (CPoint* s : {m_pUpperLeftBulge, m_pUpperRightBulge})
            Shift(s, 0, 3, dy);
        if (st->uesOffset)
            *st->uesOffset += dy;
    };
    auto moveLes = [&](int dy) {
        for (CPoint* s : {m_pLowerLeftBulge, m_pLowerRightBulge})
            Shift(s, 0, 3, dy);
        if (st->lesOffset)
            *st->lesOffset += dy;
    };
    // Moves one edge of a sphincter (points p, p+1 of both bulges) to y and corrects its offset.
    auto setEdge = [](CPoint* l, CPoint* r, int inner, int outer, int y, int outerY, int* offset) {
        // The offset is corrected before the row is overwritten, as the difference comes from the
        // old row. An upper edge dragged by -30 to row 40 with the limit at 50 gets +10, so the
        // offset becomes -20 and the handle follows to the same row.
        if (offset)
            *offset += y - r[inner].y;
        l[inner].y = r[inner].y = y;
        l[outer].y = r[outer].y = outerY;
    };
    CPoint *UL = m_pUpperLeftBulge, *UR = m_pUpperRightBulge, *LL = m_pLowerLeftBulge, *LR = m_pLowerRightBulge;
    if (!lowerOnly && UR[1].y <= T) {
        if (On(st->uesUpperDrag))
            setEdge(UL, UR, 1, 0, T, T - m_bulgeSlope, st->uesUpperOffset);
        else if (On(st->uesDrag))
            moveUes(T - UR[1].y);
    }
    if (LR[1].y >= B) {
        if (On(st->lesLowerDrag))
            setEdge(LL, LR, 1, 0, B, B + m_bulgeTail, st->lesLowerOffset);
        else if (On(st->lesDrag))
            moveLes(B - LR[1].y);
    }
    // The edges of a sphincter keep at least h2 rows, the height of a handle, between them. With
    // h2 10, the lower edge at 400 and the upper edge dragged to 395, the upper edge goes back to
    // 390.
    if (LR[1].y - LR[2].y <= h2) {
        if (On(st->lesLowerDrag))
            setEdge(LL, LR, 1, 0, LR[2].y + h2, LR[2].y + h2 + m_bulgeTail, st->lesLowerOffset);
        else if (On(st->lesUpperDrag))
            setEdge(LL, LR, 2, 3, LR[1].y - h2, LR[1].y - h2 - m_bulgeTail, st->lesUpperOffset);
    }
    if (!lowerOnly && UR[2].y - UR[1].y <= h2) {
        if (On(st->uesUpperDrag))
            setEdge(UL, UR, 1, 0, UR[2].y - h2, UR[2].y - h2 - m_bulgeSlope, st->uesUpperOffset);
        else if (On(st->uesLowerDrag))
            setEdge(UL, UR, 2, 3, UR[1].y + h2, UR[1].y + h2 + m_bulgeSlope, st->uesLowerOffset);
    }
    // The facing edges of the two sphincters keep h2 rows apart so that their handles do not
    // overlap. With h2 10, the LES edge at 300 and the UES edge dragged to 295, the UES edge
    // returns to 290.
    if (LR[2].y - m_handleHalf <= UR[2].y + m_handleHalf) {
        if (!lowerOnly && On(st->uesLowerDrag))
            setEdge(UL, UR, 2, 3, LR[2].y - h2, LR[2].y - h2 + m_bulgeSlope, st->uesLowerOffset);
        else if (On(st->lesUpperDrag))
            setEdge(LL, LR, 2, 3, UR[2].y + h2, UR[2].y + h2 - m_bulgeTail, st->lesUpperOffset);
        else if (On(st->lesDrag))
            moveLes(UR[2].y + h2 - LR[2].y);
        else if (!lowerOnly && On(st->uesDrag))
            moveUes(LR[2].y - h2 - UR[2].y);
    }
}

// Shifts a handle by its sphincter's offset plus that of its own edge, the same sums the bulges
// took, so that handle and edge arrive together. The offsets must already hold the corrections of
// MoveSphincters.
void CAnatomyDiagram::MoveHandles(diagramstate* st)
{
    const int x0 = RightWallX() + m_handleSpacing, h2 = 2 * m_handleHalf;
    for (CPoint* s : {m_pUesLowerHandle, m_pLesUpperHandle, m_pUesUpperHandle, m_pLesLowerHandle})
        SetX(s, x0, x0 + h2);
    Shift(m_pUesLowerHandle, 0, 3, Get(st->uesOffset) + Get(st->uesLowerOffset));
    Shift(m_pLesUpperHandle, 0, 3, Get(st->lesOffset) + Get(st->lesUpperOffset));
    Shift(m_pUesUpperHandle, 0, 3, Get(st->uesOffset) + Get(st->uesUpperOffset));
    Shift(m_pLesLowerHandle, 0, 3, Get(st->lesOffset) + Get(st->lesLowerOffset));
    OrderHandlesAndReadEdges();
}

void CAnatomyDiagram::OrderHandlesAndReadEdges()
{
    const int h2 = 2 * m_handleHalf;
    // The upper LES handle is settled first because the lower one is then measured against it; in
    // the other order a push on the upper handle could leave the two overlapping.
    if (m_pLesUpperHandle[0].y <= m_pUesLowerHandle[3].y)
        SetY(m_pLesUpperHandle, m_pUesLowerHandle[3].y, m_pUesLowerHandle[3].y + h2);
    if (m_pLesLowerHandle[0].y <= m_pLesUpperHandle[3].y)
        SetY(m_pLesLowerHandle, m_pLesUpperHandle[3].y, m_pLesUpperHandle[3].y + h2);
    // Depth reads the row table, so it is rebuilt before the edges are read.
    BuildRowDepths();
    // Rows and targets follow the order of the kRead values from kReadUesLower on, since the loop
    // uses e for all three; keep them in step. The rows come from the bulges, not from the handles
    // that were pushed apart above.
    const int rows[4] = {m_pUpperRightBulge[2].y, m_pUpperRightBulge[1].y, m_pLowerRightBulge[2].y,
                         m_pLowerRightBulge[1].y};
    float* depths[4] = {&g_uesLowerEdge, &g_uesUpperEdge, &g_lesUpperEdge, &g_lesLowerEdge};
    for (int e = 0; e < 4; ++e)
        ReadLandmarkDepth(kReadUesLower + e, rows[e], Depth(rows[e]), *depths[e]);
}

// A marker at or above the foot of the lower UES handle is put right below it; otherwise one that
// reaches the upper LES handle is put right above that. Both handles must be settled first, so
// this runs after MoveHandles.
void CAnatomyDiagram::KeepTzBetweenSphincters()
{
    if (m_pTzMarker[0].y <= m_pUesLowerHandle[3].y)
        SetY(m_pTzMarker, m_pUesLowerHandle[3].y, m_pUesLowerHandle[3].y + m_markerHeight);
    else if (m_pTzMarker[3].y >= m_pLesUpperHandle[0].y)
        SetY(m_pTzMarker, m_pLesUpperHandle[0].y - m_markerHeight, m_pLesUpperHandle[0].y);
}

// Limits the marker's centre, not its outline, so half of the marker may stand outside the
// topography. With the top at 50 and a marker 30 high, its upper side can go up to row 35.
void CAnatomyDiagram::KeepGasOnTopography()
{
    const int hm = m_markerHeight / 2, T = m_pressureTop, B = m_pressureBottom;
    if (m_pGasMarker[0].y + hm <= T)
        SetY(m_pGasMarker, T - hm, T - hm + m_markerHeight);
    else if (m_pGasMarker[0].y + hm >= B)
        SetY(m_pGasMarker, B - hm, B - hm + m_markerHeight);
}

// The order follows the dependencies: the TZ marker settles before the PIP, which it limits, and
// the LES box before the GAS marker. The two boxes take the offset of a whole sphincter, so
// dragging a single edge leaves them where they are.
void CAnatomyDiagram::MoveMarkers(diagramstate* st)
{
    const int x0 = RightWallX() + m_handleSpacing + 2 * m_handleHalf + 5, hm = m_markerHeight / 2;
    const int T = m_pressureTop, B = m_pressureBottom;
    SetX(m_pUesBox, x0, x0 + m_boxWidth);
    Shift(m_pUesBox, 0, 3, Get(st->uesOffset));
    SetX(m_pLesBox, x0, x0 + m_boxWidth);
    Shift(m_pLesBox, 0, 3, Get(st->lesOffset));
    const int xb = m_pLesBox[0].x;
    SetX(m_pTzMarker, xb, xb + m_markerWidth);
    Shift(m_pTzMarker, 0, 3, Get(st->tzOffset));
    KeepTzBetweenSphincters();
    // The offset is limited before the shift, so that point 0 of the PIP marker stops on point 2
    // of the TZ marker. With these at rows 300 and 280 and an offset of -50, the offset becomes
    // -20.
    if (st->pipOffset && m_pPipMarker[0].y + *st->pipOffset < m_pTzMarker[2].y)
        *st->pipOffset = m_pTzMarker[2].y - m_pPipMarker[0].y;
    SetX(m_pPipMarker, xb + 55, xb + m_markerWidth + 55);
    Shift(m_pPipMarker, 0, 3, Get(st->pipOffset));
    if (st->gasOffset && m_pGasMarker[0].y + *st->gasOffset < m_pLesBox[0].y)
        *st->gasOffset = m_pLesBox[0].y - m_pGasMarker[0].y;
    SetX(m_pGasMarker, xb, xb + m_markerWidth);
    Shift(m_pGasMarker, 0, 3, Get(st->gasOffset));
    KeepGasOnTopography();
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    const float span = g_displayDepths[n - 1] - g_displayDepths[0];
    // Rows per centimetre of the depth axis: 700 rows over 35 cm give 20. An axis without extent
    // gives 0 instead of a division by zero.
    const float k = span != 0 ? (float)(B - T) / span : 0.0f;
    // The PIP keeps a centimetre of rows free above and below, so that its band stays on the
    // topography. With T 50, k 20 and a marker 30 high, the marker's top goes to 55 and its centre
    // to 70, which puts the band's upper row on 50.
    if (m_pPipMarker[0].y + hm - k <= T) {
        const int y0 = (int)(T - (hm - k));
        SetY(m_pPipMarker, y0, y0 + m_markerHeight);
    } else if (m_pPipMarker[3].y - hm + k >= B) {
        const int y3 = (int)(B + hm - k);
        SetY(m_pPipMarker, y3 - m_markerHeight, y3);
    }
    const int yP = m_pPipMarker[0].y + hm;
    // The band rows are counted upwards from m_pressureBottom. With B 750, the centre on row 500
    // and k 20, green is 270, the PIP row 250 and blue 230. The other two are derived from green,
    // so without a target for green none is written.
    if (st->pipRowGreen) {
        *st->pipRowGreen = (int)(B - (yP - k));
        if (st->pipRowBlue)
            *st->pipRowBlue = (int)(*st->pipRowGreen - 2 * k);
        if (st->pipRow)
            *st->pipRow = (int)(*st->pipRowGreen - k);
    }
}

// Clearing the offsets marks the drags as applied; left standing, they would shift the shapes
// again on the next draw. It therefore has to follow the last reader of the offsets. The view's
// top and bottom are stored along with the lines, because a row stands for a depth only together
// with them.
void CAnatomyDiagram::PublishLandmarks(diagramstate* st)
{
    ClearDragOffsets(st);
    // The study model keeps copies, so the lines outlive the owner's storage.
    POINT lines[kLandmarkLineCount][4];
    for (int k = 0; k < kLandmarkLineCount; ++k)
        std::copy(Shape(k), Shape(k) + 4, lines[k]);
    StoreLandmarkLines(lines);
    g_landmarkViewBottom = m_pressureBottom;
    g_landmarkViewTop = m_pressureTop;
    g_landmarkLinesValid = true;
}

void CAnatomyDiagram::DrawDragLines(CDC* cloudDc, const diagramstate* st)
{
    struct DragLine {
        const BYTE* shown;
        bool held;
        int y;
    };
    const int hm = m_markerHeight / 2;
    const int yT = m_pTzMarker[0].y + m_boxHeight / 2, yG = m_pGasMarker[0].y + m_boxHeight / 2;
    // Holding a whole sphincter counts as holding both its edges, so such a drag can show three
    // lines: the two edges and the centre.
    const DragLine lines[] = {
        {st->showUesLower, m_uesLowerActive || m_uesActive, m_pUpperRightBulge[2].y},
        {st->showUesUpper, m_uesUpperActive || m_uesActive, m_pUpperRightBulge[1].y},
        {st->showLesUpper, m_lesUpperActive || m_lesActive, m_pLowerRightBulge[2].y},
        {st->showLesLower, m_lesLowerActive || m_lesActive, m_pLowerRightBulge[1].y},
        {st->showUes, m_uesActive != 0, m_pUesBox[0].y + m_boxHeight / 2},
        {st->showLes, m_lesActive != 0, m_pLesBox[0].y - m_boxHeight / 2},
        {st->showGas, m_gasActive != 0, yG},
        {st->showTz, m_tzActive != 0, yT},
    };
    CPen grey(PS_DOT, 1, RGB(204, 204, 204));
    CPen* oldPen = cloudDc ? cloudDc->SelectObject(&grey) : nullptr;
    for (const DragLine& line : lines) {
        if (!On(line.shown) || !line.held || !cloudDc)
            continue;
        cloudDc->MoveTo(0, line.y);
        cloudDc->LineTo(m_imageWidth, line.y);
    }
    if (cloudDc)
        cloudDc->SelectObject(oldPen);
    // The isobars of the legend markers cross the dragged TZ row.
    if (On(st->showTz) && m_tzActive)
        g_contourRow = yT;
    // The region lines of every mark not held by the user follow the landmarks on every draw.
    const int rows[CRegionProperty::kLineCount] = {m_pUpperRightBulge[2].y, m_pUpperRightBulge[1].y, yT,
                                                   m_pLowerRightBulge[2].y, m_pLowerRightBulge[1].y, yG};
    // This does not depend on cloudDc: the records follow the landmarks even when there is no
    // topography to paint on.
    for (CRegionProperty& record : g_eventRegions)
        record.FollowLandmarks(g_outerLandmarkDepth, &rows);
    if (!cloudDc || !On(st->showPip) || !m_pipActive)
        return;
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    const float span = g_displayDepths[n - 1] - g_displayDepths[0];
    const float k = span != 0 ? (float)(m_pressureBottom - m_pressureTop) / span : 0.0f;
    const int yP = m_pPipMarker[0].y + hm;
    // The outer lines stand a centimetre above and below the PIP, with the same k as in
    // MoveMarkers, so the green one lies on the row that pipRowGreen reports.
    const std::pair<int, COLORREF> pipLines[3] = {
        {(int)(yP - k), RGB(0, 255, 0)}, {yP, RGB(255, 0, 0)}, {(int)(yP + k), RGB(0, 0, 255)}};
    for (const auto& [y, colour] : pipLines) {
        CPen pen(PS_DASHDOT, 1, colour);
        CPen* previous = cloudDc->SelectObject(&pen);
        cloudDc->MoveTo(0, y);
        cloudDc->LineTo(m_imageWidth, y);
        cloudDc->SelectObject(previous);
    }
}

// The value column is reset as well: until it is set again, KeepBesideHandle gives a limit that no
// text reaches.
void CAnatomyDiagram::ClearLabels()
{
    m_labels.clear();
    m_handleRects.clear();
    m_labelBoxes.clear();
    m_labelLines.clear();
    m_valueColumnX = INT_MAX;
}

// The text takes the device context's current colour, so that has to be set before the call. The
// id is the index at this moment; WriteLabels reorders the texts later, and PlaceLabels finds them
// again by id.
void CAnatomyDiagram::AddLabel(CDC* dc, int x, int y, const CString& text, int move, int owner)
{
    m_labels.push_back({text, x, y, move, owner, dc->GetTextColor()});
    m_labels.back().id = (int)m_labels.size() - 1;
}

// Needs a text added before this one. The link takes effect if that text is placed earlier;
// otherwise the label keeps its own x.
void CAnatomyDiagram::KeepUnderPrevious()
{
    DiagramLabel& label = m_labels.back();
    label.under = label.id - 1;
}

void CAnatomyDiagram::AddLabelBox(int owner, int left, int top, int right, int bottom)
{
    m_labelBoxes.push_back({CRect(left, top, right, bottom), owner});
}

void CAnatomyDiagram::DrawLabelBoxes(CDC* dc)
{
    for (const auto& [r, owner] : m_labelBoxes)
        DrawHighlight(dc, r.left, r.top, r.right, r.bottom);
}

// Changes the text added last, so it has to follow its AddLabel directly. It uses the value column
// as known at the time of the call.
void CAnatomyDiagram::KeepBesideHandle()
{
    m_labels.back().limit = m_valueColumnX - 2;
    m_labels.back().rowOnly = true;
}

// Texts keep a space apart, so that two of them do not read as one; a box a pixel, a line only
// itself. Entry k of placed is a box, a line or (from firstText on) a text.
int CAnatomyDiagram::GapTo(size_t k, size_t firstText) const
{
    return k >= firstText ? kTextGap : k >= m_labelBoxes.size() ? 0 : 1;
}

// Settles one text after the other; later texts give way to those already placed, so the order of
// labels is their rank. One rectangle is added per label, in order, which is why placed[firstText
// + k] belongs to labels[k]; Crowded, MakeRoomByRow and WriteLabels depend on that. The labels' x
// and y are overwritten with the result.
void CAnatomyDiagram::PlaceLabels(CDC* dc, std::vector<DiagramLabel>& labels,
                                  std::vector<std::pair<CRect, int>>& placed) const
{
    placed = m_labelBoxes;
    placed.insert(placed.end(), m_labelLines.begin(), m_labelLines.end());
    const size_t firstText = placed.size();
    std::map<int, int> placedX;  // where each label was placed, by its id
    auto gapTo = [&](const std::pair<CRect, int>& o) { return GapTo(&o - placed.data(), firstText); };
    for (DiagramLabel& label : labels) {
        CFont* oldFont = label.font ? dc->SelectObject(label.font) : nullptr;
        const CSize size = dc->GetTextExtent(label.text);
        if (label.under >= 0 && placedX.count(label.under))
            label.x = placedX[label.under];
        const CRect start(label.x, label.y, label.x + size.cx, label.y + size.cy);
        const size_t keptOff = placed.size();
        // The tube and the handles are obstacles for this text alone; placed.resize(keptOff) takes
        // them out again. As they stand behind firstText, they are given the gap of a text.
        if (label.offTube) {
            placed.push_back({m_tubeRect, kOwnNone});
            for (const CRect& handle : m_handleRects)
                placed.push_back({handle, kOwnNone});
        }
        // The gap counts sideways; vertically two rectangles may touch. A text may stand on the
        // box of its own owner, but placed texts are stored without an owner, so the texts of one
        // box keep clear of each other too.
        auto hitOf = [&](const CRect& r) {
            return std::find_if(placed.begin(), placed.end(), [&](const std::pair<CRect, int>& o) {
                const int g = gapTo(o);
                return (o.second == kOwnNone || o.second != label.owner) && r.left < o.first.right + g &&
                       o.first.left < r.right + g && r.top < o.first.bottom && o.first.top < r.bottom;
            });
        };
        // Moves the text step by step past what it meets; false when it leaves the diagram.
        auto slide = [&](int move, CRect& r, int dy = 0) {
            r = start;
            r.OffsetRect(0, dy);
            // A step jumps just past the obstacle met: a text 30 wide that meets a box from 100 to
            // 150 goes to 152 on the right or to 68 on the left. Clearing one obstacle can run
            // into another, so the test is repeated; after 16 steps the direction counts as
            // failed.
            for (int tries = 0; tries < 16; ++tries) {
                const auto hit = hitOf(r);
                if (hit == placed.end())
                    return r.left >= std::max((int)m_rect.left, label.floor) &&
                           r.right <= std::min((int)m_rect.right, label.limit) && r.top >= m_rect.top &&
                           r.bottom <= m_rect.bottom;
                const int g = std::max(2, gapTo(*hit));
                if (move == kLabelDown)
                    r.OffsetRect(0, hit->first.bottom - r.top);
                else
                    r.OffsetRect((move > 0 ? hit->first.right + g : hit->first.left - size.cx - g) - r.left, 0);
            }
            return false;
        };
        CRect r = start;
        auto clearAt = [&](const CRect& c) {
            return hitOf(c) == placed.end() && c.left >= m_rect.left && c.right <= std::min((int)m_rect.right, label.limit) &&
                   c.top >= m_rect.top && c.bottom <= m_rect.bottom;
        };
        if (label.rowOnly && !clearAt(r)) {
            auto shifted = [&](int dy) {
                CRect c = start;
                c.OffsetRect(0, dy);
                return c;
            };
            // Goes in steps of half a line, below before above, up to four lines away: 7, 14 and
            // so on to 56 pixels for a text 14 high. If nothing is clear the text stays at its
            // start.
            for (int k = 1; k <= 8; ++k) {
                const CRect below = shifted(k * size.cy / 2), above = shifted(-k * size.cy / 2);
                if (clearAt(below) || clearAt(above)) {
                    r = clearAt(below) ? below : above;
                    break;
                }
            }
        } else if (label.move != 0 && hitOf(r) != placed.end()) {
            // The own direction first, then the other way, then down (not a value, which keeps
            // its row).
            const int tries[3] = {label.move, label.move == kLabelDown ? 1 : -label.move, kLabelDown};
            bool clear = false;
            for (int move : tries)
                if ((move != kLabelDown || (label.floor == INT_MIN && !label.offTube)) && (clear = slide(move, r)))
                    break;
            // A text kept off the tube stands by its row where it can, a pixel nearer at a time.
            for (int d = 1, byRow = 1; !clear && label.offTube && byRow; ++d) {
                byRow = 0;
                for (int dy : {d, -d}) {
                    CRect c = start;
                    c.OffsetRect(0, dy);
                    if (!ByRow(c, label.row))
                        continue;
                    byRow = 1;
                    for (int move : {1, -1})
                        if (!clear)
                            clear = slide(move, r, dy);
                }
            }
            // No room on its row: the nearest clear row below or above, either way (a text kept
            // off the tube as far as it takes); a value keeps its channel's row, at the
            // diagram's right edge.
            const int rows = label.offTube ? 2 * m_rect.Height() / std::max((int)size.cy, 1) : 8;
            for (int k = 1; !clear && label.floor == INT_MIN && k <= rows; ++k)
                for (int dy : {k * size.cy / 2, -k * size.cy / 2})
                    for (int move : {1, -1})
                        if (!clear && label.move != kLabelDown)
                            clear = slide(move, r, dy);
            if (!clear && label.floor != INT_MIN) {
                // At the diagram's right edge, or else left of what it met, past its column.
                CRect edge = start;
                edge.OffsetRect(m_rect.right - edge.right, 0);
                if (hitOf(edge) == placed.end()) {
                    r = edge;
                } else {
                    // Without the floor, slide also accepts places left of the value column, which
                    // it had to refuse until now.
                    label.floor = INT_MIN;
                    if (!slide(-1, r))
                        r = start;
                }
            } else if (!clear) {
                slide(label.move, r);
            }
        }
        // Whole inside the diagram.
        if (r.right > m_rect.right)
            r.OffsetRect(m_rect.right - r.right, 0);
        // Tested after the right side, so a text wider than the diagram keeps its beginning in
        // view.
        if (r.left < m_rect.left)
            r.OffsetRect(m_rect.left - r.left, 0);
        placed.resize(keptOff);
        // Stored without an owner, so that later texts avoid it whatever box they belong to.
        placed.push_back({r, kOwnNone});
        placedX[label.id] = r.left;
        label.x = r.left;
        label.y = r.top;
        if (oldFont)
            dc->SelectObject(oldFont);
    }
}

// Texts that stand over another text or over a box not their own.
int CAnatomyDiagram::Crowded(const std::vector<DiagramLabel>& labels,
                             const std::vector<std::pair<CRect, int>>& placed) const
{
    // Whatever comes before the texts in placed is a box or a line. A text is counted once,
    // however many things it touches; the tube and the handles do not enter the figure, as
    // PlaceLabels has removed them by now.
    const size_t firstText = placed.size() - labels.size();
    int crowded = 0;
    for (size_t k = 0; k < labels.size(); ++k) {
        const CRect& r = placed[firstText + k].first;
        for (size_t o = 0; o < placed.size(); ++o) {
            const CRect& b = placed[o].first;
            const int g = GapTo(o, firstText);
            const int owner = placed[o].second;
            const bool other = o != firstText + k && (owner == kOwnNone || owner != labels[k].owner);
            if (other && r.left < b.right + g && b.left < r.right + g && r.top < b.bottom && b.top < r.bottom) {
                ++crowded;
                break;
            }
        }
    }
    return crowded;
}

// A text kept off the tube that found no room by its row gets it there where the texts of lower
// rank in the way (those that move and have no box) can step a little aside: the nearest place
// clear of the boxes, the fixed texts, the boxes' texts, the tube and the edge handles, at the
// left-most x there or just right of one of those texts.
void CAnatomyDiagram::MakeRoomByRow(CDC* dc, std::vector<std::pair<CRect, int>>& placed)
{
    const auto own = std::find_if(m_labels.begin(), m_labels.end(), [](const DiagramLabel& l) { return l.offTube; });
    if (own == m_labels.end())
        return;
    const size_t firstText = placed.size() - m_labels.size(), d = own - m_labels.begin();
    // m_labels already holds the moved places, so the search starts from m_originalLabels, which
    // has the same order and hence the same index d.
    const DiagramLabel start = m_originalLabels[d];
    if (ByRow(placed[firstText + d].first, start.row))
        return;
    const CSize size = dc->GetTextExtent(start.text);
    std::vector<CRect> kept, lower;
    for (size_t o = 0; o < firstText; ++o)
        kept.push_back(placed[o].first);
    for (size_t k = 0; k < m_labels.size(); ++k)
        if (k != d)
            (m_labels[k].move == 0 || m_labels[k].early || m_labels[k].owner != kOwnNone ? kept : lower)
                .push_back(placed[firstText + k].first);
    kept.push_back(m_tubeRect);
    kept.insert(kept.end(), m_handleRects.begin(), m_handleRects.end());
    auto meets = [](const CRect& a, const CRect& b) {
        return a.left < b.right + kTextGap && b.left < a.right + kTextGap && a.top < b.bottom && b.top < a.bottom;
    };
    // From x, right past what may not move.
    auto pastKept = [&](CRect r, int x) {
        r.MoveToX(x);
        // The rectangle moves to the right, so the loop ends either clear of what is kept or past
        // the right edge, which the caller rejects. After a move the round is repeated, because
        // the new place may meet a rectangle checked before.
        for (bool moved = true; moved && r.right <= m_rect.right;) {
            moved = false;
            for (const CRect& b : kept)
                if (meets(r, b)) {
                    r.MoveToX(b.right + kTextGap);
                    moved = true;
                }
        }
        return r;
    };
    // The present layout is the yardstick: a trial may not leave more texts overlapping than there
    // are now.
    const int crowded = Crowded(m_labels, placed);
    std::vector<DiagramLabel> trial;
    std::vector<std::pair<CRect, int>> tried;
    // Tries the rows from the nearest outwards and the places on a row from left to right, and
    // takes the first that passes the tests. The search ends when both directions have left the
    // range of the row, and the layout then stays as it was.
    for (int dist = 0, byRow = 1; byRow; ++dist) {
        byRow = 0;
        for (int dy : {dist, -dist}) {
            const CRect row(start.x, start.y + dy, start.x + size.cx, start.y + dy + size.cy);
            if (!ByRow(row, start.row) || (dist == 0 && dy < 0))
                continue;
            byRow = 1;
            if (row.top < m_rect.top || row.bottom > m_rect.bottom)
                continue;
            std::vector<int> xs = {(int)m_rect.left};
            for (const CRect& b : lower)
                if (row.top < b.bottom && b.top < row.bottom)
                    xs.push_back(b.right + kTextGap);
            std::sort(xs.begin(), xs.end());
            for (int x : xs) {
                const CRect r = pastKept(row, x);
                if (r.right > m_rect.right)
                    continue;
                trial = m_originalLabels;
                DiagramLabel fixed = trial[d];
                fixed.x = r.left;
                fixed.y = r.top;
                // With move 0 and at the front of the list, the text is placed first and stays
                // where it was put; the others are laid out again around it from their original
                // places.
                fixed.move = 0;
                trial.erase(trial.begin() + d);
                trial.insert(trial.begin(), fixed);
                PlaceLabels(dc, trial, tried);
                if (Crowded(trial, tried) > crowded)
                    continue;
                // Each text that stepped aside stays within a line of where it stood, or on its row
                // past the one it makes room for.
                bool little = true;
                // Entry 0 is the text brought to the front, so up to index d the old place is
                // found one index lower. With d 5, trial text 3 is compared with old text 2, and
                // trial text 6 with old text 6.
                for (size_t k = 1; k < trial.size() && little; ++k) {
                    const CRect& a = tried[firstText + k].first;
                    const CRect& b = placed[firstText + (k <= d ? k - 1 : k)].first;
                    little = std::abs(a.top - b.top) <= size.cy && std::abs(a.left - b.left) <= size.cx + kTextGap;
                }
                if (!little)
                    continue;
                // Both are replaced together, because WriteLabels pairs them by index.
                m_labels = trial;
                placed = tried;
                return;
            }
        }
    }
}

// Beside its row: its rectangle reaches the rows of the marker box on it.
bool CAnatomyDiagram::ByRow(const CRect& r, int row)
{
    return r.bottom >= row - kMarkerBoxHalf && r.top <= row + kMarkerBoxHalf;
}

// Places the texts before painting anything, since a placed text can widen its box. Then come the
// boxes, the white grounds and the texts: a ground laid between two texts could wipe out the
// first. The labels keep their new order and places afterwards, so a new draw has to begin with
// ClearLabels.
void CAnatomyDiagram::WriteLabels(CDC* dc)
{
    // Fixed texts first, then the boxes' own texts and the early ones, then the others in their
    // order.
    std::stable_partition(m_labels.begin(), m_labels.end(), [](const DiagramLabel& l) { return l.move == 0; });
    std::stable_partition(std::find_if(m_labels.begin(), m_labels.end(), [](const DiagramLabel& l) { return l.move != 0; }),
                          m_labels.end(), [](const DiagramLabel& l) { return l.early || l.owner != kOwnNone; });
    const COLORREF previous = dc->GetTextColor();
    // Copied after the sorting and before the placing, because MakeRoomByRow needs this order
    // together with the untouched places.
    m_originalLabels = m_labels;
    std::vector<std::pair<CRect, int>> placed;
    PlaceLabels(dc, m_labels, placed);
    MakeRoomByRow(dc, placed);
    const size_t firstText = placed.size() - m_labels.size();
    // Each box holds the texts of its own that reach out of it; then the texts over the boxes.
    for (size_t k = 0; k < m_labels.size(); ++k) {
        const CRect& r = placed[firstText + k].first;
        for (auto& [box, owner] : m_labelBoxes) {
            // A text that was moved clear of its box no longer meets it and so does not stretch
            // it.
            CRect common;
            if (owner != kOwnNone && owner == m_labels[k].owner && common.IntersectRect(&box, &r))
                box.UnionRect(&box, &r);
        }
    }
    DrawLabelBoxes(dc);
    for (size_t k = 0; k < m_labels.size(); ++k)
        if (m_labels[k].onWhite)
            dc->FillSolidRect(&placed[firstText + k].first, RGB(255, 255, 255));
    for (const DiagramLabel& label : m_labels) {
        CFont* oldFont = label.font ? dc->SelectObject(label.font) : nullptr;
        dc->SetTextColor(label.colour);
        dc->TextOut(label.x, label.y, label.text);
        if (oldFont)
            dc->SelectObject(oldFont);
    }
    dc->SetTextColor(previous);
}

void CAnatomyDiagram::DrawDiaphragm(CDC* dc, int yPip)
{
    CPen pen(PS_SOLID, 5, RGB(255, 204, 204));
    CPen* previous = dc->SelectObject(&pen);
    // Splits the stretch from 20 pixels inside the diagram to the left wall into three. With a
    // margin of 80, a wall of 20 and an inset of 4, s is 28 and the segments end 104 pixels from
    // the left edge.
    const int x0 = m_rect.left + 20, s = (m_marginLeft + m_wallWidth + m_bulgeInset - 20) / 3;
    const int x1 = m_pPipMarker[0].x + 20;
    const int t = (x1 - (m_marginLeft + m_wallWidth + m_bulgeInset + 2 * m_stripWidth + m_lumenWidth)) / 3;
    const int y = yPip;
    const CPoint segments[6][2] = {
        {{x0, y + 3}, {x0 + s, y + 3}},         {{x0 + s, y + 3}, {x0 + 2 * s, y + 2}},
        {{x0 + 2 * s, y + 3}, {x0 + 3 * s, y + 1}}, {{x1, y + 3}, {x1 - t, y + 3}},
        {{x1 - t, y + 3}, {x1 - 2 * t, y + 2}},     {{x1 - 2 * t, y + 2}, {x1 - 3 * t, y}},
    };
    for (const auto& segment : segments) {
        dc->MoveTo(segment[0].x, segment[0].y);
        dc->LineTo(segment[1].x, segment[1].y);
    }
    dc->SelectObject(previous);
}

// Moves the shapes in between the painting steps, so a step that reads a landmark must stay behind
// the call that moves it. Without a context, a state or the first shape it returns at once, and
// the pending drags stay pending.
void CAnatomyDiagram::DrawEsophagusMeasured(CDC* dc, CDC* cloudDc, diagramstate* st, BYTE useColumn, int column, int, int,
                                            int* valueFlags)
{
    if (!dc || !st || !Shape(0))
        return;
    m_pValueFlags = valueFlags;
    ClearLabels();
    const int xL = LeftWallX(), xR = RightWallX(), yTop = TubeTop(), B = m_pressureBottom;
    const int n = std::min(m_channelCount, kCloudSensorRowCount), h = m_handleHalf;
    // The walls' pen reaches 2 px out.
    m_tubeRect = CRect(xL - 3, m_rect.top, xR + 3, m_rect.bottom);
    dc->FillSolidRect(&m_rect, RGB(252, 200, 200));
    CFont* oldFont = g_listFont.GetSafeHandle() ? dc->SelectObject(&g_listFont) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    MoveSphincters(st);

    // Outside of the organ: white on both sides of the tube above the stomach contours.
    const int lowY = m_pLowerRightBulge[0].y;
    // The white ends near the rows where the stomach contours leave the walls, 15 below the
    // bulge's end on the left and 8 above it on the right; underneath, the pink ground remains.
    dc->FillSolidRect(m_rect.left, m_rect.top, xL - m_rect.left, lowY + 15 - m_rect.top, RGB(255, 255, 255));
    dc->FillSolidRect(xR, m_rect.top, m_rightX - xR, lowY - 8 - m_rect.top, RGB(255, 255, 255));
    {
        CBrush blue(RGB(45, 97, 174));
        CPen outline(PS_SOLID, 1, RGB(45, 97, 174));
        CBrush* oldBrush = dc->SelectObject(&blue);
        CPen* oldPen = dc->SelectObject(&outline);
        for (CPoint* s : {m_pUpperLeftBulge, m_pUpperRightBulge, m_pLowerLeftBulge, m_pLowerRightBulge})
            dc->Polygon(s, 4);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    DrawSensorLabels(dc, column);
    // Sensor rows count upwards from the first one, so sensor 0 stands on m_pressureBottom. With B
    // 750, a first row of 5 and a row of 205 the result is 550.
    auto yRow = [&](int r) { return (float)B - (g_cloudSensorRows[r] - g_cloudSensorRows[0]); };
    if (g_hrmDisplay.catheterShown) {
        CPen grey(PS_SOLID, 1, RGB(80, 80, 80));
        CPen* oldPen = dc->SelectObject(&grey);
        dc->SelectStockObject(HOLLOW_BRUSH);
        m_sensorScaleDrawn = 1;
        const int x0 = xL + m_wallWidth + m_stripWidth + 10;
        for (int r = 0; r < n; ++r) {
            const float y = yRow(r);
            if (r >= (int)g_sensorShown.size() || g_sensorShown[r]) {
                dc->Ellipse(x0 - 4, (int)(y - 4), x0 + 6, (int)(y + 4));
            } else {
                for (int k = -4; k <= 3; ++k) {
                    dc->MoveTo(x0 - 4, (int)(y + k));
                    dc->LineTo(x0 + 6, (int)(y + k));
                }
            }
        }
        dc->SelectObject(oldPen);
    }
    dc->SetTextColor(RGB(0, 0, 0));
    // Brings the edge depths up to date, which the handle texts below print, so it has to come
    // before them.
    MoveHandles(st);

    const int U1 = m_pUpperRightBulge[1].y, U2 = m_pUpperRightBulge[2].y;
    const int L1 = m_pLowerRightBulge[1].y, L2 = m_pLowerRightBulge[2].y;
    const int hx = xR + m_handleSpacing, xt = hx + U(2) + h + 5;
    {
        CBrush red(RGB(255, 0, 0));
        CBrush* oldBrush = dc->SelectObject(&red);
        dc->SetTextColor(RGB(255, 0, 0));
        CString text;
        // The show flags decide about drawing alone: a hidden handle has been moved and its depth
        // read all the same. The circles drawn are also noted in m_handleRects, so that the text
        // kept off the tube avoids them.
        if (On(st->showUesUpper)) {
            dc->Ellipse(hx, U1 - h, hx + 2 * h, U1 + h);
            m_handleRects.emplace_back(hx, U1 - h, hx + 2 * h, U1 + h);
            text.Format("%.2f", g_uesUpperEdge);
            AddLabel(dc, xt, U1 - V(7), text, 1);
            KeepBesideHandle();
        }
        if (On(st->showUesLower)) {
            dc->Ellipse(hx, U2 - h, hx + 2 * h, U2 + h);
            m_handleRects.emplace_back(hx, U2 - h, hx + 2 * h, U2 + h);
            text.Format("%.2f", g_uesLowerEdge);
            AddLabel(dc, xt, U2 - V(7), text, 1);
            KeepBesideHandle();
        }
        if (On(st->showLesLower)) {
            dc->Ellipse(hx, m_pLesLowerHandle[0].y, hx + 2 * h, m_pLesLowerHandle[3].y);
            m_handleRects.emplace_back(hx, m_pLesLowerHandle[0].y, hx + 2 * h, m_pLesLowerHandle[3].y);
            text.Format("%.2f", g_lesLowerEdge);
            AddLabel(dc, xt, L1 - V(7), text, 1);
            KeepBesideHandle();
        }
        if (On(st->showLesUpper)) {
            dc->Ellipse(hx, m_pLesUpperHandle[0].y, hx + 2 * h, m_pLesUpperHandle[3].y);
            m_handleRects.emplace_back(hx, m_pLesUpperHandle[0].y, hx + 2 * h, m_pLesUpperHandle[3].y);
            text.Format("%.2f", g_lesUpperEdge);
            AddLabel(dc, xt, L2 - V(7), text, 1);
            KeepBesideHandle();
        }
        dc->SelectObject(oldBrush);
    }
    MoveMarkers(st);

    CPen grey(PS_SOLID, 1, RGB(80, 80, 80));
    CPen* oldPen = dc->SelectObject(&grey);
    dc->SetTextColor(RGB(0, 0, 255));
    auto leftLine = [&](const CPoint* box, int y) {
        dc->MoveTo(box[0].x, y);
        dc->LineTo(m_rect.left, y);
    };
    CString text;
    const int hm = m_markerHeight / 2;
    // The markers' and boxes' rows are read whether shown or not, so a marker shown later
    // keeps its depth until it is moved.
    const int yPip = m_pPipMarker[0].y + hm, yLes = m_pLesBox[0].y - m_boxHeight / 2;
    const int yGas = m_pGasMarker[0].y + hm, yTz = m_pTzMarker[0].y + hm, yUes = m_pUesBox[0].y + m_boxHeight / 2;
    ReadMarkerDepth(kReadPip, yPip, Depth(yPip), g_pipPosition, m_pipDefault);
    ReadMarkerDepth(kReadTz, yTz, Depth(yTz), g_tzPosition, m_tzDefault);
    ReadLandmarkDepth(kReadGas, yGas, Depth(yGas), m_gasDepth);
    ReadLandmarkDepth(kReadUesBox, yUes, Depth(yUes), m_uesBoxDepth);
    ReadLandmarkDepth(kReadLesBox, yLes, Depth(yLes), m_lesBoxDepth);
    // DrawDragLines passes this depth to the region records, so it has to be set before that call.
    g_outerLandmarkDepth = m_gasDepth;
    // A study without a TZ or PIP (its depth off the axis) keeps it unset until its marker is
    // moved; meanwhile the marker reads the depth the diagram gave it.
    if (On(st->showPip)) {
        DrawDiaphragm(dc, yPip);
        AddLabelBox(kOwnPip, m_pPipMarker[3].x, yPip - kMarkerBoxHalf, m_pPipMarker[3].x + 35, yPip + kMarkerBoxHalf);
        AddLabel(dc, m_pPipMarker[0].x + U(5) - 1, m_pPipMarker[0].y + V(4) + 6, "PIP", 0, kOwnPip);
        text.Format("%.1f", OnDepthAxis(g_pipPosition) ? g_pipPosition : m_pipDefault);
        AddLabel(dc, m_pPipMarker[0].x + U(5) - 1, yPip - 3, text, kLabelDown, kOwnPip);
    }
    if (On(st->showLes)) {
        leftLine(m_pLesBox, yLes);
        AddLabelBox(kOwnLes, m_pLesBox[3].x, yLes - 10, m_pLesBox[3].x + 50, yLes + 10);
        // The length is the difference of the two edge depths: edges at 41.7 and 45.2 cm give 3.5.
        text.Format("LES:%.1f", g_lesLowerEdge - g_lesUpperEdge);
        AddLabel(dc, m_pLesBox[0].x + U(10) - 14, yLes - dc->GetTextExtent(text).cy / 2, text, -1, kOwnLes);
        text.Format("%.1f", m_lesBoxDepth);
        // This depth has no owner, so unlike the length text it has to keep off the LES box.
        AddLabel(dc, m_pLesBox[0].x - 23, yLes, text, -1);
        KeepBesideHandle();
    }
    if (On(st->showUes)) {
        const int yUes = m_pUesBox[0].y + m_boxHeight / 2;
        leftLine(m_pUesBox, yUes);
        AddLabelBox(kOwnUes, m_pUesBox[3].x, yUes - 10, m_pUesBox[3].x + 50, yUes + 10);
        text.Format("UES:%.1f", g_uesLowerEdge - g_uesUpperEdge);
        AddLabel(dc, m_pUesBox[0].x + U(10) - 14, (int)(m_pUesBox[0].y + hm - dc->GetTextExtent(text).cy * 0.5), text,
                 -1, kOwnUes);
    }
    if (On(st->showGas)) {
        const int yG = m_pGasMarker[0].y + m_boxHeight / 2;
        leftLine(m_pGasMarker, yG);
        AddLabelBox(kOwnGas, m_pGasMarker[3].x, yG - kMarkerBoxHalf, m_pGasMarker[3].x + 35, yG + kMarkerBoxHalf);
        AddLabel(dc, m_pGasMarker[0].x + U(5) - 6, m_pGasMarker[0].y + V(4) + 6, "GAS", 0, kOwnGas);
        text.Format("%.1f", m_gasDepth);
        AddLabel(dc, m_pGasMarker[0].x + U(5) - 6, m_pGasMarker[0].y + hm - 3, text, kLabelDown, kOwnGas);
    }
    if (On(st->showTz)) {
        const int yT = m_pTzMarker[0].y + m_boxHeight / 2;
        leftLine(m_pTzMarker, yT);
        AddLabelBox(kOwnTz, m_pTzMarker[3].x, yT - kMarkerBoxHalf, m_pTzMarker[3].x + 35, yT + kMarkerBoxHalf);
        AddLabel(dc, m_pTzMarker[0].x + U(5) - 6, m_pTzMarker[0].y + V(4) + 6, " TZ", 0, kOwnTz);
        text.Format("%.1f", OnDepthAxis(g_tzPosition) ? g_tzPosition : m_tzDefault);
        AddLabel(dc, m_pTzMarker[0].x + U(5) - 6, m_pTzMarker[0].y + hm - 3, text, kLabelDown, kOwnTz);
    }
    dc->SetTextColor(RGB(0, 0, 0));
    const BYTE* flags[4] = {st->showUesLower, st->showUesUpper, st->showLesUpper, st->showLesLower};
    const int rows[4] = {U2, U1, L2, L1};
    for (int e = 0; e < 4; ++e)
        if (On(flags[e])) {
            dc->MoveTo(hx, rows[e]);
            dc->LineTo(m_rect.left, rows[e]);
        }
    dc->SelectObject(oldPen);
    DrawDragLines(cloudDc, st);

    // Organ outline: the stomach contours and the two walls over the bulges' outer sides.
    {
        CPen outline(PS_SOLID, 5, RGB(45, 97, 174));
        CPen* previous = dc->SelectObject(&outline);
        // The outermost contour points use the diagram's edges instead of a multiple of a or d, so
        // the remainder of the division leaves no gap. With 100 pixels on the right d is 16, five
        // steps reach 80 and the last one goes to 100.
        const int a = m_marginLeft / 3, d = (m_rightX - xR) / 6, y0 = m_pLowerLeftBulge[0].y, y1 = lowY;
        const CPoint left[4] = {{xL, y0}, {xL - a, y0 + 15}, {xL - 2 * a, y0 + 25}, {m_rect.left - 1, y0 + 30}};
        const CPoint right[7] = {{xR, y1},          {xR + d, y1 + 2},      {xR + 2 * d, y1},
                                 {xR + 3 * d, y1 - 8}, {xR + 4 * d, y1 - 14}, {xR + 5 * d, y1 - 16},
                                 {m_rightX, y1 - 8}};
        dc->Polyline(left, 4);
        dc->Polyline(right, 7);
        dc->MoveTo(xL, y1);
        dc->LineTo(xL, yTop);
        dc->MoveTo(xR, y1);
        dc->LineTo(xR, yTop);
        dc->SelectObject(previous);
    }
    if (g_hrmDisplay.pressureColourBand)
        DrawCatheterBand(dc, st->colorBuffer, useColumn, column);
    {
        CPen mid(PS_DOT, 1, RGB(255, 0, 0));
        CPen* previous = dc->SelectObject(&mid);
        const int xM = (int)(m_marginLeft + m_wallWidth + m_stripWidth + m_lumenWidth * 0.5 + 5.0);
        dc->MoveTo(xM, B);
        // Without channels there is no last sensor row, and the line then has no length.
        dc->LineTo(xM, n > 0 ? (int)yRow(n - 1) : B);
        dc->SelectObject(previous);
        DrawEsophagusProfile(dc, st, column, useColumn ? column : 10, xM);
    }
    // Depth axis: a dot per sensor row with its depth, its distance from the LES centre or
    // every fifth channel number.
    {
        CBrush black(RGB(0, 0, 0));
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CBrush* oldBrush = dc->SelectObject(&black);
        CPen* previous = dc->SelectObject(&pen);
        // In mode 2 a sensor's depth is subtracted from it: with the centre at 40 cm, a sensor at
        // 35 reads 5.00 and one at 42 reads -2.00. The value was read above, after MoveMarkers had
        // settled the box.
        const float lesCentre = m_lesBoxDepth;
        // A diagram too narrow for a text between its dot and the wall (whose pen reaches 2 px
        // out) writes it smaller, ending in front of the wall, with the dot before it.
        const int wallLeft = xL - 2;
        for (int r = 0; r < n && r < (int)kDisplayAxisEntries; ++r) {
            const float y = yRow(r);
            text.Empty();
            if (m_axisMode == 3) {
                if ((r + 1) % 5 == 0)
                    text.Format("%d", r + 1);
            } else if (m_axisMode == 2) {
                text.Format("%.2f", lesCentre - g_displayDepths[r]);
            } else {
                text.Format("%.2f", g_displayDepths[r]);
            }
            int textX = m_originX + 6, dotX = m_originX;
            CFont* axisFont = nullptr;
            // The text is measured in the normal font first and in the small one if that does not
            // fit. With wallLeft 58 and a small text 30 wide, the text starts at 28 and the dot at
            // 22 or further left. The font is created on first need and kept for later draws.
            if (!text.IsEmpty() && textX + dc->GetTextExtent(text).cx > wallLeft) {
                if (!m_axisFont.GetSafeHandle())
                    m_axisFont.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, "Arial");
                axisFont = &m_axisFont;
                CFont* old = dc->SelectObject(axisFont);
                textX = std::max((int)m_rect.left + 6, wallLeft - dc->GetTextExtent(text).cx);
                dc->SelectObject(old);
                dotX = std::min(m_originX, textX - 6);
            }
            if (!text.IsEmpty()) {
                // Whole over the stomach's outline and the ladder lines that reach it.
                AddLabel(dc, textX, (int)(y - (axisFont ? 6 : 7)), text);
                m_labels.back().font = axisFont;
                m_labels.back().onWhite = true;
            }
            dc->Ellipse(dotX, (int)(y - 3), dotX + 6, (int)(y + 3));
        }
        dc->SelectObject(previous);
        dc->SelectObject(oldBrush);
    }
    if (On(st->showPip)) {
        // Before the tube where it fits, else beside it as near its row as the other texts,
        // placed first, leave room.
        dc->SetTextColor(RGB(0, 0, 255));
        AddLabel(dc, m_rect.left, yPip - 6, "Diaphragm", 1);
        m_labels.back().offTube = true;
        m_labels.back().row = yPip;
    }
    // Comes after the painting above so that nothing covers the texts. The list font must still be
    // selected, because the texts are measured as well as written with it.
    WriteLabels(dc);
    if (oldFont)
        dc->SelectObject(oldFont);
    PublishLandmarks(st);
}
