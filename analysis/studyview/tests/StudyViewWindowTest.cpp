// The study view's start-up, tool bar, zoom, legend and caption.
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyview/CatheterChoice.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/studyview/tests/StudyViewTestSupport.h"
#include "common/FirstUseMessages.h"
#include "platform/ui/CToolBarCtrl.h"
#include "platform/base/Gbk.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/StudyViewIds.h"
#include "resources/Velcora/resource.h"

using namespace studyviewtest;

TEST_F(StudyViewTest, OpensEmptyWithItsBarsAndClosesOnCommand) {
    // Leftovers of an earlier study, which opening the view must clear: both are expected to be
    // empty inside the script.
    g_marks.resize(3);
    g_sampleCount = 500;
    bool ran = false;
    RunView([&](CDrawDlg& view) {
        ran = true;
        EXPECT_TRUE(g_marks.empty());
        EXPECT_EQ(g_sampleCount, 0);
        // The 12 comes from the PreSetup0001.0 file that SetUp writes through
        // WritePressureSetup(12).
        EXPECT_EQ(g_tankPressure, 12);
        EXPECT_FLOAT_EQ(view.m_catheterDepth, 60.0f);
        EXPECT_EQ(view.m_channelCount, 24);
        // Water-perfused: the zoom buttons, the two Y buttons disabled, and the schematic.
        int shown = 0;
        for (UINT id : ResourceTable::FindToolBar(IDR_DRAW_TOOLBAR)->commands)
            if (!view.m_toolBar.GetToolBarCtrl().IsButtonHidden(id))
                ++shown;
        EXPECT_EQ(shown, 6);
        EXPECT_FALSE(view.m_toolBar.GetToolBarCtrl().IsButtonHidden(ID_ANATOMY_PANE_WAVE));
        EXPECT_FALSE(view.m_toolBar.GetToolBarCtrl().IsButtonEnabled(ID_Y_ZOOM_IN));
        EXPECT_TRUE(view.m_toolBar.GetToolBarCtrl().IsButtonEnabled(ID_ZOOM_IN_WAVE));
        // Esc and Enter do not end the window.
        MSG esc{};
        esc.message = WM_KEYDOWN;
        esc.wParam = 27;
        // A true result means the message was consumed here, so the dialog's own Esc handling
        // never sees it and the window stays open.
        EXPECT_TRUE(view.PreTranslateMessage(&esc));
        // The palette follows the picture height.
        EXPECT_EQ((int)g_studyViewPalette.size(), view.m_legendLength);
        // Integer division rounds the length down to a multiple of 8: a legend of 500 gives 8 * 62
        // = 496.
        EXPECT_EQ(g_paletteLength, 8 * (view.m_legendLength / 8));
        view.OnPaint();
        EXPECT_EQ(view.m_progress.GetPos(), 50);
    });
    // The expectations sit inside the script, so without this check the test would pass even if
    // the dialog never opened.
    EXPECT_TRUE(ran);
    // SetUp has written the settings files beforehand, so opening must not raise a first-use
    // message.
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(StudyViewTest, ZoomCommandsChangeTheWindowLength) {
    RunView([](CDrawDlg& view) {
        // Fixes the full window length, which zooming out may not exceed, so that the expected
        // numbers do not depend on the screen size.
        view.m_waveWidth = 1000;
        // Zooming in halves the length (1200 to 600, 802 to 401). Zooming out doubles it up to the
        // wave width: 300 becomes 600, but 1500 comes back to 1000.
        struct zoomcase {
            int from;
            void (CDrawDlg::*command)();
            int to;
        } cases[] = {{1200, &CDrawDlg::OnZoomInWave, 600}, {802, &CDrawDlg::OnZoomIn, 401},
                     {1500, &CDrawDlg::OnZoomOutWave, 1000}, {300, &CDrawDlg::OnZoomOutWave, 600}};
        for (const zoomcase& c : cases) {
            view.m_windowSamples = c.from;
            // Cleared so that a case does not inherit the zoom state left by the one before it.
            view.m_zoomedIn = false;
            (view.*c.command)();
            EXPECT_EQ(view.m_windowSamples, c.to) << c.from;
        }
        view.m_windowSamples = 800;
        view.OnZoomInWave();
        EXPECT_EQ(view.m_windowSamples, 400);
        view.OnZoomInWave();  // stays at the floor, still remembering 800
        EXPECT_EQ(view.m_windowSamples, 400);
        view.OnZoomOutWave();
        EXPECT_EQ(view.m_windowSamples, 800);
        // Sent as a command instead of a direct call, so the message routing of the button is
        // covered as well.
        view.SendMessage(WM_COMMAND, ID_ZOOM_100);
        EXPECT_EQ(view.m_windowSamples, 1000);
    });
}

TEST_F(StudyViewTest, LegendArrowsStepTheColourRangeWithinItsLimits) {
    RunView([](CDrawDlg& view) {
        // Clicks inside an arrow, taking the middle of its bounding box across and two thirds of
        // the way down: a box from 30 to 60 gives (30 + 120) / 3 = 50. The regions are relative to
        // the plot, hence the added m_plotRect.top.
        auto click = [&](CRgn& region) {
            CRect box;
            region.GetRgnBox(&box);
            const CPoint centre((box.left + box.right) / 2, (box.top + box.bottom * 2) / 3 + view.m_plotRect.top);
            view.OnLButtonDown(0, centre);
        };
        view.m_colorBase = -95;
        click(g_baseDownArrowRgn);
        EXPECT_EQ(view.m_colorBase, -100);
        // The second click starts at the lower limit and must leave the value at -100.
        click(g_baseDownArrowRgn);
        EXPECT_EQ(view.m_colorBase, -100);
        view.m_colorBase = 15;
        click(g_baseUpArrowRgn);
        EXPECT_EQ(view.m_colorBase, 20);
        view.m_colorMax = 35;
        click(g_maxDownArrowRgn);
        EXPECT_EQ(view.m_colorMax, 30);
        view.m_colorMax = 495;
        click(g_maxUpArrowRgn);
        EXPECT_EQ(view.m_colorMax, 500);
    });
}

TEST_F(StudyViewTest, CaptionAndMissingTankSetting) {
    // The file has to be gone and the answer queued before RunView, because the setting is read,
    // and the message shown, while the window opens.
    std::filesystem::remove(m_folder / "iniPara" / "PreSetup0001.0");
    UiScript::AnswerMessageBox(IDOK);
    g_testCode = 3;
    g_fileVersion = "Version 1.0.0.3";
    RunView([](CDrawDlg& view) {
        CString caption;
        view.GetWindowText(caption);
        // CString counts bytes and the literal is GBK: two spaces, seven characters of two bytes
        // and a colon make 17.
        EXPECT_EQ(caption.Right(17), CString("  检查数据文件名:"));
        g_testCode = 0;
        // With g_testCode 0 the name passed in is not appended, so the caption still ends with the
        // bare label.
        view.UpdateCaption("x");
        view.GetWindowText(caption);
        EXPECT_EQ(caption.Right(17), CString("  检查数据文件名:"));
    });
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kPressureSetupFirstUse});
}

