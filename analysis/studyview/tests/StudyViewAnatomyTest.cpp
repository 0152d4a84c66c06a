// The anatomy pane of the study view: shown from the tool bar, its landmarks shown from the
// landmark menu and dragged within their bounds, the read-out following drags and the
// catheter depth.
#include "analysis/render/StudyViewRender.h"
#include "analysis/topography/Anorectal3DView.h"
#include "analysis/studyview/tests/StudyViewTestSupport.h"
#include "platform/ui/UiScript.h"
#include "resources/Velcora/TopographyIds.h"

using namespace studyviewtest;

namespace {

// A point of the window over pane point p of the anatomy pane.
CPoint OverPane(CDrawDlg& view, CPoint p) {
    CRect r;
    view.GetDlgItem(IDC_ANATOMY_PANE)->GetWindowRect(&r);
    view.ScreenToClient(&r);
    return CPoint(r.left + p.x, r.top + p.y);
}

CPoint Centre(const CPoint* shape) {
    return CPoint((shape[0].x + shape[2].x) / 2, (shape[0].y + shape[2].y) / 2);
}

// Presses on a shape, moves the mouse by dy and releases it.
void Drag(CDrawDlg& view, const CPoint* shape, int dy) {
    const CPoint from = OverPane(view, Centre(shape));
    view.OnLButtonDown(MK_LBUTTON, from);
    view.OnMouseMove(MK_LBUTTON, CPoint(from.x, from.y + dy));
    view.OnLButtonUp(0, CPoint(from.x, from.y + dy));
}

} // namespace

TEST_F(StudyViewTest, SchematicPaneDragsLandmarksAndFollowsTheCatheterDepth) {
    g_landmarkLinesValid = false;  // no lines stored by an earlier view
    g_uesUpperEdge = 40.0f;
    g_uesLowerEdge = 42.0f;
    g_lesUpperEdge = 55.0f;
    g_lesLowerEdge = 58.0f;
    RunView([](CDrawDlg& view) {
        CWnd* pane = view.GetDlgItem(IDC_ANATOMY_PANE);
        EXPECT_FALSE(pane->IsWindowVisible());
        view.SendMessage(WM_COMMAND, ID_ANATOMY_PANE_WAVE);
        ASSERT_TRUE(view.m_showAnatomyPane);
        EXPECT_TRUE(pane->IsWindowVisible());
        ASSERT_TRUE(view.m_anatomy);
        CAnatomyDiagram& diagram = *view.m_anatomy;
        // The tube in tissue colour, the shapes on the study's landmarks.
        EXPECT_EQ(g_anatomySurface.dc.GetPixel(diagram.LeftWallX() + 20, view.m_cloudTop + 50), RGB(252, 200, 200));
        CPoint* LR = view.m_anatomyLink.shapes[7];
        CPoint* UR = view.m_anatomyLink.shapes[5];
        EXPECT_NEAR(diagram.StudyDepth(LR[2].y), 55.0f, 0.1f);
        EXPECT_NEAR(diagram.StudyDepth(UR[1].y), 40.0f, 0.1f);
        EXPECT_FLOAT_EQ(g_lesUpperEdge, 55.0f);

        // A hidden landmark cannot be grabbed; the menu shows it.
        const int row = LR[2].y;
        Drag(view, view.m_anatomyLink.shapes[1], 12);
        EXPECT_EQ(LR[2].y, row);
        view.SendMessage(WM_COMMAND, ID_LM_LES_UPPER);
        EXPECT_EQ(view.m_anatomyLink.shown[3], 1);
        Drag(view, view.m_anatomyLink.shapes[1], 12);
        EXPECT_EQ(LR[2].y, row + 12);
        EXPECT_FLOAT_EQ(g_lesUpperEdge, diagram.StudyDepth(row + 12));
        EXPECT_GT(g_lesUpperEdge, 55.0f);
        EXPECT_EQ(view.m_anatomyLink.held, -1);
        // Dragged onto the UES it stops 2h below the UES lower edge.
        Drag(view, view.m_anatomyLink.shapes[1], -2000);
        EXPECT_EQ(LR[2].y, UR[2].y + 2 * diagram.m_handleHalf);
        EXPECT_GE(g_lesUpperEdge, g_uesLowerEdge);

        // A catheter pulled back 10 cm puts every landmark 10 cm less deep.
        const float edge = g_lesUpperEdge, lower = g_lesLowerEdge;
        view.ApplyCatheterDepth(50.0f);
        EXPECT_NEAR(g_lesUpperEdge, edge - 10.0f, 1e-3f);
        EXPECT_NEAR(g_lesLowerEdge, lower - 10.0f, 1e-3f);
        // The moved lines go with the study.
        EXPECT_TRUE(g_landmarkLinesValid);
        EXPECT_EQ(g_landmarkLines[7][2].y, LR[2].y);

        view.SendMessage(WM_COMMAND, ID_ANATOMY_PANE_WAVE);
        EXPECT_FALSE(view.m_showAnatomyPane);
        EXPECT_FALSE(pane->IsWindowVisible());
    });
    EXPECT_TRUE(BoxTexts().empty());
}

