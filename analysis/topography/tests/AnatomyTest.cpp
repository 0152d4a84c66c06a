// The anatomy diagram beside the topography of an oesophageal study: it is drawn, and dragging
// a landmark's box moves the landmark, its depth follows and the release analyses again.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/render/AnatomyLink.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/topography/tests/TopographyFixture.h"
#include "platform/base/Exceptions.h"
#include "resources/Velcora/TopographyPagesIds.h"
#include "resources/Velcora/TopographyIds.h"
#include "tools/studygen/SyntheticAnorectalStudy.h"
#include "tools/studygen/SyntheticColonStudy.h"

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

// An analysis that fails after a landmark's release is reported, and the window goes on: the
// next release analyses.
TEST_F(Anatomy, AFailedAnalysisAfterAReleaseIsReported)
{
    LoadStudy(24, 3);
    g_catheterDepth = CSyntheticStudy::DepthOf(23);
    Run([&](scloud& w) {
        w.OnZoom100();
        for (bool& shown : w.m_showLandmarks)
            shown = true;
        w.DrawDiagram();
        // The UES label box dragged by some rows, from where it is.
        const CPoint* box = w.m_anatomyLink->shapes[11];
        auto drag = [&](int by) {
            const CPoint from(w.m_leftMargin + w.m_plotWidth + (box[0].x + box[1].x) / 2,
                              w.m_clientRect.top + (box[0].y + box[2].y) / 2);
            Send(w, WM_LBUTTONDOWN, from);
            Send(w, WM_MOUSEMOVE, CPoint(from.x, from.y + by));
            Send(w, WM_LBUTTONUP, CPoint(from.x, from.y + by), 0);
        };
        const std::function<void()> failures[] = {[] { throw CMemoryException(); }, [] { throw std::bad_alloc(); },
                                                  [] { throw 7; }};
        for (const auto& fail : failures) {
            w.m_runAutoAnalysis = [&fail](const analysiswindowstate&) -> analysisoutcome {
                fail();
                return {};
            };
            g_analysed = false;
            const size_t shown = UiScript::MessageBoxes().size();
            UiScript::AnswerMessageBox(IDOK);
            drag(10);
            ASSERT_EQ(UiScript::MessageBoxes().size(), shown + 1);
            EXPECT_EQ(UiScript::MessageBoxes().back().text, CString("自动分析计算出错"));
            EXPECT_EQ(UiScript::MessageBoxes().back().caption, CString("信息提示..."));
            EXPECT_FALSE(g_analysed);
        }
        w.m_runAutoAnalysis = nullptr;
        const size_t shown = UiScript::MessageBoxes().size();
        drag(-10);
        EXPECT_EQ(UiScript::MessageBoxes().size(), shown);
        EXPECT_TRUE(g_analysed);
    });
}

// Pixels of the colour in the rows [top, bottom) of the topography beside the diagram.
int CountBeside(scloud& w, int top, int bottom, COLORREF colour)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < w.m_diagCloudWidth; ++x)
            count += w.m_dcDiagCloud.GetPixel(x, y) == colour;
    return count;
}

// Pixels of one cursor curve that lie where its row's pressures put them, counted over the
// columns where the curves drawn after it are at least 3 pixels away: (found, columns).
std::pair<int, int> CurveOnItsRow(scloud& w, int curve)
{
    const CCloudImage& engine = *w.m_pCloudDiag;
    const int rows[3] = {w.m_cursorRow1, w.m_cursorRow2, w.m_cursorRow3};
    const COLORREF colours[3] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0)};
    auto y = [&](int k, int c) {
        return (int)(engine.m_imageTop + 250 - (engine.m_values[(size_t)rows[k] * engine.m_width + c] + 20.0));
    };
    int found = 0, columns = 0;
    for (int c = 1; c + 1 < engine.m_width; ++c) {
        bool apart = true;
        for (int later = curve + 1; later < 3; ++later)
            for (int d = -1; d <= 1; ++d)
                apart = apart && std::abs(y(later, c + d) - y(curve, c)) >= 3;
        if (!apart)
            continue;
        ++columns;
        found += w.m_dcDiagCloud.GetPixel(c, y(curve, c)) == colours[curve];
    }
    return {found, columns};
}

