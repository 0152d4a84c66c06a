/*
 * Places the walls, edge handles and boxes of the anatomy diagram in pixels, moves them as
 * landmark lines are dragged, and turns their rows into depths. The constructor scales the
 * measures to the window, writes a default layout and hands it to UpdateLandmarks. That method
 * applies the pending line shifts to the walls, corrects them, carries the corrected shifts on to
 * handles and boxes, publishes the depths in globals and clears the shifts. Its order matters,
 * since each stage reads what the one before left. The hit tests at the end work on the same
 * points.
 */
#include "acquisition/display/AnatomyDiagram.h"

#include <algorithm>
#include <cmath>

#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/shell/ShellGlobals.h"

namespace {

// The outline of each landmark line.
const int kLineOutline[CAnatomyDiagram::kLineCount] = {
    CAnatomyDiagram::kLesBox,         CAnatomyDiagram::kUesBox,         CAnatomyDiagram::kUesLowerHandle,
    CAnatomyDiagram::kLesUpperHandle, CAnatomyDiagram::kUesUpperHandle, CAnatomyDiagram::kLesLowerHandle,
    CAnatomyDiagram::kPipBox,         CAnatomyDiagram::kGasBox,         CAnatomyDiagram::kTzBox};

// Writes the corners clockwise from the top left, which also replaces whatever point order the
// outline had before.
void SetRect4(CPoint* p, int left, int top, int right, int bottom)
{
    p[0] = CPoint(left, top);
    p[1] = CPoint(right, top);
    p[2] = CPoint(right, bottom);
    p[3] = CPoint(left, bottom);
}

} // namespace

