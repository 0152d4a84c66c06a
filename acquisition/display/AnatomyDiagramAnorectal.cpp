// The anorectal drawing of the anatomy diagram: rectum, anal canal and sphincter, pelvic floor
// and anal verge, the rectal balloon, and the five anorectal landmarks.
#include <algorithm>
#include <vector>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/shell/ShellGlobals.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"

// Adds the spacings from index 0 up to and including i and takes the sum off the catheter depth,
// so the spacing at index 0 counts even for i = 0. With a depth of 10 and spacings 1, 2 and 2, i =
// 2 gives 10 - 5 = 5.
float CAnatomyDiagram::AnorectalPosition(int i, float catheterDepth) const
{
    float sum = 0.0f;
    // The table's size bounds the loop as well, so an index past its end gives the position of its
    // last entry.
    for (int k = 0; k <= i && k < (int)g_sensorSpacing.size(); ++k)
        sum += g_sensorSpacing[k];
    return catheterDepth - sum;
}

// The pressure text of display channel n; for 3-D catheters with the values of its ring.
CString CAnatomyDiagram::AnorectalPressureText(int n, float value) const
{
    CString text;
    text.Format("%.0f", value);
    if (!ThreeDCatheterModel())
        return text;
    const int first = g_matrixLeadCount, last = g_matrixRingEnd, size = g_matrixRingWidth;
    // Gives 0 for a null table and for a row or column outside it, so the text keeps its shape
    // when ring values are lacking.
    auto ring = [&](int row, int k) {
        const auto* table = m_state.ringTable;
        return table && row >= 0 && row < (int)table->size() && k >= 0 && k < (int)(*table)[row].size()
                   ? (*table)[row][k] : 0;
    };
    // Value 12 with entries 0 and 3 holding 8 and 9 and number 36 becomes "12 (8,9)-N36".
    auto withRing = [&](int row, std::initializer_list<int> entries, int number) {
        text.Format("%.0f (", value);
        bool comma = false;
        for (int k : entries) {
            text.AppendFormat(comma ? ",%d" : "%d", ring(row, k));
            comma = true;
        }
        text.AppendFormat(")-N%d", number);
    };
    // Rows from first to last - 2 print a full ring below. The rows outside that range print
    // picked entries for two catheter models, and otherwise keep the plain value formatted at the
    // top.
    if (n < first || n > last - 2) {
        if (g_catheterModel.Find("KT7702-02-3D") >= 0 && n <= 1)
            withRing(n, n == 1 ? std::initializer_list<int>{2, 5} : std::initializer_list<int>{0, 3}, 36 - 2 * n);
        else if (g_catheterModel.Find("KT7702-03-3D") >= 0 && n == 1)
            withRing(1, {1, 3, 5}, 37 - 2 * n);
        return text;
    }
    text.Format("%.0f (", value);
    for (int k = 0; k < size; ++k)
        text.AppendFormat(k ? ",%d" : "%d", ring(n, k));
    // The number falls by one ring width per row: with 20 channels, first = 2 and size = 6, row 2
    // gives 16 * 6 + 2 = 98 and row 3 gives 92.
    text.AppendFormat(")-N%d", (m_layout.channelCount - first - n) * size + first);
    return text;
}

