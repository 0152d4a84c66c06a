// Anorectal and colonic views of the topography window: the rectum and anal canal with the
// sphincter (or the colon as a plain tube), the sensor ladder, edge markers, landmark boxes
// with their depths, lines across the topography, catheter strips, mid line and profile.
#include <algorithm>

#include "analysis/render/AnatomyShapes.h"
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/diagramstate.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CRgn.h"

using namespace anatomy;

// Draws the anorectal and the colonic view through one shared routine, where the colon flag
// replaces sphincter, arcs and balloon with a plain tube and changes colours and texts. The
// routine first applies the pending drags to the sphincter edges, then sets the handles, then the
// boxes, because each step reads positions the one before has settled. Shapes and lines are
// painted along the way, while texts are only collected in m_labels and written near the end, over
// everything else. The landmarks are published last, from their final positions.
void CAnatomyDiagram::DrawAnorectumMeasured(CDC* dc, CDC* cloudDc, diagramstate* st, BYTE useColumn, int column,
                                            int, int)
{
    DrawLowerGutMeasured(dc, cloudDc, st, useColumn, column, false);
}

void CAnatomyDiagram::DrawColonMeasured(CDC* dc, CDC* cloudDc, diagramstate* st, BYTE useColumn, int column, int,
                                        int)
{
    DrawLowerGutMeasured(dc, cloudDc, st, useColumn, column, true);
}

void CAnatomyDiagram::LineClearOfPressures(CDC* dc, int from, int to, int y)
{
    // A sensor's pressure on the line's row breaks it a space wide on either side, so that no
    // dot of the line stands before the pressure as a minus sign.
    int x = from;
    // Works from right to left. With from = 200, to = 20 and a 20 pixel wide pressure at x = 100
    // and a gap of 3, it draws 200 to 123 and then 97 to 20. The text extent depends on the
    // selected font, so the labels' font must be selected in dc during the call.
    for (const DiagramLabel& label : m_labels) {
        const CSize size = dc->GetTextExtent(label.text);
        if (label.x != m_pressureColumnX || y < label.y || y >= label.y + size.cy || label.x >= x)
            continue;
        dc->MoveTo(x, y);
        dc->LineTo(std::max(label.x + size.cx + kTextGap, to), y);
        x = label.x - kTextGap;
    }
    if (x > to) {
        dc->MoveTo(x, y);
        dc->LineTo(to, y);
    }
}

