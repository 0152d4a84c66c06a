// The left-button release of the topography window: every drag ends, the frame edits go into
// the records, and in the diagram layout the channels are assigned to their regions from the
// landmark depths and the study is analysed again. The automatic analysis labels a study
// that no release labelled in the same way.
#include <algorithm>
#include <iterator>

#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/Cursor.h"

namespace {

bool UpperType() { return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压"; }

// The first n texts name a sphincter. Channels that name none were never labelled from the
// landmarks: a recording keeps its catheter's labels until a landmark is moved.
bool NamesASphincter(const CString* texts, int n)
{
    for (int c = 0; c < n; ++c)
        if (texts[c] == "UES" || texts[c] == "LES")
            return true;
    return false;
}

// A study without a TZ keeps the one its diagram shows once a landmark was moved there: the
// diagram leaves its TZ where it stood while the edges moved, and so does the analysis.
bool KeepShownTz(const CAnatomyDiagram* diagram, int channels)
{
    if (!diagram || !diagram->m_depthsFollowShapes || StudyHasTz(channels))
        return false;
    g_tzPosition = diagram->m_tzDefault;
    return true;
}

}  // namespace

void scloud::LabelChannels(const float* depths, float ues1, float ues2, float les1, float les2, float tz,
                           CString* texts, int textCount, bool maskPharynx)
{
    const int n = std::min(m_channelCount, (int)kMaxSensorLabels);
    auto e = [&](int i) { return depths[std::clamp(n - 1 - i, 0, (int)kDisplayAxisEntries - 1)]; };
    // A mark's record holds the labels of its first 36 channels.
    auto label = [&](int from, int to, const char* text) {
        for (int c = from; c < std::min(to, textCount); ++c)
            texts[c] = text;
    };
    int state = 1, start = 0;
    for (int i = 0; i < n && state <= 4; ++i) {
        if (state == 1 && e(i) >= ues1) {
            label(start, i, "咽部");
            if (maskPharynx)
                for (int c = start; c < i && c < 36; ++c)
                    SuppressOverRangeSamples(c);
            state = 2, start = i;
        }
        if (state == 2 && e(i) >= ues2)
            label(start, i, "UES"), state = 3, start = i;
        if (state == 3 && e(i) >= les1)
            label(start, i, "食管体部"), state = 4, start = i;
        if (state == 4 && e(i) >= les2) {
            label(start, i, "LES");
            label(i, n, "胃内");
            state = 5;
        }
    }
    for (int i = 0; i < n; ++i)
        if (e(i) >= tz) {
            m_tzChannel = i;
            break;
        }
    for (int j = 0; j < n && j < kMaxAnalysisChannels; ++j)
        g_bodySegment[j] = g_pressureSensorPositions[j] == "食管体部" ? (j <= m_tzChannel ? 1 : 2) : 0;
}

void scloud::AssignChannelRegions(int i)
{
    if (!m_diagramShown || !UpperType() || i < 0 || i >= kMarkRecordCount)
        return;
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    CRegionProperty& region = g_eventRegions[i];
    regionline* lines = region.m_regionLines;
    const float d0 = g_displayDepths[0], dn = g_displayDepths[n - 1];
    for (int k : {CRegionProperty::kUesUpperEdge, CRegionProperty::kUesLowerEdge, CRegionProperty::kTransitionZone,
                  CRegionProperty::kLesUpperEdge, CRegionProperty::kLesLowerEdge})
        if (lines[k].m_moved) {
            if (m_plotBottom != m_plotTop)
                lines[k].m_depth = d0 + (dn - d0) * (float)(m_plotBottom - lines[k].m_viewPosition) /
                                            (float)(m_plotBottom - m_plotTop);
            lines[k].m_moved = 0;
            // The mark keeps the lines the user gave it when the landmarks move.
            region.m_hold = 1;
            break;
        }
    LabelMarkChannels(i);
}

void scloud::LabelStudyChannels()
{
    float d[kDisplayAxisEntries];
    for (int i = 0; i < kDisplayAxisEntries; ++i)
        d[i] = (float)(int)g_displayDepths[i];
    LabelChannels(d, g_uesUpperEdge, g_uesLowerEdge, g_lesUpperEdge, g_lesLowerEdge, StudyTzDepth(m_channelCount),
                  g_pressureSensorPositions, kMaxSensorLabels, g_maskPharyngealBand);
}

void scloud::LabelMarkChannels(int i)
{
    CRegionProperty& region = g_eventRegions[i];
    const regionline* lines = region.m_regionLines;
    LabelChannels(g_displayDepths, lines[CRegionProperty::kUesUpperEdge].m_depth,
                  lines[CRegionProperty::kUesLowerEdge].m_depth, lines[CRegionProperty::kLesUpperEdge].m_depth,
                  lines[CRegionProperty::kLesLowerEdge].m_depth, lines[CRegionProperty::kTransitionZone].m_depth,
                  region.m_regionLabels, (int)std::size(region.m_regionLabels), false);
}

void scloud::LabelUnlabelledChannels()
{
    if (!UpperType())
        return;
    const int n = std::clamp(m_channelCount, 0, (int)kMaxSensorLabels);
    if (!NamesASphincter(g_pressureSensorPositions, n))
        LabelStudyChannels();
    const int count = std::min((int)g_marks.size(), kMarkRecordCount);
    for (int i = 0; i < count; ++i)
        if (!NamesASphincter(g_eventRegions[i].m_regionLabels, std::min(n, kMaxAnalysisChannels)))
            LabelMarkChannels(i);
}

void scloud::OnLButtonUp(UINT, CPoint)
{
    if (!m_displayReady)
        return;
    g_isobarMarkerDragging = false;
    if (g_zoomDragging)
        EndZoomDrag();
    g_zoomDragging = 0;
    m_waveRulerDrag = false;
    // On the waveform page only the colonic re-analysis and the class click follow.
    if (m_cloudPage)
        ReleaseOnTopography();
    if (g_testType == "结肠测压")
        for (int i = 0; i < std::min((int)g_marks.size(), kColonMarkRecordCount); ++i)
            if (g_markAnalysisActive[i])
                m_deal.AnalyzeColonMark(i);
    g_markClassClick = 0;
}

// The ends of the topography page's drags, and in the diagram layout the relabelling and the
// analysis of the whole study.
void scloud::ReleaseOnTopography()
{
    if (m_localRangeDragging) {
        m_localRangeDragging = 0;
        m_localPlayRunning = true;
        m_localRangeX = m_localRangeStart.x - m_leftMargin;
        m_localPlayX = m_localRangeX;
    }
    if (m_panning || g_navLineDragging) {
        m_panning = false;
        g_navLineDragging = false;
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
    m_smartDragging = m_waterfallDragging = false;
    if (m_cursorCurvesMode) {
        m_cursorCurvesMode = false;
        RedrawCursorCurves();
    }
    ReleaseFrameDrag();
    ReleaseLandmarks();
    m_landmarkDragging = false;
    m_dragImpedance = false;

    if (m_diagramShown) {
        if (UpperType()) {
            if (KeepShownTz(m_pAnatomy, m_channelCount))
                PlaceLandmarkLines();
            LabelStudyChannels();
        }
        else if (g_testType == "肛直肠测压")
            m_deal.LabelAnorectalChannels();
        else if (g_testType == "结肠测压")
            m_deal.LabelColonChannels();
        const int count = std::min((int)g_marks.size(), kMarkRecordCount);
        int open = -1;
        for (int i = 0; i < count && open < 0; ++i)
            if (g_markAnalysisActive[i])
                open = i;
        for (int i = 0; i < (open >= 0 ? open : count); ++i)
            AssignChannelRegions(i);
        if (open >= 0) {
            ApplyAnalysisLineDrag(open);
            AssignChannelRegions(open);
        }
        // A failed analysis is reported, and the window goes on.
        try {
            OnAutoAnalysis();
        } catch (...) {
            MessageBox("自动分析计算出错", "信息提示...", MB_OK);
        }
        RedrawDiagramCloud();
    } else {
        // Without the diagram a region line takes no depth: the grab ends where it began.
        for (CRegionProperty& region : g_eventRegions) {
            for (regionline& line : region.m_regionLines)
                line.m_moved = 0;
            region.m_dragOffset = 0;
        }
        RedrawShownPage();
    }
}
