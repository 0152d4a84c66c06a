// Landmark drags of the anorectal and colonic views: the edges and boxes move by the owner's
// pending offsets, stay inside the topography and apart, and give the edge depths and band rows.
#include <algorithm>
#include <cmath>

#include "analysis/render/AnatomyShapes.h"
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/diagramstate.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

using namespace anatomy;

namespace {

// Writes the y of the lower sphincter's points from LR into LL (or UR into UL).
void CopyY(const CPoint* from, CPoint* to)
{
    for (int p = 0; p < 4; ++p)
        to[p].y = from[p].y;
}

// Pending offset of an entry, written back when the view corrects it.
struct Offset {
    int* entry;
    int value;
    explicit Offset(int* p) : entry(p), value(Get(p)) {}
    void Set(int v)
    {
        value = v;
        if (entry)
            *entry = v;
    }
};

}  // namespace

double CAnatomyDiagram::PixelsPerCm() const
{
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    const double depthSpan = g_displayDepths[n - 1] - g_displayDepths[0];
    // Depths fall towards the top, so the span is negative: the distance counts.
    return depthSpan != 0 ? std::abs((m_pressureBottom - m_pressureTop) / depthSpan) : 0.0;
}

void CAnatomyDiagram::MoveLowerGutSphincters(diagramstate* st)
{
    PutBulgesOnWalls(st);
    Offset dU(st->uesOffset), dUU(st->uesUpperOffset), dUL(st->uesLowerOffset);
    Offset dLB(st->lesOffset), dLL(st->lesLowerOffset), dLU(st->lesUpperOffset);
    CPoint *UL = m_pUpperLeftBulge, *UR = m_pUpperRightBulge, *LL = m_pLowerLeftBulge, *LR = m_pLowerRightBulge;
    for (CPoint* s : {UL, UR}) {
        Shift(s, 0, 1, dU.value + dUU.value);
        Shift(s, 2, 3, dUL.value + dU.value);
    }
    for (CPoint* s : {LL, LR}) {
        Shift(s, 0, 1, dLL.value);
        Shift(s, 2, 3, dLU.value);
    }
    const int T = m_pressureTop, B = m_pressureBottom, g = 2 * m_handleHalf;
    const bool fUU = On(st->uesUpperDrag), fU = On(st->uesDrag), fUL = On(st->uesLowerDrag);
    const bool fLL = On(st->lesLowerDrag), fLB = On(st->lesDrag), fLU = On(st->lesUpperDrag);
    // Moves one edge (point p) to y, its outer point o to outerY, correcting the edge's offset.
    auto setEdge = [](CPoint* r, CPoint* l, int p, int o, int y, int outerY, Offset& d) {
        d.Set(y - (r[p].y - d.value));
        r[p].y = y;
        r[o].y = outerY;
        CopyY(r, l);
    };
    // A box drag that met a limit: the whole sphincter takes the corrected offset.
    auto moveWhole = [](CPoint* r, CPoint* l, int dy) {
        Shift(r, 0, 3, dy);
        Shift(l, 0, 3, dy);
    };
    if (UR[1].y <= T) {
        if (fUU)
            setEdge(UR, UL, 1, 0, T, T - m_bulgeSlope, dUU);
        if (fU) {
            const int old = dU.value;
            dU.Set(T - (UR[1].y - dU.value));
            moveWhole(UR, UL, dU.value - old);
        }
    }
    if (LR[1].y >= B) {
        if (fLL)
            setEdge(LR, LL, 1, 0, B, B + m_bulgeTail, dLL);
        if (fLB) {
            const int old = dLB.value;
            dLB.Set(B - (LR[1].y - dLB.value));
            moveWhole(LR, LL, dLB.value - old);
        }
    }
    if (LR[1].y - LR[2].y <= g) {
        if (fLL)
            setEdge(LR, LL, 1, 0, LR[2].y + g, LR[2].y + g + m_bulgeTail, dLL);
        if (fLU)
            setEdge(LR, LL, 2, 3, LR[1].y - g, LR[1].y - g - m_bulgeTail, dLU);
    }
    if (UR[2].y - UR[1].y <= g) {
        if (fUU)
            setEdge(UR, UL, 1, 0, UR[2].y - g, UR[2].y - g - m_bulgeSlope, dUU);
        if (fUL)
            setEdge(UR, UL, 2, 3, UR[1].y + g, UR[1].y + g + m_bulgeSlope, dUL);
    }
    if (LR[2].y - UR[2].y <= g) {
        if (fUL)
            setEdge(UR, UL, 2, 3, LR[2].y - g, LR[2].y - g + m_bulgeSlope, dUL);
        if (fLU)
            setEdge(LR, LL, 2, 3, UR[2].y + g, UR[2].y + g - m_bulgeTail, dLU);
        if (fLB) {
            const int old = dLB.value;
            dLB.Set((UR[2].y + g) - (LR[2].y - dLB.value));
            moveWhole(LR, LL, dLB.value - old);
        }
        // The rectum box keeps the upper bulges above the sphincter, as its edges are kept.
        if (fU) {
            const int old = dU.value;
            dU.Set((LR[2].y - g) - (UR[2].y - dU.value));
            moveWhole(UR, UL, dU.value - old);
        }
    }
}

