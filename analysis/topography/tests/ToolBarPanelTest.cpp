// The button panel over the tool-bar row of the topography window.
#include "analysis/topography/tests/TopographyFixture.h"

#include "analysis/topography/ScloudToolBar.h"
#include "platform/ui/CComboBox.h"

namespace {

using topotest::TopographyTest;

// The id must belong to the panel, since the control pointer is used unchecked. IsWindowVisible
// also needs visible parents, so a true result means the panel itself is on screen.
bool Shown(CDialog& panel, UINT id) { return panel.GetDlgItem(id)->IsWindowVisible(); }

CString Caption(CDialog& panel, UINT id)
{
    CString text;
    panel.GetDlgItemText(id, text);
    return text;
}

// SendMessage returns after the handler has run, so a test can check the result on its next line.
void Click(CDialog& panel, UINT id) { panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The controls expected to appear and vanish together with the long-study flag; the page and
// screenshot buttons are checked apart from them.
const UINT kTimeControls[] = {IDC_PANEL_1_MIN,      IDC_PANEL_5_MIN,        IDC_PANEL_10_MIN,
                              IDC_PANEL_TIME_LABEL, IDC_PANEL_TIME_COMBO,   IDC_PANEL_APPLY_TIME,
                              IDC_PANEL_ZOOM_IN_TOOL, IDC_PANEL_ZOOM_OUT_TOOL};

TEST_F(TopographyTest, ToolPanelShowsTimeControlsOnlyForLongStudies)
{
    LoadStudy(8, 2);
    Run([](scloud& window) {
        CScloudToolBar& panel = window.m_toolPanel;
        // At 1200 samples a minute, 144000 samples are 120 minutes. The generated study must stay
        // below 144001 for the hidden state to be the expected one.
        ASSERT_LT(g_sampleCount, 144001);
        for (UINT id : kTimeControls)
            EXPECT_FALSE(Shown(panel, id)) << id;
        EXPECT_FALSE(Shown(panel, IDC_PANEL_SCREENSHOT));
        EXPECT_FALSE(Shown(panel, IDC_PANEL_Y_ZOOM_IN));
        EXPECT_EQ(Caption(panel, IDC_PANEL_APPLY_TIME), "15min");
        // Passing 1 puts the panel in its long-study layout, so no two-hour study has to be
        // generated.
        panel.AdaptButtonsToStudy(1);
        for (UINT id : kTimeControls)
            EXPECT_TRUE(Shown(panel, id)) << id;
        EXPECT_FALSE(Shown(panel, IDC_PANEL_NEXT_PAGE));  // only colonic, ODDI and duodenal studies page
        // The type is a global; the buttons are adapted to it by the next AdaptButtonsToStudy
        // call.
        g_testType = "结肠测压";
        panel.AdaptButtonsToStudy(1);
        EXPECT_TRUE(Shown(panel, IDC_PANEL_NEXT_PAGE));
        EXPECT_TRUE(Shown(panel, IDC_PANEL_SCREENSHOT));
        // The type is still colonic here, so the page button needs the long-study flag as well as
        // a paging type.
        panel.AdaptButtonsToStudy(0);
        EXPECT_FALSE(Shown(panel, IDC_PANEL_NEXT_PAGE));
        // Put back because the global outlives this window.
        g_testType = "食管测压";
    });
}

TEST_F(TopographyTest, ToolPanelSetsTheTimeWindowAndTheMouseTools)
{
    LoadStudy(8, 2);
    Run([](scloud& window) {
        CScloudToolBar& panel = window.m_toolPanel;
        Click(panel, IDC_PANEL_1_MIN);
        // One minute is 1200 samples, 20 a second, cut to the study's length: a study of 900
        // samples would give 900.
        EXPECT_EQ(window.m_windowLength, std::min(1200, g_sampleCount));
        auto* combo = static_cast<CComboBox*>(panel.GetDlgItem(IDC_PANEL_TIME_COMBO));
        EXPECT_EQ(combo->GetCount(), 6);
        combo->SetCurSel(4);
        // SetCurSel sends no CBN_SELCHANGE, so the test sends it for the panel to take up the new
        // choice.
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_TIME_COMBO, CBN_SELCHANGE), 0);
        EXPECT_EQ(Caption(panel, IDC_PANEL_APPLY_TIME), "60min");
        Click(panel, IDC_PANEL_APPLY_TIME);
        // 60 minutes x 1200 samples = 72000, again cut to the study's length.
        EXPECT_EQ(window.m_windowLength, std::min(72000, g_sampleCount));

        Click(panel, IDC_PANEL_ZOOM_IN_TOOL);
        EXPECT_TRUE(g_zoomInTool);
        EXPECT_EQ(g_normalMouseMode, 0);
        // A second click on the active tool switches it off and brings the normal mouse mode back
        // to 1.
        Click(panel, IDC_PANEL_ZOOM_IN_TOOL);
        EXPECT_FALSE(g_zoomInTool);
        EXPECT_FALSE(g_zoomOutTool);
        EXPECT_EQ(g_normalMouseMode, 1);
        Click(panel, IDC_PANEL_ZOOM_IN_TOOL);
        // Choosing the other tool replaces the first, and the normal mode stays 0 throughout.
        Click(panel, IDC_PANEL_ZOOM_OUT_TOOL);
        EXPECT_FALSE(g_zoomInTool);
        EXPECT_TRUE(g_zoomOutTool);
        EXPECT_EQ(g_normalMouseMode, 0);
        Click(panel, IDC_PANEL_WIDEN);  // the zoom buttons turn the tools off
        EXPECT_FALSE(g_zoomOutTool);
        EXPECT_EQ(g_normalMouseMode, 1);
    });
}

