// The study view's anorectal schematic: rectum and anal canal with the anal sphincter, the
// tissue lines and the outside below the verge, the proximal and distal edges, and the
// rectum, peak and outside boxes.
#include <algorithm>

#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/render/diagramstate.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"

namespace {

// A null flag pointer counts as hidden, so a part whose flag is missing is simply not drawn.
bool On(const BYTE* p) { return p && *p; }

}  // namespace

// Reads the record table that DrawLowerGutProfile fills, so the pressure is as recent as that
// method's last run. Record 0 belongs to the lowest sensor row and later records lie higher, which
// is why the index counts back from the last one. A box or record outside the table gives 0.0.
float CAnatomyDiagram::StudyPeakPressure() const
{
    const int boxTop = m_pLesBox[3].y;
    if (boxTop <= 0 || boxTop >= kAnorectalProfileRecords)
        return 0.0f;
    // With a last record of 400, boxTop 100 and m_pressureTop 20 this picks record 280. An empty
    // profile has -1 as its last index, so the result is negative and the check below returns 0.0.
    const int record = g_anorectalProfileLast - (boxTop + m_pressureTop);
    if (record < 0 || record > g_anorectalProfileLast || record >= kAnorectalProfileRecords)
        return 0.0f;
    return g_anorectalProfile[record][0];
}

