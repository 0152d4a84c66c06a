// A study as the acquisition program saves it: its channels carry the catheter's labels (the
// body's, for every channel), it holds no analysis blocks and no PIP, and unless the technician
// placed one no TZ. Analysed from the menu, with or without the diagram, and again after a
// release in the diagram, it gives the sphincters' rest pressures and diagnosis of its pressures;
// without a TZ its swallows are analysed from the TZ its diagram shows.
#include <algorithm>
#include <iterator>
#include <vector>

#include "analysis/engine/EsoSummary.h"
#include "analysis/render/AnatomyLink.h"
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/topography/tests/TopographyFixture.h"
#include "platform/base/Gbk.h"

namespace topotest {
namespace {

class RecordedStudy : public TopographyTest {
protected:
    // The generated study (UES 60 mmHg, LES 25 mmHg above a stomach of 5 mmHg) as recorded.
    void LoadRecording(bool tzPlaced, float tz = 0)
    {
        CSyntheticStudy study;
        study.m_channels = 24;
        study.m_swallows = 10;
        study.m_restMark = true;
        study.Build();
        for (int p = 0; p < g_pressureSensorCount; ++p)
            g_pressureSensorPositions[p] = "食管体部";
        g_pipPosition = 0;
        if (!tzPlaced || tz != 0)
            g_tzPosition = tz;
        CSyntheticStudy::Write(m_path, kVersionCurrent, false);
        // Labels of a study read before do not stay.
        for (CRegionProperty& region : g_eventRegions)
            std::fill(std::begin(region.m_regionLabels), std::end(region.m_regionLabels), CString("LES"));
        ASSERT_EQ(m_loader.LoadStudyFile(m_path, "heso", -1), 1);
        ASSERT_EQ(g_marks.size(), 11u);
        for (size_t i = 0; i < g_marks.size(); ++i)
            ASSERT_EQ(g_eventRegions[i].m_regionLabels[3], CString("食管体部")) << i;
    }

    // 诊断结果 of the analysed study.
    static CString Diagnosis(scloud& w)
    {
        UiScript::AnswerMessageBox(IDOK);
        const size_t shown = UiScript::MessageBoxes().size();
        w.OnDiagnosisResult();
        return UiScript::MessageBoxes().size() > shown ? UiScript::MessageBoxes().back().text : CString();
    }

    // The sphincters' rest pressures and sentences as the study's pressures give them, and a
    // body whose swallows are not ineffective, with or without a TZ.
    static CString ExpectPressuresDiagnosed(scloud& w, const char* when)
    {
        EXPECT_TRUE(g_analysed) << when;
        EXPECT_NEAR(g_uesRestPressure, 60.0f, 2.0f) << when;
        EXPECT_NEAR(g_lesRestPressure, 25.0f, 2.0f) << when;
        const CString text = Diagnosis(w);
        for (const char* part : {"上食管括约肌压力正常", "下食管括约肌压力正常"})
            EXPECT_NE(text.Find(part), -1) << when << ": " << GbkToUtf8(text.str());
        for (const char* part : {"偏低", "无效", "失迟缓"})
            EXPECT_EQ(text.Find(part), -1) << when << ": " << GbkToUtf8(text.str());
        // The study and every mark name their channels from the landmarks: pharynx 0-1, UES 2-4,
        // body 5-18, LES 19-21, stomach 22-23.
        const char* const expected[] = {"咽部", "UES", "食管体部", "LES", "胃内"};
        const int positions[] = {1, 2, 5, 19, 22};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(g_pressureSensorPositions[positions[k]], CString(expected[k])) << when;
            for (size_t i = 0; i < g_marks.size(); ++i)
                EXPECT_EQ(g_eventRegions[i].m_regionLabels[positions[k]], CString(expected[k]))
                    << when << " mark " << i << " position " << positions[k];
        }
        return text;
    }