CAnatomyDiagram::CAnatomyDiagram(const foodstruct& layout, const diagramstate& state)
    : m_layout(layout), m_state(state), m_handles(layout.handles)
{
    // Widths are scaled from a window 1024 wide and heights from one 768 high, in whole pixels: at
    // W = 512, A is 512 * 30 / 1024 = 15.
    const int W = m_layout.windowWidth, H = m_layout.windowHeight;
    Measures& m = m_m;
    m.X0 = m_layout.rect.left + W * 5 / 1024;
    m.A = W * 30 / 1024;
    m.Bw = m.Bi = W * 10 / 1024;
    // At least one pixel, since the band bitmap below is S pixels wide.
    m.S = std::max(W * 8 / 1024, 1);
    m.G = W * 20 / 1024;
    m.l = W * 5 / 1024;
    m.Cc = W * 2 / 1024;
    m.Wb = W * 40 / 1024;
    m.Ws = W * 35 / 1024;
    m.Hb = H * 40 / 768;
    m.d20 = H * 20 / 768;
    m.d50 = H * 50 / 768;
    m.E = H * 60 / 768;
    // Handles are squares of 2 * F, so the minimum of 1 keeps them from vanishing in a small
    // window.
    m.F = std::max(H * 8 / 768, 1);
    // L and R0 are the outer x of the left and right walls, Lin and Rin the inner ones. With W =
    // 1024 and the rectangle at 0, L = 35, Lin = 43, Rin = 83 and R0 = 91, so the walls bend
    // towards each other at the edges.
    m.L = m.X0 + m.A;
    m.Lin = m.L + m.Bw - m.Cc;
    m.R0 = m.L + 2 * m.Bw + 2 * m.S + m.G;
    m.Rin = m.L + m.Bw + 2 * m.S + m.G + m.Cc;
    m.xc = (int)(m.A + m.Bw + m.S + m.G * 0.5 + 8);
    m.xa = (int)(m.A + m.Bw + m.S + m.G * 0.5 + 5);

    m_rows = std::max(m_layout.imageRows, 0);
    // Stays one below the table size because SensorRow reads entry i + 1, which is entry count for
    // the last channel.
    const int count = std::clamp(m_layout.channelCount, 0, kSensorTableSize - 1);
    m_layout.channelCount = count;
    // A row of a 24-bit bitmap is padded to a multiple of four bytes: 5 pixels take 15 bytes and
    // occupy 16.
    m_bandStride = DibStride(m.S, 24);
    m_bandBits.assign((size_t)m_bandStride * m_rows, 0);
    // The positive height makes this a bottom-up bitmap: the first row in m_bandBits is the lowest
    // on the screen.
    m_bandInfo.bmiHeader = {sizeof(BITMAPINFOHEADER), m.S, m_rows, 1, 24, BI_RGB, (DWORD)(m_bandStride * m_rows),
                            0, 0, 0, 0};
    m_channelValues.assign(count, 0);
    m_sensorRects.assign(count, CRect());
    // This list is global, so building a diagram shows all sensors again.
    g_sensorShown.assign(count, true);

    // The default layout: the UES walls from the span top, the LES walls E rows above the bottom.
    const int Bt = m_layout.spanBottom, T = Bt - m_rows;
    const int d20 = m.d20, d50 = m.d50, E = m.E, F = m.F;
    // UES wall points run downwards: outer top, upper edge, lower edge, outer bottom. With T =
    // 100, d20 = 20 and d50 = 50 the rows are 100, 120, 170 and 190.
    CPoint* h = m_handles[kUesLeftWall];
    h[0] = {m.L, T}, h[1] = {m.Lin, T + d20}, h[2] = {m.Lin, T + d20 + d50}, h[3] = {m.L, T + 2 * d20 + d50};
    h = m_handles[kUesRightWall];
    h[0] = {m.R0, T}, h[1] = {m.Rin, T + d20}, h[2] = {m.Rin, T + d20 + d50}, h[3] = {m.R0, T + 2 * d20 + d50};
    // LES wall points run upwards, so point 1 is the lower edge and point 2 the upper one, the
    // reverse of the UES. With Bt = 700 and E = 60 the rows are 640, 620, 570 and 550.
    h = m_handles[kLesLeftWall];
    h[0] = {m.L, Bt - E}, h[1] = {m.Lin, Bt - E - d20}, h[2] = {m.Lin, Bt - E - d20 - d50};
    h[3] = {m.L, Bt - E - 2 * d20 - d50};
    h = m_handles[kLesRightWall];
    h[0] = {m.R0, Bt - E}, h[1] = {m.Rin, Bt - E - d20}, h[2] = {m.Rin, Bt - E - d20 - d50};
    h[3] = {m.R0, Bt - E - 2 * d20 - d50};
    // Read after the walls are written, since the handles and most boxes are placed by these rows.
    const int U1 = UesUpperRow(), U2 = UesLowerRow(), L1 = LesUpperRow(), L2 = LesLowerRow();
    const int hx = m.R0 + m.l;
    SetRect4(m_handles[kUesLowerHandle], hx, U2 - F, hx + 2 * F, U2 + F);
    SetRect4(m_handles[kLesUpperHandle], hx, L1 - F, hx + 2 * F, L1 + F);
    SetRect4(m_handles[kUesUpperHandle], hx, U1 - F, hx + 2 * F, U1 + F);
    SetRect4(m_handles[kLesLowerHandle], hx, L2 - F, hx + 2 * F, L2 + F);
    const int bx = hx + 2 * F + 5, h2 = m.Hb / 2;
    auto box = [&](int outline, int left, int width, int centre) {
        SetRect4(m_handles[outline], left, centre - h2, left + width, centre + h2);
    };
    box(kUesBox, bx, m.Wb, (U1 + U2) / 2);
    box(kLesBox, bx, m.Wb, (L1 + L2) / 2);
    // The LES box lists its bottom first.
    CPoint* les = m_handles[kLesBox];
    std::swap(les[0], les[3]);
    std::swap(les[1], les[2]);
    box(kPipBox, bx + 20, m.Ws, (Bt - m_layout.spanTop) / 2);
    box(kGasBox, bx, m.Ws, Bt - m.Hb);
    box(kTzBox, bx, m.Ws, (U2 + L1) / 2);
    // Shifts already pending in the given state are applied to the fresh layout here.
    UpdateLandmarks(false);
}