void CAnatomyDiagram::MoveLowerGutHandles()
{
    const int xU = m_pUpperRightBulge[0].x + m_handleSpacing, xL = m_pLowerRightBulge[0].x + m_handleSpacing;
    const int h = m_handleHalf, h2 = 2 * h;
    SetX(m_pUesLowerHandle, xU, xU + h2);
    SetX(m_pUesUpperHandle, xU, xU + h2);
    SetX(m_pLesUpperHandle, xL, xL + h2);
    SetX(m_pLesLowerHandle, xL, xL + h2);
    // Each handle sits on its edge, also where a limit moved the edge under a box drag.
    SetY(m_pUesLowerHandle, m_pUpperRightBulge[2].y - h, m_pUpperRightBulge[2].y + h);
    SetY(m_pUesUpperHandle, m_pUpperRightBulge[1].y - h, m_pUpperRightBulge[1].y + h);
    SetY(m_pLesUpperHandle, m_pLowerRightBulge[2].y - h, m_pLowerRightBulge[2].y + h);
    SetY(m_pLesLowerHandle, m_pLowerRightBulge[1].y - h, m_pLowerRightBulge[1].y + h);
    OrderHandlesAndReadEdges();
}

void CAnatomyDiagram::MoveLowerGutMarkers(diagramstate* st)
{
    const int T = m_pressureTop, B = m_pressureBottom, mh = m_markerHeight, hm = mh / 2;
    const int xU = m_pUpperRightBulge[0].x + m_handleSpacing + 2 * m_handleHalf + 5;
    const int xL = m_pLowerRightBulge[0].x + m_handleSpacing + 2 * m_handleHalf + 5;
    SetX(m_pUesBox, xU, xU + m_boxWidth);
    Shift(m_pUesBox, 0, 3, Get(st->uesOffset));
    SetX(m_pLesBox, xL, xL + m_boxWidth);
    Shift(m_pLesBox, 0, 3, Get(st->lesOffset));
    // The peak box's centre stays on the topography, where the user can grab it again.
    const int yc = m_pLesBox[0].y - m_boxHeight / 2;
    if (yc < T || yc > B)
        Shift(m_pLesBox, 0, 3, std::clamp(yc, T, B) - yc);
    const int xb = m_pLesBox[0].x;
    for (CPoint* s : {m_pPipMarker, m_pGasMarker, m_pTzMarker})
        SetX(s, xb, xb + m_markerWidth);
    Shift(m_pPipMarker, 0, 3, Get(st->pipOffset));
    Shift(m_pGasMarker, 0, 3, Get(st->gasOffset));
    Shift(m_pTzMarker, 0, 3, Get(st->tzOffset));
    KeepTzBetweenSphincters();
    KeepGasOnTopography();
    // The boxes keep their depths until they are moved, shown or not; the rectum box's is its
    // row's in a straight line over the topography, whatever the display mode.
    const int yRectum = m_pUesBox[0].y + hm, yPeak = m_pLesBox[0].y - m_boxHeight / 2, yOut = m_pGasMarker[0].y + hm;
    ReadLandmarkDepth(kReadUesBox, yRectum, LinearDepth(yRectum), m_uesBoxDepth);
    ReadLandmarkDepth(kReadLesBox, yPeak, Depth(yPeak), m_lesBoxDepth);
    ReadLandmarkDepth(kReadGas, yOut, Depth(yOut), m_gasDepth);
    g_outerLandmarkDepth = m_gasDepth;
    const double k = PixelsPerCm();
    if (m_pPipMarker[0].y + hm - k <= T) {
        const int y0 = (int)(T - (hm - k));
        SetY(m_pPipMarker, y0, y0 + mh);
    } else if (m_pPipMarker[3].y - hm + k >= B) {
        const int y3 = (int)(B + hm - k);
        SetY(m_pPipMarker, y3 - mh, y3);
    }
    if (st->pipRowGreen) {
        const int c = m_pPipMarker[0].y + hm;
        *st->pipRowGreen = (int)(B - (c - k));
        if (st->pipRowBlue)
            *st->pipRowBlue = (int)(*st->pipRowGreen - 2 * k);
    }
}
