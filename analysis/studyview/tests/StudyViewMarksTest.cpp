// Marks placed in the study view.
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyview/tests/StudyViewTestSupport.h"
#include "resources/Velcora/TopographyIds.h"

using namespace studyviewtest;

namespace {

// Builds a click point at a given x and half way down the colour picture. m_cloudTop and
// m_cloudBottom are relative to the plot, so m_plotRect.top is added to get the window coordinates
// OnLButtonDown takes.
CPoint PlotPoint(const CDrawDlg& view, int x) {
    return CPoint(x, view.m_plotRect.top + (view.m_cloudTop + view.m_cloudBottom) / 2);
}

} // namespace

TEST_F(StudyViewTest, PlaceMarkModeLandsTheMarkAtTheSampleUnderThePointer) {
    RunView([](CDrawDlg& view) {
        g_sampleCount = 100;
        view.m_windowSamples = 400;  // zoomed in: the last pixel column stands for sample 0
        const int right = view.m_cloudLeft + view.m_cloudWidth;
        // Outside the plot the mode stays on and nothing is placed.
        g_placeMarkMode = true;
        g_currentMarkKind = "Wet Swallow 5ml";
        // Five pixels left of the picture but inside its height, so it is the horizontal position
        // alone that puts this click outside.
        view.OnLButtonDown(0, CPoint(view.m_cloudLeft - 5, view.m_plotRect.top + view.m_cloudTop + 2));
        EXPECT_TRUE(g_placeMarkMode);
        EXPECT_TRUE(g_marks.empty());

        view.OnLButtonDown(0, PlotPoint(view, right - 1));
        EXPECT_FALSE(g_placeMarkMode);
        ASSERT_EQ(g_marks.size(), 1u);
        EXPECT_EQ(g_marks[0].m_sample, 0);
        EXPECT_EQ(g_marks[0].m_inUse, 1);
        ASSERT_EQ(g_marks[0].m_annotations.size(), 1u);
        const markstruct& first = g_marks[0].m_annotations[0];
        EXPECT_EQ(first.m_kind, CString("Wet Swallow 5ml"));
        EXPECT_EQ(first.m_ordinal, 1);
        EXPECT_EQ(first.m_index, 0);
        EXPECT_GT(first.m_labelHeight, 0);

        // A second kind on the same sample joins the mark.
        g_placeMarkMode = true;
        g_currentMarkKind = "Cough";
        // One pixel further right than the first click, and still expected to resolve to sample 0,
        // so the new kind must be appended to the existing mark instead of starting a second one.
        view.OnLButtonDown(0, PlotPoint(view, right));
        ASSERT_EQ(g_marks.size(), 1u);
        EXPECT_EQ(g_marks[0].m_annotationCount, 2);
        EXPECT_EQ(g_marks[0].m_annotations[1].m_index, 1);
        EXPECT_EQ(view.CountMarksOfKind("Cough"), 1);
        // The earlier kind counts as 0 once Cough has joined, although the mark holds two
        // annotations, so CountMarksOfKind is not a plain tally of annotations.
        EXPECT_EQ(view.CountMarksOfKind("Wet Swallow 5ml"), 0);

        // Further left the sample lies before the study: nothing is placed, the mode goes off.
        g_placeMarkMode = true;
        view.OnLButtonDown(0, PlotPoint(view, right - 200));
        EXPECT_FALSE(g_placeMarkMode);
        EXPECT_EQ(g_marks.size(), 1u);
    });
}

TEST_F(StudyViewTest, AnorectalRelaxRuleRefusesOtherKinds) {
    g_testType = "肛直肠测压";
    g_testCode = 2;
    RunView([](CDrawDlg& view) {
        g_sampleCount = 100;
        view.m_windowSamples = 400;
        const int right = view.m_cloudLeft + view.m_cloudWidth;
        // Set directly so that the rule is already in force: the last kind placed is one that has
        // to be followed by Relax.
        view.m_lastMarkKind = "Contraction";
        // Two attempts show that a refusal leaves the rule standing: the refused RAIR must not
        // count as the last kind, or the second attempt would go through.
        for (int attempt = 0; attempt < 2; ++attempt) {
            g_placeMarkMode = true;
            g_currentMarkKind = "RAIR";
            UiScript::AnswerMessageBox(IDOK);
            view.OnLButtonDown(0, PlotPoint(view, right));
            EXPECT_FALSE(g_placeMarkMode);
            EXPECT_TRUE(g_marks.empty());
        }
        g_placeMarkMode = true;
        g_currentMarkKind = "Relax";
        view.OnLButtonDown(0, PlotPoint(view, right));
        EXPECT_EQ(g_marks.size(), 1u);
        EXPECT_EQ(view.m_lastMarkKind, CString("Relax"));
    });
    // Exactly two texts, one for each refused RAIR, so placing Relax must show no message.
    EXPECT_EQ(BoxTexts(), std::vector<CString>(2, "每次提肛或排便后,请插入一次Relax标记"));
}

// An anorectal catheter mark joining an earlier mark: the value lands in that mark, and the
// depth entered moves the depth read-out.
TEST_F(StudyViewTest, CatheterMarkValueCompletesItsOwnMarkAndMovesTheDepths) {
    g_testType = "肛直肠测压";
    g_testCode = 2;
    RunView([](CDrawDlg& view) {
        g_sampleCount = 100;
        view.m_windowSamples = 400;
        const int right = view.m_cloudLeft + view.m_cloudWidth;
        g_placeMarkMode = true;
        g_currentMarkKind = "Squeeze";
        view.OnLButtonDown(0, PlotPoint(view, right));  // mark 0 at sample 0
        // Built by hand, so m_annotationCount has to be kept equal to the size of m_annotations
        // here.
        markitem later;
        later.m_inUse = 1;
        later.m_sample = 50;
        later.m_annotationCount = 1;
        later.m_annotations.resize(1);
        g_marks.push_back(later);  // a later mark stands last
        // The answer is registered before the click because the balloon dialog runs inside
        // OnLButtonDown, which does not return until it is closed.
        UiScript::OnDialog(IDD_BALLOON, [](CDialog& d) {
            d.SetDlgItemText(1001, "12.3");
            d.SendMessage(WM_COMMAND, IDOK);
        });
        g_placeMarkMode = true;
        g_currentMarkKind = "Catheter";
        view.OnLButtonDown(0, PlotPoint(view, right));
        ASSERT_EQ(g_marks.size(), 2u);
        EXPECT_EQ(g_marks[0].m_annotationCount, 2);
        EXPECT_EQ(g_marks[0].m_valueKind, 3);
        // The mark holds 12 for the entered 12.3, while the catheter depth below keeps the
        // fraction.
        EXPECT_EQ(g_marks[0].m_volume, 12);
        // The zeros show that the value went to the mark that was joined and not to the last one
        // in the list.
        EXPECT_EQ(g_marks[1].m_valueKind, 0);
        EXPECT_EQ(g_marks[1].m_volume, 0);
        EXPECT_FLOAT_EQ(view.m_catheterDepth, 12.3f);
        EXPECT_FLOAT_EQ(g_displayDepths[0], 12.3f);
    });
}