// Holding the PIP marker shows, on a white band over the topography beside the diagram, the
// pressure against time of three rows: a centimetre above the PIP in blue, a centimetre below
// it in green and the PIP's own row in red. Moving the held marker moves the rows; the release
// brings the topography back.
TEST_F(Anatomy, HeldPipMarkerShowsTheCurvesOfItsThreeRows)
{
    LoadStudy(24, 3);
    Run([&](scloud& w) {
        w.OnZoom100();
        for (bool& shown : w.m_showLandmarks)
            shown = true;
        w.DrawDiagram();
        const CPoint* pip = w.m_anatomyLink->shapes[8];
        CPoint press(w.m_leftMargin + w.m_plotWidth + (pip[0].x + pip[1].x) / 2,
                     w.m_clientRect.top + (pip[0].y + pip[2].y) / 2);
        const int top = w.m_screenHeight * 10 / 768 + 5 + 100, bottom = top + 150;
        const int band = w.m_diagCloudWidth * 150;
        const int n = w.m_channelCount;
        const double perCm = (w.m_plotBottom - w.m_plotTop) / std::abs(g_displayDepths[n - 1] - g_displayDepths[0]);
        EXPECT_LT(CountBeside(w, top, bottom, RGB(255, 255, 255)), band / 10);
        Send(w, WM_LBUTTONDOWN, press);
        ASSERT_TRUE(w.m_cursorCurvesMode);
        auto expectRowsAboutThePip = [&] {
            const int pipRow = w.m_plotBottom - (pip[0].y + w.m_pAnatomy->m_markerHeight / 2);
            EXPECT_NEAR(w.m_cursorRow3, pipRow, 1);
            EXPECT_NEAR(w.m_cursorRow1 - w.m_cursorRow3, perCm, 1);
            EXPECT_NEAR(w.m_cursorRow3 - w.m_cursorRow2, perCm, 1);
            EXPECT_GT(CountBeside(w, top, bottom, RGB(255, 255, 255)), band / 2);
        };
        expectRowsAboutThePip();
        for (int curve = 0; curve < 3; ++curve) {
            const auto [found, columns] = CurveOnItsRow(w, curve);
            EXPECT_GE(found, columns * 9 / 10) << curve;
        }

        // Two centimetres up, where the rows lie at different pressures.
        const int red = w.m_cursorRow3;
        press.y -= (int)(2 * perCm);
        Send(w, WM_MOUSEMOVE, press);
        EXPECT_EQ(w.m_cursorRow3, red + (int)(2 * perCm));
        expectRowsAboutThePip();
        for (int curve = 0; curve < 3; ++curve) {
            const auto [found, columns] = CurveOnItsRow(w, curve);
            EXPECT_GT(columns, w.m_diagCloudWidth / 4) << curve;
            EXPECT_GE(found, columns * 9 / 10) << curve;
        }

        Send(w, WM_LBUTTONUP, press, 0);
        EXPECT_FALSE(w.m_cursorCurvesMode);
        EXPECT_LT(CountBeside(w, top, bottom, RGB(255, 255, 255)), band / 10);
    });
}

// The texts one draw of the diagram writes.
TextOutLog DrawnTexts(scloud& w)
{
    TextOutLog log;
    CDC::SetDefaultTextLog(&log);
    w.DrawDiagram();
    CDC::SetDefaultTextLog(nullptr);
    return log;
}

// The play panel's axis button steps the diagram's depth axis through depths, distances from
// the LES centre and channel numbers.
TEST_F(Anatomy, AxisButtonShowsChannelNumbersInItsThirdMode)
{
    LoadStudy(24, 1);
    Run([&](scloud& w) {
        w.OnZoom100();
        ASSERT_TRUE(w.m_diagramShown);
        for (int press = 0; press < 2; ++press)
            w.m_playPanel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_AXIS_MODE, BN_CLICKED), 0);
        EXPECT_EQ(g_axisMode, 3);
        TextOutLog log = DrawnTexts(w);
        std::set<std::string> numbers;
        for (const TextOutRecord& r : log)
            if (r.x == w.m_pAnatomy->m_originX + 6)
                numbers.insert((const char*)r.text);
        EXPECT_EQ(numbers, (std::set<std::string>{"5", "10", "15", "20"}));
    });
}

// A generated lower-gut study written and read back in its own file type.
void LoadLowerGut(const char* type, const char* extension, CStudyFileLoader& loader)
{
    CSyntheticStudy study;
    study.m_testType = type;
    study.m_channels = 12;
    study.m_swallows = 2;
    study.Build();
    const CString path = g_exeDir + "\\study." + extension;
    CSyntheticStudy::Write(path, kVersionCurrent, true);
    ASSERT_EQ(loader.LoadStudyFile(path, extension, -1), 1);
}