// Sensor i uses entry i + 1, measured from entry 1, so sensor 0 lies on the span bottom and larger
// entries lie higher. With the bottom at 700 and an entry 50 above the first, the row is 650.
int CAnatomyDiagram::SensorRow(int i) const
{
    return (int)((float)m_layout.spanBottom - (g_sensorRows[i + 1] - g_sensorRows[1]));
}

// Any line other than the three named edges gets the LES lower row.
int CAnatomyDiagram::EdgeRow(int line) const
{
    switch (line) {
    case kLineUesUpper: return UesUpperRow();
    case kLineUesLower: return UesLowerRow();
    case kLineLesUpper: return LesUpperRow();
    default: return LesLowerRow();
    }
}

// The flags run opposite to the channels: of 24 channels, channel 0 looks at flag 23. A channel
// without a flag counts as listed.
bool CAnatomyDiagram::ChannelListed(int i) const
{
    const int flag = m_layout.channelCount - 1 - i;
    return !(flag >= 0 && flag < (int)g_channelShownFlags.size() && !g_channelShownFlags[flag]);
}

// The handles stand R0 + l right of the tube; where the pressures' column starts there (a
// diagram too narrow for the pressures at its right), right of that column, so that no red
// circle stands on a sensor's pressure, and never past the diagram's right edge.
int CAnatomyDiagram::EsophagusHandleX()
{
    const Measures& m = m_m;
    const CString room = PressureRoomText(0, false);
    // Measuring text needs a device context and a font, so the width is kept until the text
    // changes. The width of a depth text is refreshed at the same time.
    if (room != m_handleRoomText || m_handleRoomWidth <= 0) {
        CDC measure;
        measure.CreateCompatibleDC(nullptr);
        CFont* oldFont = measure.SelectObject(&g_listFont);
        m_handleRoomWidth = measure.GetTextExtent(room).cx;
        m_depthTextWidth = measure.GetTextExtent("00.00").cx;
        // The old font goes back before the context is destroyed, as a font must not stay selected
        // in it.
        measure.SelectObject(oldFont);
        m_handleRoomText = room;
    }
    const int x = m.R0 + m.l, pressures = PressureX(false);
    if (x + 2 * m.F <= pressures || x >= pressures + m_handleRoomWidth)
        return x;
    // Example with x = 96, F = 8, the column at 100 and 40 wide, and the right edge at 200: 96 +
    // 16 passes 100, so the handles go to min(142, 183) = 142. The outer max keeps them from
    // moving left of their usual place.
    return std::max(std::min(pressures + m_handleRoomWidth + 2, (int)m_layout.rect.right - 2 * m.F - 1), x);
}

// Looks at all four points because outlines differ in their point order; the LES box starts with
// its bottom.
int CAnatomyDiagram::BoxTop(int outline) const
{
    const CPoint* p = m_handles[outline];
    return std::min({p[0].y, p[1].y, p[2].y, p[3].y});
}

int CAnatomyDiagram::BoxBottom(int outline) const
{
    const CPoint* p = m_handles[outline];
    return std::max({p[0].y, p[1].y, p[2].y, p[3].y});
}

// Both first and last are included, so 0 to 1 moves one end of a wall and 0 to 3 the whole
// outline.
void CAnatomyDiagram::AddRows(int outline, int first, int last, int dy)
{
    for (int k = first; k <= last; ++k)
        m_handles[outline][k].y += dy;
}

// All four points of a box or handle to the rows, keeping its point order.
void CAnatomyDiagram::SetRows(int outline, int top, int bottom)
{
    CPoint* p = m_handles[outline];
    // Taken before the loop, because the first point moved would change what BoxTop returns.
    const int oldTop = BoxTop(outline);
    for (int k = 0; k < 4; ++k)
        p[k].y = p[k].y == oldTop ? top : bottom;
}

