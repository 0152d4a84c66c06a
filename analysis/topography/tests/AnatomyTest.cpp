// The anatomy diagram beside the topography of an oesophageal study: it is drawn, and dragging
// a landmark's box moves the landmark, its depth follows and the release analyses again.
#include "analysis/render/AnatomyLink.h"
#include "analysis/topography/tests/TopographyFixture.h"
#include "resources/Velcora/TopographyIds.h"

namespace topotest {
namespace {

using Anatomy = TopographyTest;

void Send(scloud& w, UINT message, CPoint p, UINT flags = MK_LBUTTON)
{
    w.SendMessage(message, flags, MAKELPARAM(p.x, p.y));
}

TEST_F(Anatomy, DiagramIsDrawnAndALandmarkDragMovesItsDepth)
{
    LoadStudy(24, 3);
    g_catheterDepth = CSyntheticStudy::DepthOf(23);
    Run([&](scloud& w) {
        w.OnZoom100();
        ASSERT_TRUE(w.m_diagramShown);
        for (bool& shown : w.m_showLandmarks)
            shown = true;
        w.DrawDiagram();
        ASSERT_NE(w.m_pAnatomy, nullptr);
        ASSERT_NE(w.m_anatomyLink, nullptr);
        // Tissue colour in the lumen.
        CWnd* control = w.GetDlgItem(IDC_DIAGRAM);
        CDC* dc = control->GetDC();
        const int tubeX = w.m_pAnatomy->LeftWallX() + w.m_pAnatomy->m_stripOffset + w.m_pAnatomy->m_stripWidth + 2;
        EXPECT_EQ(dc->GetPixel(tubeX, (w.m_plotTop + w.m_plotBottom) / 2), RGB(252, 200, 200));
        control->ReleaseDC(dc);

        // Drag the UES label box 30 px down.
        const CPoint* box = w.m_anatomyLink->shapes[11];
        const CPoint press(w.m_leftMargin + w.m_plotWidth + (box[0].x + box[1].x) / 2,
                           w.m_clientRect.top + (box[0].y + box[2].y) / 2);
        const int upperRow = w.m_anatomyLink->shapes[5][1].y;
        const float before = g_uesUpperEdge;
        g_analysed = false;
        Send(w, WM_LBUTTONDOWN, press);
        EXPECT_TRUE(w.m_pAnatomy->m_uesActive);
        Send(w, WM_MOUSEMOVE, CPoint(press.x, press.y + 30));
        EXPECT_EQ(w.m_anatomyLink->shapes[5][1].y, upperRow + 30);
        EXPECT_FLOAT_EQ(g_uesUpperEdge, w.m_pAnatomy->Depth(upperRow + 30));
        EXPECT_NE(g_uesUpperEdge, before);
        Send(w, WM_LBUTTONUP, CPoint(press.x, press.y + 30), 0);
        EXPECT_FALSE(w.m_pAnatomy->m_uesActive);
        EXPECT_TRUE(g_analysed);
        // The landmark lines are the study model's copies.
        EXPECT_EQ(g_landmarkLines[5][1].y, upperRow + 30);
        EXPECT_NE(g_landmarkLines[5], (POINT*)w.m_anatomyLink->shapes[5]);
    });
}

}  // namespace
}  // namespace topotest