    // Analysed from the menu, then once more after a click on the topography beside the diagram.
    void AnalyseThenRelease(bool diagramFirst, bool tzPlaced)
    {
        LoadRecording(tzPlaced);
        Run([&](scloud& w) {
            if (diagramFirst) {
                w.OnShowHideDiagram();
                ASSERT_TRUE(w.m_diagramShown);
            }
            w.OnAutoAnalysis();
            const CString diagnosis = ExpectPressuresDiagnosed(w, "analysed");
            const float ues = g_uesRestPressure, les = g_lesRestPressure;
            if (!w.m_diagramShown)
                w.OnShowHideDiagram();
            ASSERT_TRUE(w.m_diagramShown);
            const CPoint click(w.m_leftMargin + 10, w.m_clientRect.top + 100);
            w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
            w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(click.x, click.y));
            EXPECT_EQ(ExpectPressuresDiagnosed(w, "released"), diagnosis);
            EXPECT_FLOAT_EQ(g_uesRestPressure, ues);
            EXPECT_FLOAT_EQ(g_lesRestPressure, les);
        });
    }

    // Per swallow mark, its 2014 DCI and its class.
    struct Swallows {
        std::vector<float> dci;
        std::vector<int> codes;
        bool operator==(const Swallows&) const = default;
    };
    static Swallows Analysed()
    {
        Swallows swallows;
        for (size_t i = 0; i < g_marks.size(); ++i)
            if (g_esoResults[i].m_markKind.Find("Swallow") >= 0) {
                swallows.dci.push_back(g_esoResults[i].m_dci);
                swallows.codes.push_back(g_esoResults[i].m_contractionCode);
            }
        return swallows;
    }

    static void Release(scloud& w, CPoint from, int down)
    {
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        if (down)
            w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, from.y + down));
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(from.x, from.y + down));
    }

    static void ExpectTzLines(float depth, const char* when)
    {
        for (size_t i = 0; i < g_marks.size(); ++i)
            EXPECT_FLOAT_EQ(g_eventRegions[i].m_regionLines[CRegionProperty::kTransitionZone].m_depth, depth)
                << when << " mark " << i;
    }
};

TEST_F(RecordedStudy, AnalysedFromTheMenuItsSphinctersHaveTheirPressures) { AnalyseThenRelease(false, false); }

// Without a TZ the analysis takes the one the diagram shows, halfway between the UES lower and
// the LES upper edge: untouched, and after a click beside the diagram, the swallows are those of
// the same study with its TZ there (peristaltic, of a normal DCI), and the study keeps no TZ.
TEST_F(RecordedStudy, WithoutATzTheSwallowsAreThoseOfTheTzTheDiagramShows)
{
    LoadRecording(false);
    const float between = (g_uesLowerEdge + g_lesUpperEdge) / 2;
    Swallows lacking, released, placed;
    float shown = 0;
    Run([&](scloud& w) {
        w.OnShowHideDiagram();
        ASSERT_NE(w.m_pAnatomy, nullptr);
        shown = w.m_pAnatomy->m_tzDefault;
        EXPECT_FLOAT_EQ(shown, between);
        w.OnAutoAnalysis();
        lacking = Analysed();
        ExpectTzLines(shown, "analysed");
        Release(w, CPoint(w.m_leftMargin + 10, w.m_clientRect.top + 100), 0);
        released = Analysed();
        ExpectTzLines(shown, "released");
        EXPECT_EQ(g_tzPosition, 0.0f);
    });
    ASSERT_EQ(lacking.codes.size(), 10u);
    for (size_t k = 0; k < lacking.codes.size(); ++k) {
        EXPECT_EQ(lacking.codes[k], 100) << k;
        EXPECT_GT(lacking.dci[k], 450.0f) << k;
        EXPECT_LT(lacking.dci[k], 8000.0f) << k;
    }
    EXPECT_EQ(released, lacking);

    LoadRecording(true, shown);
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        placed = Analysed();
    });
    EXPECT_EQ(placed, lacking);
}

