// Landmark bookkeeping of the study view's schematics: the pending drags moved within their
// bounds, the depth of a row, the edge and marker depths, the PIP band and the cleared drags.
#include <algorithm>

#include "analysis/engine/EsoSummary.h"
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/render/diagramstate.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Applies pending landmark drags to the schematic's points and reads back the depths where the
// shapes then stand. Handles, boxes and markers are shifted by the offsets in diagramstate and
// held within limits; the pixel rows of bulges, boxes and markers become depths through
// StudyDepth, from a per-row table or along a straight line. ReadStudyEdges rebuilds that table,
// while MoveStudyMarkers uses it as it stands, so the edges are read first. Shifts add to the
// points' present positions: repeating a move on the same points with uncleared offsets applies
// the drag twice.
const int kStudyRowDepths = 1000;

// Offsets and drag flags are optional: a null pointer reads as no movement or no drag.
int Get(const int* p) { return p ? *p : 0; }
bool On(const BYTE* p) { return p && *p; }

void Shift(CPoint* s, int dy)
{
    for (int p = 0; p < 4; ++p)
        s[p].y += dy;
}

// Points 0 and 1 form the top edge and 2 and 3 the bottom one; the overlap tests below rely on
// this order.
void SetY(CPoint* s, int y0, int y1)
{
    s[0].y = s[1].y = y0;
    s[2].y = s[3].y = y1;
}

}  // namespace

int CAnatomyDiagram::StudySpan() const
{
    // The clamp keeps n - 1 inside the axis table even without channels. One channel gives a span
    // of 0, which the dividing callers test for.
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    return (int)(g_displayDepths[n - 1] - g_displayDepths[0]);
}

int CAnatomyDiagram::StudyDepthUnit() const
{
    const int spanInt = StudySpan();
    // Whole pixels per unit of depth, rounded down: 590 pixels over a span of 35 give 16.
    return spanInt != 0 ? (m_pressureBottom - m_pressureTop) / spanInt : 0;
}

void CAnatomyDiagram::BuildStudyRowDepths()
{
    // Bounded by both sources, so the copies into the key and the row lookups stay in range.
    const int n = std::min(m_channelCount, (int)std::min(m_sensorDepths.size(), (size_t)kCloudSensorRowCount));
    // The table follows the real sensor depths and rows: a drag that changed neither keeps it.
    std::vector<float>& key = m_studyRowKey[0];
    key.clear();
    if (g_hrmDisplay.evenSpacing && n >= 2) {
        key.push_back((float)m_impedanceBottom);
        key.insert(key.end(), m_sensorDepths.begin(), m_sensorDepths.begin() + n);
        key.insert(key.end(), g_viewRealSensorRows, g_viewRealSensorRows + n);
    }
    // The flag is needed because an empty key, meaning no even spacing, would equal the initial
    // empty one.
    if (m_studyRowsBuilt && key == m_studyRowKey[1])
        return;
    m_studyRowKey[1].swap(key);
    m_studyRowsBuilt = true;
    m_studyRowDepths.clear();
    if (!g_hrmDisplay.evenSpacing || n < 2)
        return;
    // Sensor 0 sits on the bottom row and later sensors above it, so the table runs from the
    // bottom upward.
    auto row = [&](int i) { return (int)(m_impedanceBottom - (g_viewRealSensorRows[i] - g_viewRealSensorRows[0])); };
    for (int i = 0; i + 1 < n; ++i) {
        const int count = row(i) - row(i + 1);
        if (count <= 0)
            continue;
        // Depths 40 and 38 four rows apart give a step of 0.5 and store 40, 39.5, 39 and 38.5. The
        // next pair supplies the 38, so no row is stored twice.
        const float step = (m_sensorDepths[i] - m_sensorDepths[i + 1]) / (float)count;
        for (int k = 0; k < count && (int)m_studyRowDepths.size() < kStudyRowDepths; ++k)
            m_studyRowDepths.push_back(m_sensorDepths[i] - (float)k * step);
    }
}