TEST_F(StudyViewTest, CatheterDepthMovesTheDepthTablesAndRows) {
    RunView([](CDrawDlg& view) {
        const float bottomBefore = (float)view.m_cloudBottom;
        view.ApplyCatheterDepth(40.0f);
        // The depth entered belongs to the first channel, and each further one lies 1 cm less deep
        // with the spacing from SetCatheter: index 3 gives 40 - 3 = 37, index 24 gives 40 - 24 =
        // 16.
        EXPECT_FLOAT_EQ(g_displayDepths[0], 40.0f);
        EXPECT_FLOAT_EQ(g_displayDepths[1], 39.0f);
        EXPECT_FLOAT_EQ(g_displayDepths[3], 37.0f);
        EXPECT_FLOAT_EQ(g_displayDepths2[24], 16.0f);
        EXPECT_GT(bottomBefore, 0.0f);
        // Zero and negative depths are ignored: the tables must still start at 40 afterwards.
        view.ApplyCatheterDepth(0.0f);
        view.ApplyCatheterDepth(-3.0f);
        EXPECT_FLOAT_EQ(g_displayDepths[0], 40.0f);
    });
}

TEST_F(StudyViewTest, ReleaseRelabelsThePositionsFromTheLandmarks) {
    // Called before RunView, so that the view opens with four channels, matching the four depths
    // below.
    SetCatheter(4);
    RunView([](CDrawDlg& view) {
        // Channel 2 at 38 lies between the edges 37.5 and 38.5 and becomes UES. The depths 40 and
        // 39 are beyond 38.5 and take the pharynx label; 37 falls short of 37.5 and takes LES.
        const float depths[4] = {40, 39, 38, 37};
        std::copy(depths, depths + 4, g_displayDepths);
        g_uesUpperEdge = 37.5f;
        g_uesLowerEdge = 38.5f;
        g_lesUpperEdge = 39.0f;
        g_lesLowerEdge = 39.5f;
        for (int i = 0; i < 4; ++i)
            g_pressureSensorPositions[i] = "x";
        // The release point does not matter here; it is the button release that triggers the
        // relabelling, and an "x" left in place would fail the checks.
        view.OnLButtonUp(0, CPoint(1, 1));
        EXPECT_EQ(g_pressureSensorPositions[0], CString("咽部"));
        EXPECT_EQ(g_pressureSensorPositions[1], CString("咽部"));
        EXPECT_EQ(g_pressureSensorPositions[2], CString("UES"));
        EXPECT_EQ(g_pressureSensorPositions[3], CString("LES"));
    });
}