// Adding dy to the line's shift as well lets the handles and boxes, which are moved later by that
// shift, follow the corrected walls.
void CAnatomyDiagram::MoveWalls(int left, int right, int line, int dy)
{
    AddRows(left, 0, 3, dy);
    AddRows(right, 0, 3, dy);
    m_state.lineShift[line] += dy;
}

// Edge line (point `point` of both walls) to row, its outer point to outerRow; the edge's
// shift carries the correction on to the handles and boxes.
void CAnatomyDiagram::SetEdge(int left, int right, int point, int row, int line, int outerPoint, int outerRow)
{
    // The correction is measured against the old row and so has to come before the row is
    // overwritten: an edge at 95 set to 100 adds 5 to its shift.
    m_state.lineShift[line] += row - m_handles[right][point].y;
    m_handles[left][point].y = m_handles[right][point].y = row;
    m_handles[left][outerPoint].y = m_handles[right][outerPoint].y = outerRow;
}

// Keeps the walls inside the span and the edges apart. In each rule the line being dragged gives
// way and its neighbour stays where it is; when none of the lines concerned is dragged, nothing is
// corrected. The anorectal form leaves out the rules that would correct the UES upper edge or move
// the UES as a whole.
void CAnatomyDiagram::ApplyWallRules(bool anorectal)
{
    const int top = m_layout.spanTop, bottom = m_layout.spanBottom, F = m_m.F, d20 = m_m.d20;
    auto setU1 = [&](int r) { SetEdge(kUesLeftWall, kUesRightWall, 1, r, kLineUesUpper, 0, r - d20); };
    auto setU2 = [&](int r) { SetEdge(kUesLeftWall, kUesRightWall, 2, r, kLineUesLower, 3, r + d20); };
    auto setL1 = [&](int r) { SetEdge(kLesLeftWall, kLesRightWall, 2, r, kLineLesUpper, 3, r - d20); };
    auto setL2 = [&](int r) { SetEdge(kLesLeftWall, kLesRightWall, 1, r, kLineLesLower, 0, r + d20); };
    auto moveUes = [&](int d) { MoveWalls(kUesLeftWall, kUesRightWall, kLineUes, d); };
    auto moveLes = [&](int d) { MoveWalls(kLesLeftWall, kLesRightWall, kLineLes, d); };

    if (!anorectal && UesUpperRow() <= top) {
        if (Dragging(kLineUesUpper))
            setU1(top);
        else if (Dragging(kLineUes))
            moveUes(top - UesUpperRow());
    }
    if (LesLowerRow() >= bottom) {
        if (Dragging(kLineLesLower))
            setL2(bottom);
        else if (Dragging(kLineLes))
            moveLes(bottom - LesLowerRow());
    }
    // A handle reaches F to either side of its edge, so edges 2 * F apart have handles that just
    // touch.
    if (LesLowerRow() - LesUpperRow() <= 2 * F) {
        if (Dragging(kLineLesLower))
            setL2(LesUpperRow() + 2 * F);
        else if (Dragging(kLineLesUpper))
            setL1(LesLowerRow() - 2 * F);
    }
    if (!anorectal && UesLowerRow() - UesUpperRow() <= 2 * F) {
        if (Dragging(kLineUesUpper))
            setU1(UesLowerRow() - 2 * F);
        else if (Dragging(kLineUesLower))
            setU2(UesUpperRow() + 2 * F);
    }
    // The same distance between the two sphincters. With F = 8, the UES lower edge at 200 and the
    // LES upper edge dragged to 210, the gap of 10 is too small and the LES edge goes to 216.
    if (LesUpperRow() - F <= UesLowerRow() + F) {
        if (!anorectal && Dragging(kLineUesLower))
            setU2(LesUpperRow() - 2 * F);
        else if (Dragging(kLineLesUpper))
            setL1(UesLowerRow() + 2 * F);
        else if (Dragging(kLineLes))
            moveLes(UesLowerRow() + 2 * F - LesUpperRow());
        else if (!anorectal && Dragging(kLineUes))
            moveUes(LesUpperRow() - 2 * F - UesLowerRow());
    }
}