// An edge of a study without a TZ dragged in the diagram: the TZ stays where the diagram shows
// it, between the edges as they were, and the study takes it.
TEST_F(RecordedStudy, AnEdgeMovedKeepsTheTzTheDiagramShows)
{
    LoadRecording(false);
    Run([&](scloud& w) {
        w.OnShowHideDiagram();
        w.OnAutoAnalysis();
        const float shown = w.m_pAnatomy->m_tzDefault, upper = g_lesUpperEdge;
        // The LES upper edge's handle, 20 rows down.
        const CPoint* handle = w.m_anatomyLink->shapes[1];
        Release(w,
                CPoint(w.m_leftMargin + w.m_plotWidth + (handle[0].x + handle[1].x) / 2,
                       w.m_clientRect.top + (handle[0].y + handle[2].y) / 2),
                20);
        EXPECT_GT(g_lesUpperEdge, upper);
        EXPECT_FLOAT_EQ(g_tzPosition, shown);
        EXPECT_FLOAT_EQ(StudyTzDepth(w.m_channelCount), shown);
        ExpectTzLines(shown, "the edge moved");
    });
}

TEST_F(RecordedStudy, AnalysedBesideTheDiagramItHasTheDiagnosisOfItsPressures) { AnalyseThenRelease(true, true); }

// Channels that name a sphincter are the study's own: the analysis keeps them.
TEST_F(RecordedStudy, LabelsThatNameASphincterAreKept)
{
    LoadRecording(true);
    for (size_t i = 0; i < g_marks.size(); ++i)
        for (int p = 0; p < g_pressureSensorCount; ++p)
            g_eventRegions[i].m_regionLabels[p] = p == 10 ? "UES" : "食管体部";
    g_pressureSensorPositions[12] = "LES";
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        for (size_t i = 0; i < g_marks.size(); ++i) {
            EXPECT_EQ(g_eventRegions[i].m_regionLabels[2], CString("食管体部")) << i;
            EXPECT_EQ(g_eventRegions[i].m_regionLabels[10], CString("UES")) << i;
        }
        EXPECT_EQ(g_pressureSensorPositions[2], CString("食管体部"));
        EXPECT_EQ(g_pressureSensorPositions[12], CString("LES"));
    });
}

// A catheter of more channels than a mark's record holds labels for: the analysis refuses its
// swallows, and the labelling writes the labels of the first 36 channels alone, so the record
// after the last mark stays as it was (until the diagram, drawn, gives every record its lines).
TEST_F(RecordedStudy, ACatheterOfMoreChannelsLabelsTheRecordsChannelsAlone)
{
    LoadStudy(40, 3);
    const size_t marks = g_marks.size();
    for (int p = 0; p < g_pressureSensorCount; ++p)
        g_pressureSensorPositions[p] = "食管体部";
    for (size_t i = 0; i < marks; ++i)
        for (CString& label : g_eventRegions[i].m_regionLabels)
            label = "食管体部";
    regionline& after = g_eventRegions[marks].m_regionLines[0];
    after = {7, 0, 1.5f};
    int refused = 0;
    UiScript::SetMessageBoxAnswerer([&](const ShownMessageBox& box) {
        refused += box.text == "测压通道超过本设备限制,请联系厂商";
        return IDOK;
    });
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        EXPECT_EQ(after.m_viewPosition, 7);
        EXPECT_EQ(after.m_depth, 1.5f);
        w.OnShowHideDiagram();
        ASSERT_TRUE(w.m_diagramShown);
        const CPoint click(w.m_leftMargin + 10, w.m_clientRect.top + 100);
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(click.x, click.y));
        EXPECT_EQ(g_pressureSensorPositions[39], CString("胃内"));
        for (size_t i = 0; i < marks; ++i) {
            EXPECT_EQ(g_eventRegions[i].m_regionLabels[2], CString("UES")) << i;
            EXPECT_EQ(g_eventRegions[i].m_regionLabels[35], CString("LES")) << i;
        }
    });
    EXPECT_EQ(refused, 2 * (int)marks);
}

}  // namespace
}  // namespace topotest