// The tool bar's pictures: one 35-pixel cell per button from the strips of the catheter's
// perfusion and the study type; the anorectal strips differ in the diagram cell only.
TEST_F(StudyViewTest, ToolBarPicturesFollowCatheterAndStudyType) {
    struct Case {
        const char* perfusion;
        const char* type;
        int testCode;
        UINT normal, disabled;
        int buttons;
    } cases[] = {{"液态", "食管测压", 1, IDB_DRAW_WATER, IDB_DRAW_WATER_DISABLED, 27},
                 {"液态", "肛直肠测压", 2, IDB_DRAW_WATER_ANO, IDB_DRAW_WATER_ANO_DISABLED, 27},
                 {"固态", "食管测压", 1, IDB_DRAW_SOLID, IDB_DRAW_SOLID_DISABLED, 20},
                 {"固态", "肛直肠测压", 2, IDB_DRAW_SOLID_ANO, IDB_DRAW_SOLID_ANO_DISABLED, 20}};
    for (const Case& c : cases) {
        // The literals are GBK, so they are converted to UTF-8 to be readable in the failure
        // output.
        SCOPED_TRACE(std::string(GbkToUtf8(c.perfusion)) + GbkToUtf8(c.type));
        // The globals are set before RunView because the tool bar picks its strips when the window
        // is created.
        g_perfusionType = c.perfusion;
        g_testType = c.type;
        g_testCode = c.testCode;
        RunView([&](CDrawDlg& view) {
            // States 0 and 1 are both cut from the normal strip, state 2 from the disabled one.
            for (int state = 0; state < 3; ++state) {
                const CImageList* list = view.m_toolBar.m_images[state];
                ASSERT_NE(list, nullptr);
                EXPECT_EQ(list->GetImageCount(), c.buttons);
                EXPECT_EQ(list->Width(), 35);
                EXPECT_EQ(list->Height(), 35);
                // The diagram cell of the strip, its grey ground transparent.
                const int diagram = c.buttons == 27 ? 21 : 16;
                CBitmap strip;
                ASSERT_TRUE(LoadBitmapResource(state == 2 ? c.disabled : c.normal, strip));
                const QImage& cell = list->Image(diagram);
                // Cells lie side by side, 35 pixels each, so the diagram starts at x = 21 * 35 =
                // 735 in a water strip and at 16 * 35 = 560 in a solid one.
                const QImage source = strip.GetImage()->copy(diagram * 35, 0, 35, 35);
                for (int y = 0; y < 35; ++y)
                    for (int x = 0; x < 35; ++x) {
                        // Transparent pixels are left out, since the ground was masked away there.
                        // The mask 0xFFFFFF drops the alpha byte, which may differ between the two
                        // images.
                        if (qAlpha(cell.pixel(x, y)) == 255) {
                            ASSERT_EQ(cell.pixel(x, y) & 0xFFFFFF, source.pixel(x, y) & 0xFFFFFF);
                        }
                    }
                EXPECT_EQ(qAlpha(cell.pixel(0, 0)), 0);
            }
        });
    }
    // Water-perfused upper and lower strips differ in the diagram cell (21) alone.
    CBitmap upper, lower;
    ASSERT_TRUE(LoadBitmapResource(IDB_DRAW_WATER, upper) && LoadBitmapResource(IDB_DRAW_WATER_ANO, lower));
    // Compares equality with the expected equality, so the test fails both when another cell
    // differs and when cell 21 turns out the same.
    for (int cell = 0; cell < 27; ++cell)
        EXPECT_EQ(upper.GetImage()->copy(cell * 35, 0, 35, 35) == lower.GetImage()->copy(cell * 35, 0, 35, 35), cell != 21)
            << "cell " << cell;
}