// Paints from back to front: background, sphincter and tissue, white outside, ladder and marks,
// handles, boxes, guide lines, and last the strips and the curve. Texts go straight to the device
// here, without the label placement DrawEsophagus uses, so a later step can paint over them.
void CAnatomyDiagram::DrawAnorectum(CDC* dc, CDC*, diagramstate* st)
{
    if (!dc || !st || !Shape(0))
        return;
    dc->FillSolidRect(&m_rect, RGB(252, 200, 200));
    // The owner's newest values, from the first call on.
    if (st->channelValues)
        m_channelValues = st->channelValues;
    dc->SetBkMode(TRANSPARENT);
    MoveSphincters(st, true);
    CPoint *LL = m_pLowerLeftBulge, *LR = m_pLowerRightBulge;
    const COLORREF blue = RGB(45, 97, 174);
    FillStudyRegion(dc, LL, 4, blue);
    FillStudyRegion(dc, LR, 4, blue);

    // The tissue lines from the sphincter's upper and lower ends out to the pane's sides.
    const int xL = LeftWallX(), xR = RightWallX(), yTop = TubeTop();
    const int t = m_marginLeft / 3, d = (m_rightX - xR) / 6;
    // The upper tissue lines are written into the outlet members, not locals, because
    // FillStudyOutside builds its white contours from them. The lower lines q and r are needed
    // only in this method.
    CPoint* lo = m_leftOutlet;
    CPoint* ro = m_rightOutlet;
    lo[0] = CPoint(m_leftAnchor.x, LL[3].y);
    lo[1] = CPoint(lo[0].x - t, lo[0].y + 15);
    lo[2] = CPoint(lo[1].x - t, lo[1].y);
    lo[3] = CPoint(m_rect.left - 1, lo[2].y - 5);
    ro[0] = CPoint(xR, LL[3].y);
    ro[1] = CPoint(xR + t, lo[0].y + 15);
    ro[2] = CPoint(ro[1].x + t, ro[1].y);
    ro[3] = CPoint(ro[2].x + d, ro[2].y - 8);
    ro[4] = CPoint(ro[3].x + d, ro[3].y - 6);
    ro[5] = CPoint(ro[4].x + d, ro[4].y - 2);
    ro[6] = CPoint(m_rightX, ro[5].y - 6);
    CPoint q[4], r[7];
    q[0] = CPoint(xL, LL[0].y);
    q[1] = CPoint(q[0].x - t, q[0].y + 15);
    q[2] = CPoint(q[1].x - t, q[1].y + 10);
    q[3] = CPoint(m_rect.left - 1, q[2].y + 5);
    r[0] = CPoint(xR, LL[0].y);
    r[1] = CPoint(xR + d, q[1].y);
    r[2] = CPoint(r[1].x + d, q[2].y);
    r[3] = CPoint(r[2].x + d, r[2].y);
    r[4] = CPoint(r[3].x + d, r[3].y - 2);
    r[5] = CPoint(r[4].x + d, r[4].y - 4);
    r[6] = CPoint(m_rightX, r[5].y - 6);
    // One closed ring: the left lower line reversed so that it runs left to right, then the right
    // one in slots 4 to 10, the two bottom corners of the pane, and the first point again.
    CPoint outside[14] = {q[3], q[2], q[1], q[0]};
    std::copy(r, r + 7, outside + 4);
    outside[11] = CPoint(m_rightX, m_rect.bottom);
    outside[12] = CPoint(m_rect.left - 1, m_rect.bottom);
    outside[13] = q[3];
    // The outline: the upper lines and the walls, at last with the lower lines over them.
    auto outline = [&](int width, bool lower, int leftFoot) {
        CPen pen(PS_SOLID, width, blue);
        CPen* oldPen = dc->SelectObject(&pen);
        dc->Polyline(lo, 4);
        dc->Polyline(ro, 7);
        if (lower) {
            dc->Polyline(q, 4);
            dc->Polyline(r, 7);
        }
        dc->MoveTo(xL, leftFoot);
        dc->LineTo(xL, yTop);
        dc->MoveTo(xR, LR[0].y);
        dc->LineTo(xR, yTop);
        dc->SelectObject(oldPen);
    };
    // This first outline goes under the white fills, which cover the part of the stroke that lies
    // outside the tissue. The sphincter is filled again afterwards because those fills share its
    // edges.
    outline(4, false, LL[0].y);
    FillStudyOutside(dc, xR);
    FillStudyRegion(dc, outside, 14, RGB(255, 255, 255));
    FillStudyRegion(dc, LL, 4, blue);
    FillStudyRegion(dc, LR, 4, blue);

    // Below 24 channels each visible row gets its name and depth, from 24 on only every fifth one.
    // The pressures are written for all visible channels, whatever the value flags say.
    DrawStudyLadder(dc, StudyChannels() < 24, true, false);
    DrawStudySensorMarks(dc, true);
    MoveStudyHandles(st, true);
    ReadStudyEdges();
    // Drawn again, one pixel wider and with the lower lines, so that the outline lies over the
    // fills and sensor marks made since the first pass.
    outline(5, true, LR[0].y);
    const int h = m_handleHalf, hs = m_handleSpacing, x = LR[0].x + hs;
    {
        // Rounded bars on both sides of the sphincter.
        CPen bar(PS_SOLID, 1, RGB(204, 204, 204));
        CPen* oldPen = dc->SelectObject(&bar);
        CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
        // Both bars take their height from the right bulge's points 1 and 2, which keeps them
        // level with each other and with the edge handles drawn on the right one.
        dc->RoundRect(x, LR[2].y, x + 2 * h, LR[1].y, 40, 40);
        dc->RoundRect(LL[0].x - hs - 2 * h, LR[2].y, LL[0].x - hs, LR[1].y, 40, 40);
        // The old pen goes back before the block ends, since GDI does not delete a pen that is
        // still selected into a device context.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    CString text;
    {
        CPen edgePen(PS_SOLID, 1, RGB(0, 0, 0));
        CBrush red(RGB(255, 0, 0));
        CPen* oldPen = dc->SelectObject(&edgePen);
        CBrush* oldBrush = dc->SelectObject(&red);
        dc->SetTextColor(RGB(255, 0, 0));
        const struct {
            const BYTE* shown;
            int y;
            const char* name;
            float depth;
        } edges[2] = {{st->showLesLower, LR[1].y, "远端", m_lesLowerDepth},
                      {st->showLesUpper, LR[2].y, "近端", m_lesUpperDepth}};
        for (const auto& e : edges)
            if (On(e.shown)) {
                dc->Ellipse(x, e.y - h, x + 2 * h, e.y + h);
                text.Format("%s%.1f", e.name, e.depth);
                dc->TextOut(x + U(2) + h + 5, e.y - V(7), text);
            }
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    MoveStudyMarkers(st, true);

    const int mh = m_markerHeight, bh = m_boxHeight;
    CPoint *ues = m_pUesBox, *les = m_pLesBox, *gas = m_pGasMarker;
    CPen thin(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&thin);
    // Three sides of the peak and outside boxes, from corner 0 round to 3; the side lambda adds
    // the fourth. The rectum box gets only that fourth side, as a bracket.
    for (int j = 0; j < 3; ++j)
        for (const auto& [shown, box] : {std::pair{st->showLes, les}, std::pair{st->showGas, gas}})
            if (On(shown)) {
                dc->MoveTo(box[j].x + 20, box[j].y);
                dc->LineTo(box[j + 1].x + 20, box[j + 1].y);
            }
    dc->SetTextColor(RGB(0, 0, 255));
    auto side = [&](const CPoint* box) {
        dc->MoveTo(box[3].x + 20, box[3].y);
        dc->LineTo(box[0].x + 20, box[0].y);
    };
    auto value = [&](int tx, int y, float v) {
        text.Format("%.1f", v);
        dc->TextOut(tx, y, text);
    };
    if (On(st->showUes)) {
        side(ues);
        dc->MoveTo(ues[0].x + 20, ues[0].y + bh / 2);
        dc->LineTo(m_rect.left + 20, ues[0].y + bh / 2);
        const int tx = ues[0].x + U(10) + 20;
        dc->TextOut(tx, ues[0].y + V(4), "直肠");
        // The rectum value is a length: edges at 1.5 and 4.0 give 2.5.
        value(tx, ues[0].y + mh / 2, m_uesLowerDepth - m_uesUpperDepth);
    }
    // The distance from the distal edge to the peak box's centre.
    m_edgeToCentre = m_lesLowerDepth - m_lesBoxDepth;
    if (On(st->showLes)) {
        side(les);
        const int tx = les[0].x + U(10) + 20;
        dc->TextOut(tx, les[3].y + V(4), "峰值");
        value(tx, les[3].y + mh / 2, StudyPeakPressure());
        value(tx, les[3].y + mh / 2 + 30, m_edgeToCentre);
    }
    if (On(st->showGas)) {
        side(gas);
        const int tx = gas[0].x + U(5) + 20;
        dc->TextOut(tx, gas[0].y + V(4), "体外");
        value(tx, gas[0].y + mh / 2, m_gasDepth);
    }

    CPen guide(PS_SOLID, 1, RGB(205, 205, 205));
    dc->SelectObject(&guide);
    const struct {
        const BYTE* shown;
        int x, y;
    } guides[4] = {{st->showLes, les[0].x + 20, les[0].y - bh / 2},
                   {st->showGas, gas[0].x + 20, gas[0].y + bh / 2},
                   {st->showLesUpper, x + 20, LR[2].y},
                   {st->showLesLower, x + 20, LR[1].y}};
    for (const auto& g : guides)
        if (On(g.shown)) {
            dc->MoveTo(g.x, g.y);
            dc->LineTo(m_rect.left + 20, g.y);
        }
    // Takes both thin and guide out of the device context before they are destroyed.
    dc->SelectObject(oldPen);
    StudyPipBand(st);

    DrawStudyStrips(dc, st->colorBuffer);
    DrawStudyMidLine(dc, PS_SOLID);
    // The curve takes the pressures in mmHg as pixel offsets from the mid line.
    BuildProfileCurve(m_channelValues, m_imageHeight, StudyChannels(), true);
    DrawStudyProfile(dc, m_pressureTop, m_pressureBottom);
    // The early return at the top skips this, so a call without a device context or shape leaves
    // the offsets as they were.
    ClearDragOffsets(st);
}
