// The landmarks' depths: where a study holds one, and where it lacks one the depth the diagram
// gives it, the same at every screen size; the shapes placed on the rows of those depths, and a
// depth read from a row only once the user moved the landmark.
#include <algorithm>

#include "analysis/render/AnatomyShapes.h"
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

using namespace anatomy;

namespace {

// Where a study lacks its sphincters' edges: the places the default layout gives them on a
// 500-row topography of a 1024 x 768 screen, as fractions of the depth axis from its bottom.
const float kUesUpperAt = 0.96f, kUesLowerAt = 0.86f, kLesUpperAt = 0.26f, kLesLowerAt = 0.16f;

}  // namespace

int CAnatomyDiagram::RowOfDepth(float depth, int top, int bottom) const
{
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    const float d0 = g_displayDepths[0], span = g_displayDepths[n - 1] - d0;
    if (span == 0)
        return bottom;
    return bottom - (int)((depth - d0) * (float)(bottom - top) / span);
}

float CAnatomyDiagram::DepthOfRow(int y, int top, int bottom) const
{
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    if (bottom == top)
        return g_displayDepths[0];
    return (float)(bottom - y) * (g_displayDepths[n - 1] - g_displayDepths[0]) / (float)(bottom - top) +
           g_displayDepths[0];
}

float CAnatomyDiagram::StoredLineDepth(int k, float fallback) const
{
    const int top = g_landmarkViewTop, bottom = g_landmarkViewBottom;
    if (!g_landmarkLinesValid || k < 0 || k >= kLandmarkLineCount || !g_landmarkLines[k] || bottom <= top)
        return fallback;
    // The centre of the shape whatever the height of the view that stored it.
    const int y = (g_landmarkLines[k][0].y + g_landmarkLines[k][3].y) / 2;
    if (y < top || y > bottom)
        return fallback;
    // A shape left where the fallback put it keeps the fallback's depth exactly, so a study
    // saved untouched reads as it was.
    if (y == RowOfDepth(fallback, top, bottom))
        return fallback;
    return DepthOfRow(y, top, bottom);
}