// The anorectal norms need the database this fixture lacks: the window then offers its
// diagnosis settings, which are cancelled.
void AnswerAnorectalStart()
{
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [](CDialog& d) { d.SendMessage(WM_COMMAND, IDCANCEL); });
}

// The press that grabs shape k of the diagram, where the lower-gut views draw it.
CPoint PressOn(scloud& w, int k)
{
    const CPoint* s = w.m_anatomyLink->shapes[k];
    const int shift = w.m_screenHeight * 20 / 768 * 768 / w.m_screenHeight;
    return CPoint(w.m_leftMargin + w.m_plotWidth + (s[0].x + s[1].x) / 2 + shift,
                  w.m_clientRect.top + (s[0].y + s[2].y) / 2);
}

TEST_F(Anatomy, AnorectalDiagramFollowsADraggedEdgeAndRelabelsTheChannels)
{
    LoadLowerGut("肛直肠测压", "hano", m_loader);
    AnswerAnorectalStart();
    Run([&](scloud& w) {
        // The generated study has no push or squeeze marks, which the standard adult mode asks for.
        g_analysisSetup.ageMode = 2;
        w.OnZoom100();
        ASSERT_TRUE(w.m_diagramShown);
        for (UINT id : {ID_ANO_DISTAL, ID_ANO_PROXIMAL, ID_ANO_PEAK})
            if (!w.m_showLandmarks[id == ID_ANO_DISTAL ? kShowLesLower : id == ID_ANO_PROXIMAL ? kShowLesUpper : kShowLes])
                w.OnLandmarkCommand(id);
        TextOutLog log = DrawnTexts(w);
        ASSERT_NE(w.m_pAnatomy, nullptr);
        // The anal sphincter on the wall between its two edges, the markers with their depths.
        const CPoint* sphincter = w.m_anatomyLink->shapes[7];
        CWnd* control = w.GetDlgItem(IDC_DIAGRAM);
        CDC* dc = control->GetDC();
        const int xWall = w.m_pAnatomy->LeftWallX() + 3;  // the profile curve runs on the right
        int blue = 0;
        for (int y = sphincter[2].y + 1; y < sphincter[1].y; ++y)
            blue += dc->GetPixel(xWall, y) == RGB(45, 97, 174);
        EXPECT_GT(blue, (sphincter[1].y - sphincter[2].y) / 2);
        control->ReleaseDC(dc);
        CString distalText;
        distalText.Format("远端:%.2f", g_lesLowerEdge);
        bool found = false;
        for (const TextOutRecord& r : log)
            found = found || r.text == distalText;
        EXPECT_TRUE(found) << (const char*)distalText;

        // Drag the distal edge up by 30 pixels: the edge, its depth and the readout follow.
        const int distal = sphincter[1].y;
        const CPoint press = PressOn(w, 3);
        g_analysed = false;
        for (int p = 0; p < 12; ++p)
            g_pressureSensorPositions[p] = "";
        Send(w, WM_LBUTTONDOWN, press);
        EXPECT_TRUE(w.m_pAnatomy->m_lesLowerActive);
        log.clear();
        CDC::SetDefaultTextLog(&log);
        Send(w, WM_MOUSEMOVE, CPoint(press.x, press.y - 30));
        CDC::SetDefaultTextLog(nullptr);
        EXPECT_EQ(sphincter[1].y, distal - 30);
        EXPECT_FLOAT_EQ(g_lesLowerEdge, w.m_pAnatomy->Depth(distal - 30));
        distalText.Format("远端:%.2f", g_lesLowerEdge);
        found = false;
        for (const TextOutRecord& r : log)
            found = found || r.text == distalText;
        EXPECT_TRUE(found) << (const char*)distalText;
        Send(w, WM_LBUTTONUP, CPoint(press.x, press.y - 30), 0);
        EXPECT_FALSE(w.m_pAnatomy->m_lesLowerActive);
        // The release labels the channels from the new edges and analyses again.
        int sphincterChannels = 0;
        for (int p = 0; p < 12; ++p)
            sphincterChannels += g_pressureSensorPositions[p] == "括约肌";
        EXPECT_GT(sphincterChannels, 0);
        EXPECT_EQ(g_pressureSensorPositions[0], "直肠");
        EXPECT_TRUE(g_analysed);
        EXPECT_EQ(g_landmarkLines[7][1].y, distal - 30);
    });
}