// Keeps neighbouring handles from overlapping by setting the dragged one directly against the
// other, at its full height of 2 * F. The handles need this of their own, as their rows are
// shifted separately from the walls.
void CAnatomyDiagram::ApplyHandleRules(bool anorectal)
{
    const int F = m_m.F;
    // With the other handle's bottom at 208 and F = 8, the moved handle takes the rows 208 to 224.
    auto below = [&](int outline, int other) { SetRows(outline, BoxBottom(other), BoxBottom(other) + 2 * F); };
    auto above = [&](int outline, int other) { SetRows(outline, BoxTop(other) - 2 * F, BoxTop(other)); };
    if (!anorectal) {
        if (BoxBottom(kUesLowerHandle) >= BoxTop(kLesUpperHandle)) {
            if (Dragging(kLineLesUpper))
                below(kLesUpperHandle, kUesLowerHandle);
            else if (Dragging(kLineUesLower))
                above(kUesLowerHandle, kLesUpperHandle);
        }
        if (BoxBottom(kLesUpperHandle) >= BoxTop(kLesLowerHandle)) {
            if (Dragging(kLineLesUpper))
                above(kLesUpperHandle, kLesLowerHandle);
            else if (Dragging(kLineLesLower))
                below(kLesLowerHandle, kLesUpperHandle);
        }
        if (BoxBottom(kUesUpperHandle) >= BoxTop(kUesLowerHandle)) {
            if (Dragging(kLineUesLower))
                below(kUesLowerHandle, kUesUpperHandle);
            else if (Dragging(kLineUesUpper))
                above(kUesUpperHandle, kUesLowerHandle);
        }
        return;
    }
    // In the anorectal form this pair is corrected for a dragged UES lower edge and the next for a
    // dragged LES lower edge; a dragged LES upper edge changes neither.
    if (BoxTop(kLesUpperHandle) <= BoxBottom(kUesLowerHandle) && Dragging(kLineUesLower))
        above(kUesLowerHandle, kLesUpperHandle);
    if (BoxTop(kLesLowerHandle) <= BoxBottom(kLesUpperHandle) && Dragging(kLineLesLower))
        below(kLesLowerHandle, kLesUpperHandle);
    if (BoxTop(kUesLowerHandle) <= BoxBottom(kUesUpperHandle)) {
        if (Dragging(kLineUesLower))
            below(kUesLowerHandle, kUesUpperHandle);
        else if (Dragging(kLineUesUpper))
            above(kUesUpperHandle, kUesLowerHandle);
    }
}

// Gives the depth span in whole centimetres, cut rather than rounded: 23.7 gives 23. The result is
// never 0, because ApplyBoxRules and UpdateLandmarks divide by it.
int CAnatomyDiagram::DepthSpan() const
{
    const int count = std::max(m_layout.channelCount, 1);
    const float span = g_displayDepths[count - 1] - g_displayDepths[0];
    const int N = (int)span;
    // A span under 1 cm counts as 1 cm, in the direction the depths run.
    return N != 0 ? N : span > 0.0f ? 1 : -1;
}