void CAnatomyDiagram::SetLandmarkDepths(bool lowerGut, bool place)
{
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries), T = m_pressureTop, B = m_pressureBottom;
    const float d0 = g_displayDepths[0], span = g_displayDepths[n - 1] - d0;
    for (DepthRead& read : m_depthReads)
        read = {};
    if (!Shape(0) || span == 0 || B == T)
        return;
    auto row = [&](float depth) { return RowOfDepth(depth, T, B); };
    auto at = [&](float fraction) { return d0 + fraction * span; };
    const int g = 2 * m_handleHalf, hm = m_markerHeight / 2;
    // The study's edges where they stand in order on the topography (the lower-gut views keep
    // each sphincter's handles apart), else the defaults.
    float u1 = g_uesUpperEdge, u2 = g_uesLowerEdge, l2 = g_lesUpperEdge, l1 = g_lesLowerEdge;
    auto inOrder = [&] { return T <= row(u1) && row(u1) < row(u2) && row(u2) < row(l2) && row(l2) < row(l1) && row(l1) <= B; };
    auto lesFits = [&] { return lowerGut ? T <= row(l2) && row(l2) + g < row(l1) && row(l1) <= B : inOrder(); };
    auto uesFits = [&] { return lowerGut ? T <= row(u1) && row(u1) + g < row(u2) && row(u2) + g < row(l2) : inOrder(); };
    if (!lesFits() || (!lowerGut && !inOrder()))
        l2 = at(kLesUpperAt), l1 = at(kLesLowerAt);
    if (!uesFits() || (!lowerGut && !inOrder()))
        u1 = at(kUesUpperAt), u2 = at(kUesLowerAt);
    const bool ues = uesFits(), les = lesFits();
    // The boxes at their sphincters' middles, the TZ between the sphincters, the PIP in the
    // lower one, the GAS marker halfway from the lower sphincter to the end of the axis; shapes
    // stored from an earlier view give theirs.
    m_uesBoxDepth = StoredLineDepth(11, (u1 + u2) / 2);
    m_lesBoxDepth = StoredLineDepth(12, (l2 + l1) / 2);
    m_tzDefault = DiagramTzDepth(m_channelCount);
    m_pipDefault = StoredLineDepth(8, (l2 + l1) / 2);
    m_gasDepth = g_outerLandmarkDepth != 0 && OnDepthAxis(g_outerLandmarkDepth) ? g_outerLandmarkDepth
                                                                                : StoredLineDepth(9, (l1 + d0) / 2);
    const bool stored = g_landmarkLinesValid &&
                        std::abs(g_landmarkViewBottom - g_landmarkViewTop) == std::abs(B - T);
    if (!place || stored)
        return;
    if (ues)
        PlaceUpperSphincter(row(u1), row(u2));
    if (les)
        PlaceLowerSphincter(row(l2), row(l1));
    auto centre = [&](CPoint* s, int y, int height, bool upward) {
        if (upward)
            SetY(s, y + height / 2, y - height / 2);
        else
            SetY(s, y - height / 2, y - height / 2 + height);
    };
    // A box whose sphincter finds no room stays where the layout put it, at its row's depth.
    if (ues)
        centre(m_pUesBox, row(m_uesBoxDepth), m_boxHeight, false);
    else
        m_uesBoxDepth = LinearDepth(m_pUesBox[0].y + m_boxHeight / 2);
    if (les)
        centre(m_pLesBox, row(m_lesBoxDepth), m_boxHeight, true);
    else
        m_lesBoxDepth = LinearDepth(m_pLesBox[0].y - m_boxHeight / 2);
    const int tz = row(OnDepthAxis(g_tzPosition) ? g_tzPosition : m_tzDefault);
    if (row(u2) < tz && tz < row(l2))
        SetY(m_pTzMarker, tz - hm, tz - hm + m_markerHeight);
    const int pip = row(OnDepthAxis(g_pipPosition) ? g_pipPosition : m_pipDefault);
    if (T <= pip && pip <= B)
        SetY(m_pPipMarker, pip - hm, pip - hm + m_markerHeight);
    const int gas = row(m_gasDepth);
    if (T <= gas && gas <= B)
        SetY(m_pGasMarker, gas - hm, gas - hm + m_markerHeight);
    // On a topography too short for them, the PIP stands below the TZ and the GAS marker below
    // the LES box, as every draw keeps them, and what the study lacks reads its row's depth.
    if (m_pPipMarker[0].y < m_pTzMarker[2].y) {
        SetY(m_pPipMarker, m_pTzMarker[2].y, m_pTzMarker[2].y + m_markerHeight);
        m_pipDefault = LinearDepth(m_pPipMarker[0].y + hm);
    }
    if (!lowerGut && m_pGasMarker[0].y < m_pLesBox[0].y) {
        SetY(m_pGasMarker, m_pLesBox[0].y, m_pLesBox[0].y + m_markerHeight);
        m_gasDepth = LinearDepth(m_pGasMarker[0].y + hm);
    }
}

void CAnatomyDiagram::PlaceAtStudyLandmarks() { SetLandmarkDepths(false, true); }

void CAnatomyDiagram::PlaceAtLowerGutLandmarks() { SetLandmarkDepths(true, true); }

bool CAnatomyDiagram::ReadLandmarkDepth(int slot, int y, float rowDepth, float& value)
{
    DepthRead& read = m_depthReads[slot];
    bool moved = false;
    if (m_depthsFollowShapes && read.valid && read.row == y) {
        // The axis moved under a landmark that kept its row (a new catheter depth): it moves
        // with the axis. One the study lacks stays unset.
        if (read.rowDepth != rowDepth && value != 0)
            value += rowDepth - read.rowDepth;
    } else if (m_depthsFollowShapes) {
        value = rowDepth;
        moved = true;
    }
    // A landmark that kept its row keeps its depth: reading it back from its rounded row
    // would move it by a fraction of a row, and by another at another screen size.
    read = {true, y, rowDepth};
    return moved;
}

void CAnatomyDiagram::ReadMarkerDepth(int slot, int y, float rowDepth, float& study, float& lacking)
{
    if (OnDepthAxis(study)) {
        ReadLandmarkDepth(slot, y, rowDepth, study);
        return;
    }
    // The study lacks it: the marker shows the depth the diagram gave it until it is moved,
    // which gives the study the depth it is dropped at.
    float shown = lacking;
    if (ReadLandmarkDepth(slot, y, rowDepth, shown))
        study = shown;
    else
        lacking = shown;
}