void CAnatomyDiagram::DrawLowerGutMeasured(CDC* dc, CDC* cloudDc, diagramstate* st, BYTE useColumn, int column,
                                           bool colon)
{
    if (!dc || !st || !Shape(0))
        return;
    const int xL = LeftWallX(), xR = RightWallX(), B = m_pressureBottom;
    const int hh = m_handleHalf, hs = m_handleSpacing, mh = m_markerHeight, bh = m_boxHeight;
    dc->FillSolidRect(&m_rect, RGB(252, 200, 200));
    CFont* oldFont = g_listFont.GetSafeHandle() ? dc->SelectObject(&g_listFont) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    ClearLabels();
    // Applies the drag offsets and writes back those a limit shortened. It has to run before the
    // arcs, bars and boxes below, which take their rows from the moved edges.
    MoveLowerGutSphincters(st);
    // In these four-point shapes, point 1 is the lower edge and point 2 the upper edge; points 0
    // and 3 are the outer ends below and above them. LL and LR point at the live shapes, so later
    // moves show through them.
    const CPoint *LL = m_pLowerLeftBulge, *LR = m_pLowerRightBulge;

    // Outside of the body: white beside the rectum, below the verge, or beside the colon.
    CBrush white(RGB(255, 255, 255));
    CPoint leftArc[4], rightArc[7];
    CPoint leftDownArc[4], rightDownArc[7];
    if (colon) {
        const int bottom = m_rect.bottom;
        const CPoint left[5] = {{0, 0}, {xL, 0}, {xL, bottom}, {0, bottom}, {0, 0}};
        const CPoint right[5] = {{m_rightX, 0}, {xR, 0}, {xR, bottom}, {m_rightX, bottom}, {m_rightX, 0}};
        std::copy(left, left + 5, m_leftBorder);
        std::copy(right, right + 5, m_rightBorder);
        for (const CPoint* border : {m_leftBorder, m_rightBorder}) {
            CRgn region;
            region.CreatePolygonRgn(border, 5, ALTERNATE);
            dc->FillRgn(&region, &white);
        }
    } else {
        // The left arc steps by thirds of the left margin, the lower right arc by sixths of the
        // space right of the wall. With xR = 200 and m_rightX = 260, d is 10 and its points stand
        // at 200, 210 and so on to 260. The last point uses m_rightX itself, so rounding leaves no
        // gap at the edge.
        const int a = m_marginLeft / 3, d = (m_rightX - xR) / 6, top = LL[3].y, verge = LL[0].y;
        const CPoint la[4] = {{xL, top}, {xL - a, top + 15}, {xL - 2 * a, top + 15}, {m_rect.left - 1, top + 10}};
        const CPoint lda[4] = {
            {xL, verge}, {xL - a, verge + 15}, {xL - 2 * a, verge + 25}, {m_rect.left - 1, verge + 30}};
        const CPoint ra[7] = {{xR, top},
                              {xR + a, top + 15},
                              {xR + 2 * a, top + 15},
                              {xR + 2 * a + d, top + 7},
                              {xR + 2 * a + 2 * d, top + 1},
                              {xR + 2 * a + 3 * d, top - 1},
                              {m_rightX, top - 7}};
        const CPoint rda[7] = {{xR, verge},          {xR + d, verge + 15},     {xR + 2 * d, verge + 25},
                               {xR + 3 * d, verge + 25}, {xR + 4 * d, verge + 23}, {xR + 5 * d, verge + 19},
                               {m_rightX, verge + 13}};
        // Kept beyond this block because the same arcs are stroked as the body's outline later,
        // over the white fill.
        std::copy(la, la + 4, leftArc);
        std::copy(lda, lda + 4, leftDownArc);
        std::copy(ra, ra + 7, rightArc);
        std::copy(rda, rda + 7, rightDownArc);
        CPoint out[14];
        // The left arc runs outwards from the wall, so it is reversed here: the outline then goes
        // left to right along both arcs and back along the bottom without crossing itself. 4 + 7
        // points, two corners and the closing point make 14.
        for (int k = 0; k < 4; ++k)
            out[k] = leftDownArc[3 - k];
        std::copy(rightDownArc, rightDownArc + 7, out + 4);
        out[11] = CPoint(m_rightX, m_rect.bottom);
        out[12] = CPoint(m_rect.left - 1, m_rect.bottom);
        out[13] = out[0];
        m_leftContour[0] = CPoint(0, 0);
        m_leftContour[1] = CPoint(xL, 0);
        std::copy(leftArc, leftArc + 4, m_leftContour + 2);
        m_leftContour[6] = CPoint(0, 0);
        m_rightContour[0] = CPoint(xR, 0);
        m_rightContour[1] = CPoint(xR, top);
        // Starts at the arc's second point, since its first, (xR, top), is already entry 1.
        std::copy(rightArc + 1, rightArc + 7, m_rightContour + 2);
        m_rightContour[8] = CPoint(m_rightX, 0);
        m_rightContour[9] = CPoint(xR, 0);
        const std::pair<const CPoint*, int> regions[3] = {{m_leftContour, 7}, {out, 14}, {m_rightContour, 10}};
        for (const auto& [points, count] : regions) {
            CRgn region;
            region.CreatePolygonRgn(points, count, ALTERNATE);
            dc->FillRgn(&region, &white);
        }
        // The anal sphincter.
        CBrush blue(RGB(45, 97, 174));
        CPen edge(PS_SOLID, 1, RGB(45, 97, 174));
        CBrush* oldBrush = dc->SelectObject(&blue);
        CPen* oldPen = dc->SelectObject(&edge);
        dc->Polygon(LL, 4);
        dc->Polygon(LR, 4);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    // Sets the handles on the moved edges in both views. The edge dots below take their rows from
    // these handles.
    MoveLowerGutHandles();
    if (!colon) {
        // Bars beside both walls over the sphincter's length.
        CBrush bar(RGB(199, 255, 254));
        CPen round(PS_SOLID, 1, RGB(204, 204, 204));
        CBrush* oldBrush = dc->SelectObject(&bar);
        CPen* oldPen = dc->SelectObject(&round);
        // The bar fills the same columns as the sphincter's handles, hs pixels from the wall and 2
        // * hh wide. The left one mirrors it but takes its rows from the right shape too.
        dc->RoundRect(LR[0].x + hs, LR[2].y, LR[0].x + hs + 2 * hh, LR[1].y, 40, 40);
        dc->RoundRect(LL[0].x - hs - 2 * hh, LR[2].y, LL[0].x - hs, LR[1].y, 40, 40);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    if (g_hrmDisplay.pressureCurve)
        LoadProfileValues(column);
    CPen penBlue(PS_DOT, 1, RGB(0, 0, 168));
    CPen* oldPen = dc->SelectObject(&penBlue);
    DrawSensorLadder(dc, &penBlue);
    if (!colon) {
        CPen outline(PS_SOLID, 5, RGB(45, 97, 174));
        dc->SelectObject(&outline);
        dc->Polyline(leftArc, 4);
        dc->Polyline(leftDownArc, 4);
        dc->Polyline(rightArc, 7);
        dc->Polyline(rightDownArc, 7);
        const int wallTop = m_pressureBottom - m_imageHeight;
        dc->MoveTo(xL, LR[0].y);
        dc->LineTo(xL, wallTop);
        dc->MoveTo(xR, LR[0].y);
        dc->LineTo(xR, wallTop);
        // The outline pen is destroyed at the end of this block, so it must be out of the device
        // context by then; the dotted pen is also the one the later lines expect.
        dc->SelectObject(&penBlue);
    }

    // Edge markers with their depths; the colon's are blue and 10 pixels further right.
    CString text;
    {
        const COLORREF colour = colon ? RGB(0, 0, 255) : RGB(255, 0, 0);
        const int shift = colon ? 10 : 0;
        CPen circle(PS_SOLID, 1, RGB(0, 0, 0));
        CBrush fill(colour);
        dc->SelectObject(&circle);
        CBrush* oldBrush = dc->SelectObject(&fill);
        dc->SetTextColor(colour);
        // The dot sits directly right of the bar: with LR[0].x = 100, hs = 5 and hh = 4 the bar
        // covers 105 to 113 and the dot 113 to 121, or 123 to 131 for the colon.
        const int x0 = LR[0].x + hs + 2 * hh + shift, x1 = LR[0].x + hs + 4 * hh + shift;
        // The text starts right of the dot, which would cover its first character.
        const int xt = std::max(LR[0].x + hs + U(2) + 3 * hh + 5 + shift, x1 + 3);
        if (On(st->showLesLower)) {
            dc->Ellipse(x0, m_pLesLowerHandle[0].y, x1, m_pLesLowerHandle[3].y);
            // The lower edge is labelled as the descending colon or the distal end, the upper edge
            // below as the transverse colon or the proximal end. Both formats must keep exactly
            // one floating-point field.
            text.Format(colon ? " 降结肠:%.2f" : "远端:%.2f", g_lesLowerEdge);
            AddLabel(dc, xt, LR[1].y - V(7), text);
        }
        if (On(st->showLesUpper)) {
            dc->Ellipse(x0, m_pLesUpperHandle[0].y, x1, m_pLesUpperHandle[3].y);
            text.Format(colon ? " 横结肠:%.2f" : "近端:%.2f", g_lesUpperEdge);
            AddLabel(dc, xt, LR[2].y - V(7), text);
        }
        dc->SelectObject(&penBlue);
        dc->SelectObject(oldBrush);
    }
    // Moves the boxes by the offsets as corrected above, so a drag stopped after 5 of 12 rows
    // moves its box by 5 as well. It also refreshes the box depths and g_outerLandmarkDepth, which
    // the texts below print.
    MoveLowerGutMarkers(st);

    // Landmark blocks: the box's left side and a line to the left edge at its centre. Their texts,
    // like the edges', are written at the end, whole over the profile curve.
    auto block = [&](const CPoint* box, int yc) {
        dc->MoveTo(box[3].x + 20, box[3].y);
        dc->LineTo(box[0].x + 20, box[0].y);
        // The line can only break at pressures already in m_labels, so blocks are drawn after the
        // sensor ladder.
        LineClearOfPressures(dc, box[0].x + 20, m_rect.left + 20, yc);
    };
    if (!colon && On(st->showLes)) {
        const CPoint* box = m_pLesBox;
        // This box has its first point at the bottom, so its centre lies above box[0]; the rectum
        // and GAS shapes start at the top and add half the height instead.
        const int yc = box[0].y - bh / 2, x = box[0].x + U(10) + 20;
        block(box, yc);
        dc->SetTextColor(RGB(0, 0, 255));
        AddLabel(dc, x, box[3].y + V(4) - 15, "峰值");
        // The sphincter's length, then the distance from its lower edge to the box's centre.
        // Depths grow downwards, so both come out positive: edges at 5.0 and 1.5 with the box at
        // 3.0 print 3.50 and 2.00.
        text.Format("%.2f", g_lesLowerEdge - g_lesUpperEdge);
        AddLabel(dc, x, box[3].y + mh / 2, text);
        g_sphincterEdgeToCentre = g_lesLowerEdge - m_lesBoxDepth;
        text.Format("%.2f", g_sphincterEdgeToCentre);
        AddLabel(dc, x, box[3].y + mh / 2 + 15, text);
    }
    if (On(st->showUes)) {
        const CPoint* box = m_pUesBox;
        const int x = box[0].x + U(10) + 20;
        block(box, box[0].y + bh / 2);
        dc->SetTextColor(RGB(0, 0, 255));
        AddLabel(dc, x, box[0].y + V(4), colon ? "升结肠" : "直肠");
        text.Format("%.2f", m_uesBoxDepth);
        AddLabel(dc, x, box[0].y + mh / 2, text);
    }
    if (On(st->showGas)) {
        const CPoint* box = m_pGasMarker;
        const int x = box[0].x + U(5) + 20;
        block(box, box[0].y + bh / 2);
        AddLabel(dc, x, box[0].y + V(4), colon ? "乙状结肠" : "体外");
        text.Format("%.2f", g_outerLandmarkDepth);
        AddLabel(dc, x, box[0].y + mh / 2, text);
    }
    if (On(st->showLesUpper)) {
        dc->MoveTo(LR[0].x + hs, LR[2].y);
        dc->LineTo(m_rect.left, LR[2].y);
    }
    if (On(st->showLesLower)) {
        dc->MoveTo(LR[0].x + hs, LR[1].y);
        dc->LineTo(m_rect.left, LR[1].y);
    }
    // Repeats the landmark lines on the topography when a context for it is given. They use the
    // diagram's own rows, so both pictures must share their vertical coordinates, and whatever pen
    // the caller selected there.
    if (cloudDc) {
        const std::pair<const BYTE*, int> lines[4] = {{st->showLesUpper, LR[2].y},
                                                      {st->showLesLower, LR[1].y},
                                                      {st->showLes, m_pLesBox[0].y - bh / 2},
                                                      {st->showGas, m_pGasMarker[0].y + bh / 2}};
        for (const auto& [shown, y] : lines)
            if (On(shown)) {
                cloudDc->MoveTo(0, y);
                cloudDc->LineTo(m_imageWidth, y);
            }
    }

    // The catheter: colour strips always, the balloon in the rectum, the sensor circles.
    DrawCatheterBand(dc, st->colorBuffer, useColumn, column);
    if (!colon)
        DrawBalloon(dc);
    DrawSensorScale(dc);
    const int n = std::min(m_channelCount, kCloudSensorRowCount);
    const int xM = (int)(m_marginLeft + m_wallWidth + m_stripWidth + m_lumenWidth * 0.5 + 5 + 4);
    {
        CPen mid(PS_SOLID, 1, RGB(0, 0, 0));
        dc->SelectObject(&mid);
        dc->MoveTo(xM, B);
        // Ends at the row of the topmost sensor in use; without channels both ends are B and the
        // line has no length.
        dc->LineTo(xM, n > 0 ? (int)(B - (g_cloudSensorRows[n - 1] - g_cloudSensorRows[0])) : B);
        dc->SelectObject(&penBlue);
    }
    if (g_hrmDisplay.pressureCurve)
        DrawLowerGutProfile(dc, xM, !colon && On(st->showLes));
    // The ladder's and the landmarks' texts over the outline, the catheter and the curve.
    WriteLabels(dc);
    // Restored only after the texts are written, since they need the list font; penBlue is local
    // and must not stay selected when it is destroyed.
    dc->SelectObject(oldPen);
    if (oldFont)
        dc->SelectObject(oldFont);
    PublishLandmarks(st);
}