// A 3-D catheter's two lowest rows list the pressures of their ring sensors, which the window
// takes from the raw sensor rows at the column shown.
TEST_F(Anatomy, ThreeDCatheterRowsShowTheirRingPressures)
{
    LoadLowerGut("肛直肠测压", "hano", m_loader);
    g_catheterModel = "KT7702-02-3D";
    g_matrixRingFirst = 4;
    g_matrixRingLast = 9;
    g_matrixRingCount = 6;
    const int samples = (int)g_pressureData[0].size();
    for (int value : {31, 32, 33, 34})
        g_pressureData.push_back(std::vector<int>(samples, value));  // raw sensors 0 to 3
    AnswerAnorectalStart();
    Run([&](scloud& w) {
        w.OnZoom100();
        ASSERT_TRUE(w.m_diagramShown);
        TextOutLog log = DrawnTexts(w);
        std::vector<std::string> rings;
        for (const TextOutRecord& r : log) {
            const std::string text = (const char*)r.text;
            if (text.find(")-N") != std::string::npos)
                rings.push_back(text.substr(text.find(" (")));
        }
        EXPECT_NE(std::find(rings.begin(), rings.end(), " (31,32)-N36"), rings.end());
        EXPECT_NE(std::find(rings.begin(), rings.end(), " (34,33)-N34"), rings.end());
        EXPECT_EQ(rings.size(), 2u + 4u);  // rows 0 and 1, and the ring rows 4 to 7
    });
    g_catheterModel.Empty();
    g_matrixRingFirst = g_matrixRingLast = g_matrixRingCount = 0;
    g_matrixRingTable.clear();
}

// The outside box of a study's diagram ("体外", GAS, "乙状结肠") as the window shows it: the
// depth of its row and, for a colonic study, the channel labels a release in the diagram gives.
struct OutsideBox {
    float depth = 0;
    std::vector<std::string> labels;
};

// The demonstration's three studies, opened one after another through the loader into a
// topography window with the diagram shown; each shows its own outside box, whatever was open
// before, and a colonic drag moves only the colonic study's sigmoid end.
TEST_F(Anatomy, EachStudyShowsAndLabelsWithItsOwnOutsideBox)
{
    const CString eso = g_exeDir + "\\demo.heso", ano = g_exeDir + "\\demo.hano", col = g_exeDir + "\\demo.hcol";
    {
        CSyntheticStudy study;
        study.m_channels = 24;
        study.m_restMark = true;
        study.Build();
        CSyntheticStudy::Write(eso, kVersionCurrent, true);
        CSyntheticAnorectalStudy anorectal;
        anorectal.Build();
        CSyntheticStudy::Write(ano, kVersionCurrent, true);
        CSyntheticColonStudy colon;
        colon.Build();
        CSyntheticStudy::Write(col, kVersionCurrent, true, 10);
    }
    auto open = [&](const CString& path, const char* extension, int drag = 0) {
        OutsideBox box;
        EXPECT_EQ(m_loader.LoadStudyFile(path, extension, -1), 1) << extension;
        if (g_testType == "肛直肠测压")
            AnswerAnorectalStart();
        Run([&](scloud& w) {
            w.OnShowHideDiagram();
            ASSERT_TRUE(w.m_diagramShown);
            const CPoint* gas = w.m_anatomyLink->shapes[9];
            const CPoint press = PressOn(w, 9);
            if (drag) {
                Send(w, WM_LBUTTONDOWN, press);
                EXPECT_TRUE(w.m_pAnatomy->m_gasActive);
                Send(w, WM_MOUSEMOVE, CPoint(press.x, press.y + drag));
            }
            const TextOutLog log = DrawnTexts(w);
            box.depth = g_outerLandmarkDepth;
            // The box stands on the row of its depth: the one the diagram gave it, or the depth of
            // the row it was dragged to.
            const int y = gas[0].y + w.m_pAnatomy->m_markerHeight / 2;
            const float row = w.m_pAnatomy->Depth(y), oneRow = std::abs(row - w.m_pAnatomy->Depth(y + 1));
            if (drag)
                EXPECT_FLOAT_EQ(box.depth, row) << extension;
            else
                EXPECT_NEAR(box.depth, row, oneRow * 1.01f) << extension;
            CString text;
            text.Format(g_testType == "食管测压" ? "%.1f" : "%.2f", box.depth);
            bool drawn = false;
            for (const TextOutRecord& r : log)
                drawn = drawn || r.text == text;
            EXPECT_TRUE(drawn) << extension << " " << (const char*)text;
            if (g_testType != "结肠测压")
                return;
            // Unlabelled positions show where the sigmoid segment ends: beyond it they keep
            // their label.
            for (int p = 0; p < g_pressureSensorCount; ++p)
                g_pressureSensorPositions[p].Empty();
            Send(w, WM_LBUTTONUP, drag ? CPoint(press.x, press.y + drag) : CPoint(press.x, w.m_clientRect.top), 0);
            for (int p = 0; p < g_pressureSensorCount; ++p)
                box.labels.push_back((const char*)g_pressureSensorPositions[p]);
        });
        return box;
    };
    const OutsideBox colonic = open(col, "hcol");
    const OutsideBox anorectal = open(ano, "hano");
    const OutsideBox oesophageal = open(eso, "heso");
    const OutsideBox dragged = open(col, "hcol", -120);
    EXPECT_LT(dragged.depth, colonic.depth - 1.0f);
    EXPECT_LT(std::count(dragged.labels.begin(), dragged.labels.end(), "乙状结肠"),
              std::count(colonic.labels.begin(), colonic.labels.end(), "乙状结肠"));
    for (const auto& [again, first] : {std::pair(open(eso, "heso"), oesophageal), std::pair(open(ano, "hano"), anorectal),
                                       std::pair(open(col, "hcol"), colonic)}) {
        EXPECT_FLOAT_EQ(again.depth, first.depth);
        EXPECT_EQ(again.labels, first.labels);
    }
    EXPECT_GT(std::count(colonic.labels.begin(), colonic.labels.end(), "乙状结肠"), 0);
}