void CAnatomyDiagram::ApplyBoxRules(bool anorectal)
{
    const int h = m_m.Hb / 2, Hb = m_m.Hb, top = m_layout.spanTop, bottom = m_layout.spanBottom;
    AddRows(kUesBox, 0, 3, Shift(kLineUes));
    AddRows(kLesBox, 0, 3, Shift(kLineLes));
    AddRows(kTzBox, 0, 3, Shift(kLineTz));
    // These are references, so a limited shift is stored back in the state before the box is moved
    // by it.
    int& pipShift = m_state.lineShift[kLinePip];
    int& gasShift = m_state.lineShift[kLineGas];
    if (!anorectal) {
        // PIP may not rise above the bottom of the TZ box, which has already moved. With PIP at
        // 300, a shift of -50 and the TZ bottom at 270, the shift becomes -30.
        if (BoxTop(kPipBox) + pipShift < BoxBottom(kTzBox))
            pipShift = BoxBottom(kTzBox) - BoxTop(kPipBox);
        if (BoxTop(kGasBox) + gasShift < BoxBottom(kLesBox))
            gasShift = BoxBottom(kLesBox) - BoxTop(kGasBox);
    }
    AddRows(kPipBox, 0, 3, pipShift);
    AddRows(kGasBox, 0, 3, gasShift);

    // TZ between the UES lower and the LES upper edge handles.
    if (BoxBottom(kUesLowerHandle) < BoxTop(kTzBox)) {
        if (BoxBottom(kTzBox) >= BoxTop(kLesUpperHandle))
            SetRows(kTzBox, BoxTop(kLesUpperHandle) - Hb, BoxTop(kLesUpperHandle));
    } else {
        SetRows(kTzBox, BoxBottom(kUesLowerHandle), BoxBottom(kUesLowerHandle) + Hb);
    }
    // GAS centred inside the span.
    const int gasCentre = BoxTop(kGasBox) + h;
    // The centre, not the whole box, has to lie inside the span, so half of the box may stand out.
    // With a span of 100 to 700 and h = 20, a centre at 710 gives the rows 680 to 720.
    if (!(top < gasCentre && gasCentre < bottom)) {
        const int t = gasCentre <= top ? top - h : bottom - h;
        SetRows(kGasBox, t, t + Hb);
    }
    // PIP about a centimetre inside the span.
    const int k = (bottom - top) / DepthSpan();
    if (top < BoxTop(kPipBox) + h - k) {
        if (BoxBottom(kPipBox) + k - h >= bottom)
            SetRows(kPipBox, h + bottom - k - Hb, h + bottom - k);
    } else {
        SetRows(kPipBox, top + k - h, top + k - h + Hb);
    }
}