TEST_F(TopographyTest, ToolPanelSwitchesPagesExceptDuringPlayback)
{
    LoadStudy(8, 2);
    Run([](scloud& window) {
        CScloudToolBar& panel = window.m_toolPanel;
        g_playbackRunning = true;
        // Each refused click opens one message box, so two answers are queued before the clicks.
        UiScript::AnswerMessageBox(IDOK);
        UiScript::AnswerMessageBox(IDOK);
        Click(panel, IDC_PANEL_WAVE_CLOUD);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, CString("正在进行放映预览，无法切换波形图查看!"));
        EXPECT_FALSE(window.m_wavePage);
        Click(panel, IDC_PANEL_ANATOMY);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, CString("正在进行放映预览，无法切换解剖图!"));
        g_playbackRunning = false;

        Click(panel, IDC_PANEL_WAVE_CLOUD);
        EXPECT_TRUE(window.m_wavePage);
        // The caption names the page the next click leads to, not the one on view.
        EXPECT_EQ(Caption(panel, IDC_PANEL_WAVE_CLOUD), "云图");
        EXPECT_TRUE(Shown(panel, IDC_PANEL_Y_ZOOM_IN));
        EXPECT_TRUE(Shown(panel, IDC_PANEL_Y_ZOOM_OUT));
        EXPECT_FALSE(panel.GetDlgItem(IDC_PANEL_ANATOMY)->IsWindowEnabled());
        Click(panel, IDC_PANEL_WAVE_CLOUD);
        EXPECT_FALSE(window.m_wavePage);
        EXPECT_EQ(Caption(panel, IDC_PANEL_WAVE_CLOUD), "波形图");
        EXPECT_FALSE(Shown(panel, IDC_PANEL_Y_ZOOM_IN));
        EXPECT_TRUE(panel.GetDlgItem(IDC_PANEL_ANATOMY)->IsWindowEnabled());
    });
}

TEST_F(TopographyTest, ToolPanelSavesTheStudyIntoTheAnalysisDataFolder)
{
    LoadStudy(8, 2);
    const CString folder = g_exeDir + "\\AnalysisDataFiles\\heso";
    Run([&folder](scloud& window) {
        // The answer is queued first because the box opens inside the click, before SendMessage
        // returns.
        UiScript::AnswerMessageBox(IDOK);
        Click(window.m_toolPanel, IDC_PANEL_SAVE_DATA);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, CString("保存数据成功!"));
    });
    EXPECT_TRUE(PathIsDirectory(folder + "\\儿童"));
    EXPECT_TRUE(PathIsDirectory(folder + "\\3D"));
    EXPECT_TRUE(PathFileExists(folder + "\\study.heso"));
    CStudyFileLoader reader;
    // Reading the copy back with a separate loader shows that it is a complete study; 1 is the
    // result LoadStudy also requires.
    EXPECT_EQ(reader.LoadStudyFile(folder + "\\study.heso", "heso", -1), 1);
}

}  // namespace