TEST_F(Anatomy, ColonicDiagramShowsTheSegmentsAndTheSigmoidBoxMovesItsEnd)
{
    LoadLowerGut("结肠测压", "hcol", m_loader);
    Run([&](scloud& w) {
        w.OnZoom100();
        ASSERT_TRUE(w.m_diagramShown);
        for (int flag : {kShowUes, kShowLesUpper, kShowLesLower, kShowGas})
            w.m_showLandmarks[flag] = true;
        TextOutLog log = DrawnTexts(w);
        std::set<std::string> texts;
        for (const TextOutRecord& r : log)
            texts.insert(((const char*)r.text));
        EXPECT_TRUE(texts.count("升结肠") && texts.count("乙状结肠"));
        const CPoint* box = w.m_anatomyLink->shapes[9];
        const int row = box[0].y;
        const CPoint press = PressOn(w, 9);
        Send(w, WM_LBUTTONDOWN, press);
        EXPECT_TRUE(w.m_pAnatomy->m_gasActive);
        Send(w, WM_MOUSEMOVE, CPoint(press.x, press.y - 40));
        EXPECT_EQ(box[0].y, row - 40);
        EXPECT_FLOAT_EQ(g_outerLandmarkDepth, w.m_pAnatomy->Depth(row - 40 + w.m_pAnatomy->m_markerHeight / 2));
        Send(w, WM_LBUTTONUP, CPoint(press.x, press.y - 40), 0);
        EXPECT_FALSE(w.m_pAnatomy->m_gasActive);
    });
}

// The colon's edge markers are drawn further right than the anorectal ones: a press at the
// centre of the distal edge's marker grabs that edge.
TEST_F(Anatomy, ColonicEdgeIsGrabbedAtTheCentreOfItsMarker)
{
    UiScript::SetWorkArea(CRect(0, 0, 1600, 1000));
    LoadLowerGut("结肠测压", "hcol", m_loader);
    Run([&](scloud& w) {
        w.OnZoom100();
        w.m_showLandmarks[kShowLesLower] = true;
        w.DrawDiagram();
        const CAnatomyDiagram& d = *w.m_pAnatomy;
        const CPoint* LR = w.m_anatomyLink->shapes[7];
        const CPoint centre(LR[0].x + d.m_handleSpacing + 3 * d.m_handleHalf + 10, LR[1].y);
        CWnd* control = w.GetDlgItem(IDC_DIAGRAM);
        CDC* dc = control->GetDC();
        EXPECT_EQ(dc->GetPixel(centre.x, centre.y), RGB(0, 0, 255));
        control->ReleaseDC(dc);
        const CPoint press(w.m_leftMargin + w.m_plotWidth + centre.x, w.m_clientRect.top + centre.y);
        Send(w, WM_LBUTTONDOWN, press);
        EXPECT_TRUE(w.m_pAnatomy->m_lesLowerActive);
        Send(w, WM_LBUTTONUP, press, 0);
    });
}

}  // namespace
}  // namespace topotest
