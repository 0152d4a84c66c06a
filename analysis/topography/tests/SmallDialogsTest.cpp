// The catheter-depth, channel-position and channel-display dialogs of the topography window.
#include <gtest/gtest.h>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/DisplaySetup.h"
#include "analysis/topography/setcolor.h"
#include "analysis/topography/setport.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

// Drives the three dialogs on their own, without the topography window or a study file. The
// fixture fills the study globals by hand with three visible channels spaced 1.0 apart and a
// catheter depth of 40.0, and clears the channel data again afterwards. Each test registers a
// handler that fills in the dialog and presses its buttons while DoModal runs, then checks the
// result and the globals the dialog writes to.
class SmallDialogs : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_testType = "食管测压";
        g_catheterDepth = 40.0f;
        g_pressureSensorCount = 3;
        g_channelVisible.assign(3, 1);
        g_sensorSpacing.assign(3, 1.0f);
        for (int i = 0; i < 3; ++i)
            g_pressureSensorPositions[i].Format("位置%d", i);
    }
    void TearDown() override
    {
        g_pressureSensorCount = 0;
        g_channelVisible.clear();
        g_sensorSpacing.clear();
        g_testType = "";
        UiTest::TearDown();
    }
    static CString Text(CDialog& d, int id)
    {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }
};

TEST_F(SmallDialogs, CatheterDepthStoresOnlyAPositiveDepth)
{
    // A text that gives no positive number still closes the dialog with IDOK, so the result does
    // not tell whether a depth was stored: "45.5" changes the global, while "-3" and "abc" leave
    // it at 40.0.
    const struct {
        const char* text;
        int result;
        float depth;
    } cases[] = {{"45.5", IDOK, 45.5f}, {"0", IDOK, 40.0f}, {"-3", IDOK, 40.0f}, {"abc", IDOK, 40.0f}};
    for (const auto& c : cases) {
        // Reset in each round, because the 45.5 stored by the first case would otherwise show up
        // as the next dialog's initial text.
        g_catheterDepth = 40.0f;
        UiScript::OnDialog(IDD_CATHETER_DEPTH, [&c](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_DEPTH_PROMPT), "请输入鼻孔附近口导管刻度(cm)：");
            EXPECT_EQ(Text(d, IDC_DEPTH_TEXT), "40.0");
            d.SetDlgItemText(IDC_DEPTH_TEXT, "");
            d.SendMessage(WM_COMMAND, IDC_DEPTH_OK);  // empty: ignored
            EXPECT_TRUE(d.IsWindowVisible());
            d.SetDlgItemText(IDC_DEPTH_TEXT, c.text);
            d.SendMessage(WM_COMMAND, IDC_DEPTH_OK);
        });
        EXPECT_EQ(setcolor().DoModal(), c.result);
        EXPECT_FLOAT_EQ(g_catheterDepth, c.depth) << c.text;
    }
}

TEST_F(SmallDialogs, ChannelPositionCaptionCountsFromTheTopAndAnIndexOutOfRangeStoresNothing)
{
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_CHANNEL_POSITION, [](CDialog& d) {
        // The caption number runs against the index: index 0 of 24 is shown as P24.
        EXPECT_EQ(Text(d, IDC_POSITION_CAPTION), "通道位置P24:");
        EXPECT_EQ(Text(d, IDC_POSITION_LABEL), "位置0");
        // An empty label brings up the message and keeps the dialog open, so the second attempt
        // with "LES" is the one that stores and closes.
        d.SetDlgItemText(IDC_POSITION_LABEL, "");
        d.SendMessage(WM_COMMAND, IDC_POSITION_OK);
        d.SetDlgItemText(IDC_POSITION_LABEL, "LES");
        d.SendMessage(WM_COMMAND, IDC_POSITION_OK);
    });
    EXPECT_EQ(setport(0, 24).DoModal(), IDOK);
    EXPECT_EQ(UiScript::MessageBoxes().back().text, "通道位置不能为空！");
    EXPECT_EQ(g_pressureSensorPositions[0], "LES");

    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_CHANNEL_POSITION, [](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_POSITION_LABEL), "");
        d.SetDlgItemText(IDC_POSITION_LABEL, "UES");
        d.SendMessage(WM_COMMAND, IDC_POSITION_OK);
    });
    // Index 120 has no position record: the label starts empty, and pressing OK shows the message
    // and returns IDCANCEL instead of IDOK.
    EXPECT_EQ(setport(120, 24).DoModal(), IDCANCEL);
    EXPECT_EQ(UiScript::MessageBoxes().back().text, "该通道没有位置记录，通道位置未保存！");
}

TEST_F(SmallDialogs, ChannelDisplayListsTheChannelsAndOkSetsTheirVisibility)
{
    g_channelVisible[1] = 0;
    UiScript::OnDialog(IDD_CHANNEL_DISPLAY, [](CDialog& d) {
        auto& dialog = static_cast<DisplaySetup&>(d);
        ASSERT_EQ(dialog.m_list.GetItemCount(), 3);
        EXPECT_EQ(dialog.m_list.GetItemText(0, 0), "0");
        // The last channel sits at the catheter depth and each earlier one is a spacing less:
        // channel 2 is at 40.0, and channel 0 at 40.0 - 2 x 1.0 = 38.0.
        EXPECT_EQ(dialog.m_list.GetItemText(2, 1), "40.0");
        EXPECT_EQ(dialog.m_list.GetItemText(0, 1), "38.0");
        EXPECT_EQ(dialog.m_list.GetItemText(1, 3), "隐藏");
        dialog.m_list.SetCheck(1, TRUE);
        dialog.m_list.SetCheck(2, FALSE);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(DisplaySetup().DoModal(), IDOK);
    EXPECT_EQ(g_channelVisible, (std::vector<int>{1, 1, 0}));

    // Had Cancel stored the cleared tick, the list would read 0, 1, 0 instead of keeping the
    // result of the first opening.
    UiScript::OnDialog(IDD_CHANNEL_DISPLAY, [](CDialog& d) {
        static_cast<DisplaySetup&>(d).m_list.SetCheck(0, FALSE);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(DisplaySetup().DoModal(), IDCANCEL);
    EXPECT_EQ(g_channelVisible, (std::vector<int>{1, 1, 0}));
}

}  // namespace