// The GAS marker shows the depth the diagram gave it, on whose row it stands, not the gas
// line's depth that the study open before left behind (here a colonic study's sigmoid end after
// a drag, off this study's axis).
TEST_F(StudyViewTest, GasMarkerReadsTheDepthOfItsOwnRow) {
    g_landmarkLinesValid = false;
    g_outerLandmarkDepth = 98.2f;
    RunView([](CDrawDlg& view) {
        view.SendMessage(WM_COMMAND, ID_ANATOMY_PANE_WAVE);
        ASSERT_TRUE(view.m_anatomy);
        view.SendMessage(WM_COMMAND, ID_LM_GAS);
        TextOutLog log;
        g_anatomySurface.dc.SetTextLog(&log);
        view.RedrawAnatomy();
        g_anatomySurface.dc.SetTextLog(nullptr);
        const CPoint* gas = view.m_anatomyLink.shapes[9];
        const float depth = view.m_anatomy->m_gasDepth;
        EXPECT_FLOAT_EQ(g_outerLandmarkDepth, depth);
        EXPECT_NEAR(view.m_anatomy->StudyDepth(gas[0].y + view.m_anatomy->m_markerHeight / 2), depth, 0.1f);
        CString text;
        text.Format("%.1f", depth);
        EXPECT_NE(text, "98.2");
        bool drawn = false;
        for (const TextOutRecord& r : log)
            drawn = drawn || r.text == text;
        EXPECT_TRUE(drawn) << (const char*)text;
    });
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(StudyViewTest, AnorectalSchematicShowsItsLandmarksFromTheMenu) {
    g_perfusionType = "固态";
    g_testType = "肛直肠测压";
    g_testCode = 2;
    g_landmarkLinesValid = false;
    g_lesUpperEdge = 11.0f;
    g_lesLowerEdge = 13.0f;
    RunView([](CDrawDlg& view) {
        view.SendMessage(WM_COMMAND, ID_ANATOMY_PANE_SOLID);
        ASSERT_TRUE(view.m_showAnatomyPane);
        // The anal sphincter on the study's proximal and distal edges.
        CPoint* LR = view.m_anatomyLink.shapes[7];
        EXPECT_NEAR(view.m_anatomy->StudyDepth(LR[2].y), 11.0f, 0.1f);
        EXPECT_NEAR(view.m_anatomy->StudyDepth(LR[1].y), 13.0f, 0.1f);
        // A right click on the pane opens the anorectal landmark menu; "所有标记" shows its five.
        UiScript::ChoosePopupMenu(ID_ANO_ALL);
        view.OnRButtonDown(0, OverPane(view, CPoint(20, 100)));
        ASSERT_FALSE(UiScript::PopupMenus().empty());
        EXPECT_EQ(UiScript::PopupMenus().back().size(), 6u);
        const BYTE expected[9] = {1, 1, 0, 1, 0, 1, 0, 1, 0};
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(view.m_anatomyLink.shown[k], expected[k]) << k;
        // The distal edge dragged out of the body stops on the last row of the topography.
        Drag(view, view.m_anatomyLink.shapes[3], 2000);
        EXPECT_EQ(LR[1].y, view.m_cloudBottom);
        EXPECT_FLOAT_EQ(g_lesLowerEdge, view.m_anatomy->StudyDepth(view.m_cloudBottom));
        EXPECT_FLOAT_EQ(g_sphincterEdgeToCentre, view.m_anatomy->m_edgeToCentre);
    });
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(StudyViewTest, OtherStudyTypesHaveNoSchematic) {
    g_testType = "结肠测压";
    g_testCode = 6;
    UiScript::AnswerMessageBox(IDOK);
    RunView([](CDrawDlg& view) {
        view.SendMessage(WM_COMMAND, ID_ANATOMY_PANE_WAVE);
        EXPECT_FALSE(view.m_showAnatomyPane);
    });
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"该检查类型没有示意图"});
}
