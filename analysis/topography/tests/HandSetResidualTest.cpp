// The UES residual line of an open frame: opening the frame and releasing a drag of the line
// measure the UES from the nadir it holds; drawing and zooming the view change no result.
#include <vector>

#include "analysis/engine/tests/RecordDifferences.h"
#include "analysis/topography/tests/TopographyFixture.h"

namespace topotest {
namespace {

using HandSetResidual = TopographyTest;

std::vector<CESOProperty> Records()
{
    return std::vector<CESOProperty>(g_esoResults, g_esoResults + g_marks.size());
}

void ExpectSame(const std::vector<CESOProperty>& a, const std::vector<CESOProperty>& b, const char* what)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(RecordDifferences(a[i], b[i]), "") << "mark " << i << " " << what;
}

// The UES of mark i measured from the nadir it holds, as a copy of the study's records shows it.
CESOProperty MeasuredFromNadir(int i)
{
    const CESOProperty kept = g_esoResults[i];
    CDataDeal().AnalyzeUesSwallow(kept.m_uesNadirSample, kept.m_uesNadirSample + 40, i);
    const CESOProperty measured = g_esoResults[i];
    g_esoResults[i] = kept;
    return measured;
}

TEST_F(HandSetResidual, FrameAndReleaseMeasureTheUesAndDrawingChangesNothing)
{
    LoadStudy(24, 3);
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        w.OnZoom100();
        w.m_scrollPos = 0;
        // A click on the swallow's label opens its frame.
        const LPARAM label = MAKELPARAM(w.m_leftMargin + g_marks[0].m_sample + 5, w.m_clientRect.top);
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, label);
        w.SendMessage(WM_LBUTTONUP, 0, label);
        ASSERT_TRUE(g_markAnalysisActive[0]);
        CESOProperty& r = g_esoResults[0];
        ASSERT_TRUE(r.m_uesAnalysed);
        EXPECT_EQ(RecordDifferences(r, MeasuredFromNadir(0)), "");

        // The line released 10 samples later, with no drawing in between.
        const int nadir = r.m_uesNadirSample;
        g_frameDragMark = 0;
        g_uesResidualLine.grabbed = 1;
        g_uesResidualDrag = 10;
        w.ReleaseFrameDrag();
        EXPECT_EQ(r.m_uesNadirSample, nadir + 10);
        EXPECT_EQ(RecordDifferences(r, MeasuredFromNadir(0)), "");

        const std::vector<CESOProperty> measured = Records();
        w.RedrawDiagramCloud();
        ExpectSame(measured, Records(), "drawn");
        w.OnZoomOut();
        w.OnZoomIn();
        w.OnZoom100();
        ExpectSame(measured, Records(), "zoomed");
        // The analysis again measures the UES from the nadir the frame holds.
        w.OnAutoAnalysis();
        EXPECT_EQ(r.m_uesNadirSample, nadir + 10);
        const std::vector<CESOProperty> analysed = Records();
        w.OnAutoAnalysis();
        ExpectSame(analysed, Records(), "analysed again");
        EXPECT_EQ(RecordDifferences(r, MeasuredFromNadir(0)), "");
    });
}

}  // namespace
}  // namespace topotest