float CAnatomyDiagram::StudyDepth(int y) const
{
    if (!m_studyRowDepths.empty()) {
        // Rows past either end of the table read its end.
        const int last = (int)m_studyRowDepths.size() - 1;
        // The last entry belongs to the top row. With 100 entries and the top at 50, y = 60 reads
        // entry 89.
        return m_studyRowDepths[std::clamp(last - (y - m_impedanceTop), 0, last)];
    }
    const int dh = m_pressureBottom - m_pressureTop;
    if (dh == 0)
        return g_displayDepths[0];
    return (float)((m_pressureBottom - y) * StudySpan()) / (float)dh + g_displayDepths[0];
}

// Each handle takes its sphincter's common offset plus its own. Overlaps are then resolved by
// moving a dragged handle flush against its neighbour; without a matching drag flag the overlap
// stays. The tests run in order on the updated positions, so a later one can move a handle again.
void CAnatomyDiagram::MoveStudyHandles(diagramstate* st, bool anorectal)
{
    if (anorectal) {
        const int x = m_pUpperRightBulge[0].x + m_handleSpacing;
        m_pUesLowerHandle[0].x = m_pUesLowerHandle[3].x = x;
        m_pUesLowerHandle[1].x = m_pUesLowerHandle[2].x = x + 2 * m_handleHalf;
    }
    Shift(m_pUesLowerHandle, Get(st->uesOffset) + Get(st->uesLowerOffset));
    Shift(m_pLesUpperHandle, Get(st->lesOffset) + Get(st->lesUpperOffset));
    Shift(m_pUesUpperHandle, Get(st->uesOffset) + Get(st->uesUpperOffset));
    Shift(m_pLesLowerHandle, Get(st->lesOffset) + Get(st->lesLowerOffset));
    const int h2 = 2 * m_handleHalf;
    CPoint *uesLower = m_pUesLowerHandle, *lesUpper = m_pLesUpperHandle, *uesUpper = m_pUesUpperHandle,
           *lesLower = m_pLesLowerHandle;
    // With a handle height of 10, a lower UES handle ending at 210 and a dragged upper LES handle
    // starting at 205, the latter becomes 210 to 220. In the anorectal case the upper LES handle
    // is not moved by these tests.
    if (lesUpper[0].y <= uesLower[3].y) {
        if (!anorectal && On(st->lesUpperDrag))
            SetY(lesUpper, uesLower[3].y, uesLower[3].y + h2);
        else if (On(st->uesLowerDrag))
            SetY(uesLower, lesUpper[0].y - h2, lesUpper[0].y);
    }
    if (lesLower[0].y <= lesUpper[3].y) {
        if (!anorectal && On(st->lesUpperDrag))
            SetY(lesUpper, lesLower[0].y - h2, lesLower[0].y);
        else if (On(st->lesLowerDrag))
            SetY(lesLower, lesUpper[3].y, lesUpper[3].y + h2);
    }
    if (uesLower[0].y <= uesUpper[3].y) {
        if (On(st->uesLowerDrag))
            SetY(uesLower, uesUpper[3].y, uesUpper[3].y + h2);
        else if (On(st->uesUpperDrag))
            SetY(uesUpper, uesLower[0].y - h2, uesLower[0].y);
    }
}

void CAnatomyDiagram::ReadStudyEdges()
{
    BuildStudyRowDepths();
    // Each edge keeps the study's depth until it is moved, or the catheter depth moves the axis.
    const int rows[4] = {m_pUpperRightBulge[2].y, m_pUpperRightBulge[1].y, m_pLowerRightBulge[2].y,
                         m_pLowerRightBulge[1].y};
    float* depths[4] = {&g_uesLowerEdge, &g_uesUpperEdge, &g_lesUpperEdge, &g_lesLowerEdge};
    for (int e = 0; e < 4; ++e)
        ReadLandmarkDepth(kReadUesLower + e, rows[e], StudyDepth(rows[e]), *depths[e]);
    m_uesLowerDepth = g_uesLowerEdge;
    m_uesUpperDepth = g_uesUpperEdge;
    m_lesUpperDepth = g_lesUpperEdge;
    m_lesLowerDepth = g_lesLowerEdge;
    if (m_depthsFollowShapes)
        TakeSphincterResults();
}