// Paints the still parts in an order that matters, since later shapes cover earlier ones. It also
// leaves m_ladderLabels and m_peakTextAt behind, which DrawAnorectum goes on using in later frames
// that reuse the layer, so both must be set here on each paint.
void CAnatomyDiagram::PaintAnorectumLayer(CDC* dc, float catheterDepth)
{
    const Measures& m = m_m;
    const CRect& r = m_layout.rect;
    const int W = m_layout.windowWidth, H = m_layout.windowHeight, F = m.F, h = m.Hb / 2;
    const int top = m_layout.spanBottom - m_rows;
    dc->FillSolidRect(&r, kDiagramBackground);
    CFont* oldFont = dc->SelectObject(&g_listFont);
    CBrush wall(kWallColour);
    FillOutline(dc, kLesLeftWall, &wall);
    FillOutline(dc, kLesRightWall, &wall);

    // The pelvic floor flaring out from the sphincter's top, the anal verge from its bottom.
    const int yT = m_handles[kLesLeftWall][3].y, yB = m_handles[kLesLeftWall][0].y;
    // d is a sixth of the room right of the tube: with r.right = 300 and R0 = 180 it is 20. The
    // last point of both right outlines is set to the edge itself, whatever the division leaves
    // over.
    const int t = m.A / 3, d = (r.right - m.R0) / 6, L = m.L, R0 = m.R0;
    const int farLeft = r.left - 1, right = r.right;
    const POINT upperLeft[4] = {{L, yT}, {L - t, yT + 15}, {L - 2 * t, yT + 15}, {farLeft, yT + 10}};
    const POINT upperRight[7] = {{R0, yT},          {R0 + t, yT + 15},         {R0 + 2 * t, yT + 15},
                                 {R0 + 2 * t + d, yT + 7}, {R0 + 2 * t + 2 * d, yT + 1}, {R0 + 2 * t + 3 * d, yT - 1},
                                 {right, yT - 7}};
    const POINT lowerLeft[4] = {{L, yB}, {L - t, yB + 15}, {L - 2 * t, yB + 25}, {farLeft, yB + 30}};
    const POINT lowerRight[7] = {{R0, yB},          {R0 + d, yB + 15},     {R0 + 2 * d, yB + 25}, {R0 + 3 * d, yB + 25},
                                 {R0 + 4 * d, yB + 23}, {R0 + 5 * d, yB + 19}, {right, yB + 13}};
    {
        CPen thick(PS_SOLID, 4, kWallColour);
        CPen* old = dc->SelectObject(&thick);
        dc->Polyline(upperLeft, 4);
        dc->Polyline(upperRight, 7);
        for (int x : {L, R0}) {
            dc->MoveTo(x, yB);
            dc->LineTo(x, top);
        }
        dc->SelectObject(old);
    }
    POINT outsideLeft[7] = {{0, 0}, {L, 0}};
    std::copy(upperLeft, upperLeft + 4, outsideLeft + 2);
    outsideLeft[6] = {0, 0};
    // The area below the verge runs from the far left to L, across to R0, on to the right edge and
    // back along the bottom. The left outline is stored from the tube outwards, so it goes in
    // reversed to keep the polygon from crossing itself.
    POINT outside[14];
    std::reverse_copy(lowerLeft, lowerLeft + 4, outside);
    std::copy(lowerRight, lowerRight + 7, outside + 4);
    outside[11] = {right, (int)r.bottom};
    outside[12] = {farLeft, (int)r.bottom};
    outside[13] = outside[0];
    POINT outsideRight[10] = {{R0, 0}};
    std::copy(upperRight, upperRight + 7, outsideRight + 1);
    outsideRight[8] = {right, 0};
    outsideRight[9] = {R0, 0};
    CBrush white(RGB(255, 255, 255));
    FillPolygon(dc, outsideLeft, 7, &white);
    FillPolygon(dc, outside, 14, &white);
    FillPolygon(dc, outsideRight, 10, &white);
    // The white areas may have covered parts of the walls, so the walls are filled a second time.
    FillOutline(dc, kLesLeftWall, &wall);
    FillOutline(dc, kLesRightWall, &wall);

    const int L1 = LesUpperRow(), L2 = LesLowerRow();
    {
        // The slots the edges slide in, either side of the canal.
        CPen slotPen(PS_SOLID, 1, RGB(204, 204, 204));
        CBrush slotBrush(RGB(199, 255, 254));
        CPen* oldPen = dc->SelectObject(&slotPen);
        CBrush* oldBrush = dc->SelectObject(&slotBrush);
        dc->RoundRect(R0 + m.l, L1, R0 + m.l + 2 * F, L2, 40, 40);
        dc->RoundRect(L - m.l - 2 * F, L1, L - m.l, L2, 40, 40);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    // Comes after the slots, so that the dotted ladder lines run over them, and before the thick
    // outlines, which then stay unbroken.
    DrawLadderPass(dc, true, catheterDepth);
    {
        // Drawn again over the white areas and the ladder, one pixel thicker than before, and now
        // with the lower outlines too.
        CPen thick(PS_SOLID, 5, kWallColour);
        CPen* old = dc->SelectObject(&thick);
        dc->Polyline(upperLeft, 4);
        dc->Polyline(lowerLeft, 4);
        dc->Polyline(upperRight, 7);
        dc->Polyline(lowerRight, 7);
        for (int x : {L, R0}) {
            dc->MoveTo(x, m_handles[kLesRightWall][0].y);
            dc->LineTo(x, top);
        }
        dc->SelectObject(old);
    }

    CBrush red(RGB(255, 0, 0));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush* oldBrush = dc->SelectObject(&red);
    CPen* oldPen = dc->SelectObject(&black);
    // The landmarks' texts go on after all their lines, where they stand whole (below).
    std::vector<LandmarkTexts> texts;
    COLORREF colour = RGB(255, 0, 0);
    const int hx = R0 + m.l + 30;
    const struct { int line, row; const char* name; float depth; } edges[2] = {
        {kLineLesLower, L2, "远端", m_lesLowerCm}, {kLineLesUpper, L1, "近端", m_lesUpperCm}};
    for (const auto& e : edges) {
        if (!Shown(e.line))
            continue;
        dc->Ellipse(hx, e.row - F, hx + 2 * F, e.row + F);
        CString value;
        value.Format("%.2f", e.depth);
        const CString text = CString(e.name) + value;
        // Each edge's text keeps to its side of the sphincter when it has to move; where the
        // diagram is too narrow for it right of the tube, the value goes under the name.
        LandmarkTexts t{R0 + m.l + W * 2 / 1024 + F + 37, e.row - H * 7 / 768, colour,
                        e.line == kLineLesUpper ? -1 : 1, -1, {{text, 0}}, {}};
        // The room runs from 4 pixels right of the tube to 3 inside the edge: with r.right = 260
        // and R0 = 190 it is 63 pixels, so a text of 70 is split into name and value, 15 rows
        // apart.
        if (dc->GetTextExtent(text).cx > r.right - 3 - (R0 + 4))
            t.lines = {{e.name, 0}, {value, 15}};
        texts.push_back(t);
    }
    dc->SelectObject(oldBrush);

    const int count = m_layout.channelCount;
    // Without channels both indices become 0 and the span is 0, so no index goes below the table.
    const float depthSpan = g_displayDepths[std::max(count - 1, 0)] - g_displayDepths[0];
    const int spanHeight = std::max(m_layout.spanBottom - m_layout.spanTop, 1);
    const int below = H * 4 / 768;  // a name's row under its box's top
    if (Shown(kLineUes)) {
        const CPoint* p = m_handles[kUesBox];
        const int bl = p[0].x, boxTop = BoxTop(kUesBox);
        dc->MoveTo(bl + 20, p[3].y);
        dc->LineTo(bl + 20, p[0].y);
        dc->MoveTo(bl + 20, boxTop + h);
        dc->LineTo(r.left + 20, boxTop + h);
        colour = RGB(0, 0, 255);
        // Turns the box's centre row into a depth on a straight scale, then takes off the position
        // of the last channel. A centre 250 rows above the span bottom, in a span 400 rows high
        // covering 20, lies 12.5 above the first display depth.
        const float value = (float)(m_layout.spanBottom - boxTop - h) * depthSpan / (float)spanHeight
                          + g_displayDepths[0] - AnorectalPosition(count - 1, catheterDepth);
        CString text;
        text.Format("%.2f", value);
        // The second line's offset h - below cancels the name's own offset, so the number starts
        // at the row of the box's centre, boxTop + h.
        texts.push_back({W * 10 / 1024 + bl + 20, below + boxTop, colour, -1, -1, {{"直肠", 0}, {text, h - below}}, {}});
    }
    // Cleared first, so that a place from an earlier paint does not outlive the peak landmark.
    m_peakTextAt = CPoint(-1, -1);
    int peak = -1;
    if (Shown(kLineLes)) {
        const CPoint* p = m_handles[kLesBox];
        const int bl = p[0].x, T12 = p[3].y;
        dc->MoveTo(bl + 20, T12);
        dc->LineTo(bl + 20, p[0].y);
        CString length, centre;
        length.Format("%.2f", m_lesLowerCm - m_lesUpperCm);
        // g_sphincterEdgeToCentre is already up to date here, because DrawAnorectum runs
        // UpdateSphincterCentre before it paints the layer.
        centre.Format("%.2f", g_sphincterEdgeToCentre);
        // The peak pressure (drawn live) keeps the room of a value of two digits.
        peak = (int)texts.size();
        texts.push_back({W * 10 / 1024 + bl + 20, T12 + below - 15, colour, 1, 1,
                         {{"峰值", 0}, {"00.00", h - below}, {length, h - below + 15}, {centre, h - below + 30}}, {}});
    }
    if (Shown(kLineGas)) {
        const CPoint* p = m_handles[kGasBox];
        const int bl = p[0].x, boxTop = BoxTop(kGasBox);
        dc->MoveTo(bl + 20, p[3].y);
        dc->LineTo(bl + 20, p[0].y);
        CString text;
        text.Format("%.2f", BoxCentreDepth(kGasBox));
        texts.push_back({W * 5 / 1024 + bl + 20, below + boxTop, colour, 1, -1, {{"体外", 0}, {text, h - below}}, {}});
    }
    dc->SelectObject(oldPen);

    CPen guide(PS_SOLID, 1, RGB(205, 205, 205));
    oldPen = dc->SelectObject(&guide);
    auto guideLine = [&](int x, int y) {
        dc->MoveTo(x, y);
        dc->LineTo(r.left + 20, y);
    };
    if (Shown(kLineLes))
        guideLine(m_handles[kLesBox][0].x + 20, m_handles[kLesBox][0].y - h);
    if (Shown(kLineGas))
        guideLine(m_handles[kGasBox][0].x + 20, BoxTop(kGasBox) + h);
    if (Shown(kLineLesUpper))
        guideLine(R0 + m.l + 20, L1);
    if (Shown(kLineLesLower))
        guideLine(R0 + m.l + 20, L2);
    dc->SelectObject(oldPen);

    // One set of keep-outs is handed from text to text, so the order in which the texts were
    // pushed matters for where they end up.
    TextKeepOuts keep = LandmarkKeepOuts(dc, true);
    for (int k = 0; k < (int)texts.size(); ++k) {
        const CPoint at = DrawLandmarkTexts(dc, texts[k], keep);
        if (k == peak)
            m_peakTextAt = CPoint(at.x, at.y + texts[k].lines[1].second);
    }
    // The depth labels whole over the walls and outlines drawn after them.
    for (const LadderLabel& label : m_ladderLabels)
        DrawLadderLabel(dc, label);
    // DrawLadderLabel leaves the background mode opaque, which would put boxes behind texts drawn
    // later.
    dc->SetBkMode(TRANSPARENT);
    dc->SelectObject(oldFont);
}

// The distance from the distal edge to the peak box centre, while the peak is shown.
void CAnatomyDiagram::UpdateSphincterCentre()
{
    // While the peak is hidden the last distance is kept.
    if (!Shown(kLineLes))
        return;
    const int count = std::max(m_layout.channelCount, 1);
    const int c = m_handles[kLesBox][0].y - m_m.Hb / 2;
    float p;
    // Evenly spaced sensors use the depth table. Otherwise the row is placed on a straight line
    // between the first and last display depth, with the height held to at least 1 against a
    // division by zero.
    if (g_evenSensorSpacing && !m_depthTable.empty()) {
        p = RowToDepth(c);
    } else {
        const int height = std::max(m_layout.spanBottom - m_layout.spanTop, 1);
        p = (float)(m_layout.spanBottom - c) * (g_displayDepths[count - 1] - g_displayDepths[0]) / (float)height
          + g_displayDepths[0];
    }
    // Needs m_lesLowerCm from UpdateLandmarks, so that has to run first. An edge at 6.0 with the
    // box centre at 4.5 gives 1.5.
    g_sphincterEdgeToCentre = m_lesLowerCm - p;
}

// The ellipse keeps 10 pixels from either side of the canal and is 90 rows high, hanging from
// point 0 of the left upper wall.
void CAnatomyDiagram::DrawBalloon(CDC* dc)
{
    CPen pen(PS_SOLID, 1, RGB(235, 233, 237));
    CBrush brush(RGB(199, 0, 255));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const int left = m_m.L + 10, right = m_m.R0 - 10, top = m_handles[kUesLeftWall][0].y, bottom = top + 90;
    const int cx = (left + right) / 2;
    // The stem goes first so that the ellipse covers its upper end. With L = 100 and R0 = 180 the
    // centre is 140 and the stem spans 132 to 148.
    dc->RoundRect(cx - 8, bottom - 5, cx + 8, bottom + 13, 10, 10);
    dc->Ellipse(left, top, right, bottom);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CAnatomyDiagram::DrawSensorScale(CDC* dc)
{
    CPen pen(PS_SOLID, 1, RGB(80, 80, 80));
    CPen* oldPen = dc->SelectObject(&pen);
    // A hollow brush lets the colour band and catheter line show through the circles.
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    m_markersDrawn = true;
    const Measures& m = m_m;
    const int x = m.xa, squareLeft = m.X0 + m.A + m.Bw + m.S + 7;
    for (int n = 0; n < m_layout.channelCount; ++n) {
        const int y = SensorRow(n);
        // The marker's rectangle is kept for SensorAt and SensorMarker, also for a hidden sensor,
        // whose bar is drawn elsewhere. m_sensorRects must hold at least channelCount entries.
        m_sensorRects[n] = CRect(x - 4, y - 4, x + 4, y + 4);
        // A sensor beyond the end of the switch table counts as shown.
        if (n >= (int)g_sensorShown.size() || g_sensorShown[n]) {
            dc->Ellipse(&m_sensorRects[n]);
        } else {
            for (int k = -4; k < 4; ++k) {
                dc->MoveTo(squareLeft, y + k);
                dc->LineTo(squareLeft + 10, y + k);
            }
        }
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// Landmarks come first, since the sphincter centre, the layer key and the texts read what
// UpdateLandmarks leaves. The layer is then brought up to date and copied in, and what changes
// from frame to frame is drawn over it.
void CAnatomyDiagram::DrawAnorectum(CDC* dc, CDC* layer, float catheterDepth)
{
    UpdateLandmarks(true);
    UpdateSphincterCentre();
    PrepareChannelValues();
    CDC* still = layer ? layer : dc;
    const uint64_t key = LayerKey(true, catheterDepth);
    if (key != m_layerKey || !layer) {
        PaintAnorectumLayer(still, catheterDepth);
        // Painting without a layer sets the key to 0, which LayerKey cannot return, so the next
        // draw with a layer paints it afresh.
        m_layerKey = layer ? key : 0;
    }
    BeginLive(dc, layer, key);
    DrawPressures(dc, true);
    if (Shown(kLineLes)) {
        // The peak pressure from the profile along the catheter.
        const int T12 = m_handles[kLesBox][3].y, index = g_anorectalProfileLast - (T12 + 8);
        // The profile is read backwards from its last entry: with a last index of 600 and a box
        // top at row 250 the index is 600 - 258 = 342. A row or index out of range shows 0.
        const float peak = T12 > 0 && T12 < 1000 && index >= 0 && index < kAnorectalProfileSize
                               ? g_anorectalProfile[index] : 0.0f;
        CString text;
        text.Format("%.2f", peak);
        CFont* oldFont = dc->SelectObject(&g_listFont);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(Shown(kLineUes) ? RGB(0, 0, 255) : RGB(255, 0, 0));
        // In its place among the peak's texts; a value wider than its room stays inside the edge.
        const int x = std::min((int)m_peakTextAt.x, (int)m_layout.rect.right - 3 - dc->GetTextExtent(text).cx);
        dc->TextOut(x, m_peakTextAt.y, text);
        dc->SelectObject(oldFont);
    }
    DrawBand(dc);
    DrawCatheterLine(dc, m_m.xa, false);
    DrawBalloon(dc);
    DrawSensorScale(dc);
    BuildPressureCurve(m_channelValues.data(), m_rows, m_layout.channelCount, 1);
    DrawCurve(dc, m_m.xa, m_layout.spanTop, m_layout.spanBottom);
    // The band, balloon and curve may have run over the depth labels, so these are put back last,
    // before the recording ends.
    ShowLadderLabels(dc, layer, m_m.xa);
    EndLive(dc, layer, key);
}