// Applies the pending shifts to the whole diagram and publishes the resulting depths. Walls come
// first, then handles, the depth table and depths, and the boxes last, because each step uses rows
// or shifts settled by the earlier ones.
void CAnatomyDiagram::UpdateLandmarks(bool anorectal)
{
    const int ues = Shift(kLineUes), les = Shift(kLineLes);
    // In the anorectal form a shift of the LES as a whole moves neither its walls here nor its
    // handles below; its two edges move by their own shifts.
    const int lesOuter = anorectal ? 0 : les;
    AddRows(kUesLeftWall, 0, 1, ues + Shift(kLineUesUpper));
    AddRows(kUesRightWall, 0, 1, ues + Shift(kLineUesUpper));
    AddRows(kUesLeftWall, 2, 3, ues + Shift(kLineUesLower));
    AddRows(kUesRightWall, 2, 3, ues + Shift(kLineUesLower));
    // Points 0 and 1 belong to the lower edge here, whereas on the UES walls they belong to the
    // upper one.
    AddRows(kLesLeftWall, 0, 1, lesOuter + Shift(kLineLesLower));
    AddRows(kLesRightWall, 0, 1, lesOuter + Shift(kLineLesLower));
    AddRows(kLesLeftWall, 2, 3, lesOuter + Shift(kLineLesUpper));
    AddRows(kLesRightWall, 2, 3, lesOuter + Shift(kLineLesUpper));
    if (anorectal) {
        // The walls keep the x of the default layout.
        const Measures& m = m_m;
        m_handles[kUesLeftWall][2].x = m.Lin, m_handles[kUesLeftWall][3].x = m.L;
        const int rx[4] = {m.R0, m.Rin, m.Rin, m.R0}, lx[4] = {m.L, m.Lin, m.Lin, m.L};
        for (int k = 0; k < 4; ++k) {
            m_handles[kUesRightWall][k].x = m_handles[kLesRightWall][k].x = rx[k];
            m_handles[kLesLeftWall][k].x = lx[k];
        }
    }
    // Has to run before the handles move, since it adds its corrections to the shifts that they
    // are moved by.
    ApplyWallRules(anorectal);

    // Read again instead of reusing les, as the wall rules may have changed the shift.
    const int lesHandle = anorectal ? 0 : Shift(kLineLes);
    AddRows(kUesLowerHandle, 0, 3, Shift(kLineUes) + Shift(kLineUesLower));
    AddRows(kLesUpperHandle, 0, 3, lesHandle + Shift(kLineLesUpper));
    AddRows(kUesUpperHandle, 0, 3, Shift(kLineUes) + Shift(kLineUesUpper));
    AddRows(kLesLowerHandle, 0, 3, lesHandle + Shift(kLineLesLower));
    if (anorectal) {
        // The proximal and distal handles stand 30 pixels further right.
        const int x = m_m.R0 + m_m.l + 30;
        for (int o : {kLesUpperHandle, kLesLowerHandle})
            SetRect4(m_handles[o], x, BoxTop(o), x + 2 * m_m.F, BoxBottom(o));
    }
    if (!anorectal) {
        // The rows stay and just the x changes: BoxTop and BoxBottom are evaluated before SetRect4
        // overwrites the points.
        const int x = EsophagusHandleX();
        for (int o : {kUesLowerHandle, kLesUpperHandle, kUesUpperHandle, kLesLowerHandle})
            SetRect4(m_handles[o], x, BoxTop(o), x + 2 * m_m.F, BoxBottom(o));
    }
    ApplyHandleRules(anorectal);
    if (anorectal) {
        // A shown edge's handle is the square on its edge line.
        const int x = m_m.R0 + m_m.l + 30, F = m_m.F;
        // Comes after the handle rules, so for a shown edge the wall's row decides and not the row
        // those rules gave.
        if (Shown(kLineLesLower))
            SetRect4(m_handles[kLesLowerHandle], x, LesLowerRow() - F, x + 2 * F, LesLowerRow() + F);
        if (Shown(kLineLesUpper))
            SetRect4(m_handles[kLesUpperHandle], x, LesUpperRow() - F, x + 2 * F, LesUpperRow() + F);
    }

    // The table must be up to date before the RowToDepth calls that follow, which read it when the
    // spacing is even.
    if (g_evenSensorSpacing)
        BuildDepthTable();
    m_uesLowerCm = RowToDepth(UesLowerRow());
    m_uesUpperCm = RowToDepth(UesUpperRow());
    m_lesUpperCm = RowToDepth(LesUpperRow());
    m_lesLowerCm = RowToDepth(LesLowerRow());
    g_uesLowerEdge = m_uesLowerCm;
    g_uesUpperEdge = m_uesUpperCm;
    g_lesUpperEdge = m_lesUpperCm;
    g_lesLowerEdge = m_lesLowerCm;

    // Follows the handle steps because the TZ box is fitted between two handles.
    ApplyBoxRules(anorectal);
    if (!anorectal) {
        // A hidden line leaves the last published position as it was.
        if (Shown(kLinePip))
            g_pipPosition = BoxCentreDepth(kPipBox);
        if (Shown(kLineTz))
            g_tzPosition = BoxCentreDepth(kTzBox);
    }

    // The two results bracket the PIP centre by one centimetre each way, counted in rows up from
    // the span bottom. With a span of 100 to 700, N = 24, Hb = 40 and the box top at 380, the
    // centre lies 300 rows up and the window runs from 325 to 275.
    const int span = m_layout.spanBottom - m_layout.spanTop, N = DepthSpan();
    *m_state.pipWindowLow = m_layout.spanBottom + span / N - m_m.Hb / 2 - BoxTop(kPipBox);
    *m_state.pipWindowHigh = *m_state.pipWindowLow - 2 * span / N;
    // The shifts are now part of the points; left in place, they would be applied again at the
    // next update.
    std::fill(m_state.lineShift, m_state.lineShift + kLineCount, 0);
}