void CAnatomyDiagram::MoveStudyMarkers(diagramstate* st, bool anorectal)
{
    CPoint *tz = m_pTzMarker, *pip = m_pPipMarker, *gas = m_pGasMarker;
    // The TZ moves first because the PIP limit is measured from its new position.
    Shift(tz, Get(st->tzOffset));
    if (!anorectal) {
        // The PIP is not dragged above the TZ, nor the GAS above the LES box.
        if (st->pipOffset && pip[0].y + *st->pipOffset < tz[2].y)
            *st->pipOffset = tz[2].y - pip[0].y;
        if (st->gasOffset && gas[0].y + *st->gasOffset < m_pLesBox[0].y)
            *st->gasOffset = m_pLesBox[0].y - gas[0].y;
    }
    Shift(m_pUesBox, Get(st->uesOffset));
    Shift(m_pLesBox, Get(st->lesOffset));
    Shift(pip, Get(st->pipOffset));
    Shift(gas, Get(st->gasOffset));
    KeepTzBetweenSphincters();
    KeepGasOnTopography();
    const int T = m_pressureTop, B = m_pressureBottom, mh = m_markerHeight, hm = mh / 2, px = StudyDepthUnit();
    // The limit applies to the row one depth unit above the centre, or below it at the bottom.
    // With T = 50, hm = 10 and px = 6, the marker top becomes 46, its centre 56, and 56 - 6 lands
    // on 50.
    if (pip[0].y + hm - px <= T) {
        const int y0 = T - (hm - px);
        SetY(pip, y0, y0 + mh);
    } else if (pip[3].y - hm + px >= B) {
        const int y3 = B + hm - px;
        SetY(pip, y3 - mh, y3);
    }
    // The markers and boxes keep their depths until they are moved, shown or not. The peak
    // box's centre is read in a straight line on the untruncated span, unless the sensors are
    // drawn evenly spaced.
    const int bh = m_boxHeight, yPip = pip[0].y + hm, yGas = gas[0].y + hm, yTz = tz[0].y + hm;
    const int yUes = m_pUesBox[0].y + bh / 2, yPeak = m_pLesBox[0].y - bh / 2;
    ReadMarkerDepth(kReadPip, yPip, StudyDepth(yPip), g_pipPosition, m_pipDefault);
    ReadMarkerDepth(kReadTz, yTz, StudyDepth(yTz), g_tzPosition, m_tzDefault);
    ReadLandmarkDepth(kReadGas, yGas, StudyDepth(yGas), m_gasDepth);
    ReadLandmarkDepth(kReadUesBox, yUes, StudyDepth(yUes), m_uesBoxDepth);
    ReadLandmarkDepth(kReadLesBox, yPeak, m_studyRowDepths.empty() ? LinearDepth(yPeak) : StudyDepth(yPeak),
                      m_lesBoxDepth);
    g_outerLandmarkDepth = m_gasDepth;
}

void CAnatomyDiagram::StudyPipBand(diagramstate* st) const
{
    // Rows are counted upward from the pressure bottom, not as screen y, and use the PIP marker's
    // current position.
    const int px = StudyDepthUnit(), spanInt = StudySpan();
    const int green = m_pressureBottom - (m_pPipMarker[0].y + m_markerHeight / 2 - px);
    if (st->pipRowGreen)
        *st->pipRowGreen = green;
    if (st->pipRowBlue)
        *st->pipRowBlue = green - (spanInt != 0 ? 2 * (m_pressureBottom - m_pressureTop) / spanInt : 0);
}

void CAnatomyDiagram::ClearDragOffsets(diagramstate* st)
{
    // Only offsets are reset, and null ones are skipped; the drag flags keep their values.
    for (int* o : {st->lesUpperOffset, st->uesLowerOffset, st->lesOffset, st->uesOffset, st->tzOffset,
                   st->gasOffset, st->pipOffset, st->lesLowerOffset, st->uesUpperOffset})
        if (o)
            *o = 0;
}