TEST_F(StudyViewTest, SolidStateCatheterShowsItsOwnButtons) {
    g_perfusionType = "固态";
    g_testType = "肛直肠测压";
    g_testCode = 2;
    RunView([](CDrawDlg& view) {
        CToolBarCtrl& bar = view.m_toolBar.GetToolBarCtrl();
        EXPECT_FALSE(bar.IsButtonHidden(ID_ZOOM_IN_SOLID));
        EXPECT_FALSE(bar.IsButtonEnabled(ID_SOLID_DISABLED1));
        EXPECT_TRUE(bar.IsButtonHidden(ID_SAVE_STUDY_SOLID));
        // An anorectal study opens at 15, against 60 for the oesophageal study of the first test.
        EXPECT_FLOAT_EQ(view.m_catheterDepth, 15.0f);
        // The solid-state bar has command ids of its own, so this checks that its zoom button is
        // wired to a handler.
        view.SendMessage(WM_COMMAND, ID_ZOOM_OUT_SOLID);
        EXPECT_EQ(view.m_windowSamples, view.m_waveWidth);
    });
}

TEST_F(StudyViewTest, CatheterChoiceNamesAMissingLibrary) {
    // A recognisable value, to show that a failed choice leaves the selected catheter as it was.
    g_selectedCatheterId = 7;
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(ChooseCatheterThroughLibrary(nullptr, nullptr));
    EXPECT_EQ(g_selectedCatheterId, 7);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"导管配置文件丢失，请联系管理员！"});
}

TEST_F(StudyViewTest, OptionsCommandRunsTheMarkVisibilityDialog) {
    bool shown = false;
    RunView([&](CDrawDlg& view) {
        // Registered from inside the running view and before the command, because the options
        // dialog is modal and SendMessage returns after the script has ended it.
        UiScript::OnDialog(IDD_ANALYSED_MARKS, [&](CDialog& d) {
            shown = true;
            d.EndDialog(IDCANCEL);
        });
        view.SendMessage(WM_COMMAND, ID_VIEW_OPTIONS);
    });
    EXPECT_TRUE(shown);
}