float CAnatomyDiagram::BoxCentreDepth(int outline) const
{
    return RowToDepth(BoxTop(outline) + m_m.Hb / 2);
}

// Fills one depth per pixel row, from the first sensor at the bottom upwards, interpolating
// between neighbouring sensors. RowToDepth relies on this order when it counts from the end of the
// table.
void CAnatomyDiagram::BuildDepthTable()
{
    m_depthTable.clear();
    const int count = std::min(m_layout.channelCount, 160);
    for (int i = 0; i + 1 < count && m_depthTable.size() < 1000; ++i) {
        const int ri = (int)(m_layout.actualSpanBottom - (g_sensorRowsActual[i] - g_sensorRowsActual[0]));
        const int rn = (int)(m_layout.actualSpanBottom - (g_sensorRowsActual[i + 1] - g_sensorRowsActual[0]));
        const int D = ri - rn;
        // Sensors that fall on the same row add no entries, which also keeps the division below
        // from a zero.
        if (D <= 0)
            continue;
        // With depths 20 and 21 ten rows apart the step is -0.1, so the third row above the lower
        // sensor gets 20 + 0.3 = 20.3.
        const float step = (g_sensorDepths[i] - g_sensorDepths[i + 1]) / (float)D;
        for (int k = 0; k < D && m_depthTable.size() < 1000; ++k)
            m_depthTable.push_back(g_sensorDepths[i] - (float)k * step);
    }
}

// Takes the depth from the table when the sensors are spaced evenly and the table has entries, and
// otherwise spreads the whole-centimetre span evenly over the rows.
float CAnatomyDiagram::RowToDepth(int y) const
{
    const int n = (int)m_depthTable.size();
    if (g_evenSensorSpacing && n > 0) {
        // Rows outside the actual sensor span take the depth of the nearest span end.
        const int index = std::clamp((n - 1) - (y - m_layout.actualSpanTop), 0, n - 1);
        // The table starts at the bottom, so a row is counted back from its end: with 500 entries
        // and the actual top at 100, row 150 reads entry 449.
        return m_depthTable[index];
    }
    const int count = std::max(m_layout.channelCount, 1);
    const int N = (int)(g_displayDepths[count - 1] - g_displayDepths[0]);
    // A height of at least 1 avoids dividing by zero. With the bottom at 700, a height of 600 and
    // N = 24, row 400 lies 300 * 24 / 600 = 12 cm from the first depth.
    const int height = std::max(m_layout.spanBottom - m_layout.spanTop, 1);
    return (float)(m_layout.spanBottom - y) * (float)N / (float)height + g_displayDepths[0];
}

int CAnatomyDiagram::LineAt(int x, int y) const
{
    // An edge's handle before the sphincters' boxes, which may reach over the handles where
    // these stand right of the pressures.
    static const int kHitOrder[kLineCount] = {kLineLesUpper, kLineUesLower, kLineUesUpper, kLineLesLower, kLineUes,
                                              kLineLes, kLinePip, kLineGas, kLineTz};
    for (int line : kHitOrder) {
        // A hidden line cannot be picked, even though its outline still has points.
        if (!Shown(line))
            continue;
        const int outline = kLineOutline[line];
        const CPoint* p = m_handles[outline];
        const int left = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
        const int right = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
        // Left and top belong to the outline, right and bottom do not, so a point where two
        // handles touch falls to one of them.
        if (x >= left && x < right && y >= BoxTop(outline) && y < BoxBottom(outline))
            return line;
    }
    return -1;
}

int CAnatomyDiagram::SensorAt(int x, int y) const
{
    // The rectangles start out empty in the constructor, so until the markers are drawn there is
    // nothing to hit.
    if (!m_markersDrawn)
        return -1;
    // Where rectangles overlap, the sensor with the lowest index is returned.
    for (int i = 0; i < (int)m_sensorRects.size(); ++i)
        if (m_sensorRects[i].PtInRect(CPoint(x, y)))
            return i;
    return -1;
}
