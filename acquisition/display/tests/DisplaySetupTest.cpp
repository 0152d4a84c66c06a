// The channel display and mark options dialogs: distances from the catheter depth, ticks, and
// OK taking the ticked or highlighted rows.
#include "acquisition/display/DisplaySetup.h"
#include "acquisition/display/HRMProject.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "platform/ui/ListViewTypes.h"
#include "resources/Tarnisquesys/DisplaySettingsIds.h"

using namespace drawtest;

TEST_F(DrawDlgTest, ChannelDisplaySetupListsTheDistancesAndShowsTheTickedChannels)
{
    Prepare(kWaterAnorectal);
    RunWindow([&](CDrawDlg& w) {
        // The distances follow from this depth: row 0 shows 15.0 - 0.5 = 14.5 and row 2 shows 15.0
        // - 1.5 = 13.5.
        g_catheterDepthCopy = 15.0f;
        UiScript::OnDialog(IDD_ACQ_DISPLAY_SETUP, [](CDialog& d) {
            CListCtrl& list = static_cast<DisplaySetup&>(d).m_list;
            ASSERT_EQ(24, list.GetItemCount());
            CRect r;
            d.GetWindowRect(&r);
            EXPECT_EQ(500, r.Width());
            // The height grows with the list: 17 for each of the 24 rows plus a fixed 120 gives
            // 528.
            EXPECT_EQ(24 * 17 + 120, r.Height());
            EXPECT_EQ("P1", list.GetItemText(0, 0));
            EXPECT_EQ("14.5", list.GetItemText(0, 1));
            EXPECT_EQ("13.5", list.GetItemText(2, 1));
            EXPECT_EQ("显示", list.GetItemText(0, 3));
            list.SetCheck(1, FALSE);
            list.SetCheck(2, FALSE);
            // Rows 1 and 2 both lose their tick, but row 2 is highlighted, so OK must still show
            // it while row 1 goes hidden.
            list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        g_channelSelectionChanged = 0;
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_CHANNEL_MARKS, 0), 0);
        EXPECT_EQ(0, g_channelShownFlags[1]);
        EXPECT_EQ(1, g_channelShownFlags[2]);
        // g_sensorShown runs in reverse channel order: channel 1 of 24 is at index 22 and channel
        // 2 at index 21.
        EXPECT_FALSE(g_sensorShown[24 - 1 - 1]);
        EXPECT_TRUE(g_sensorShown[24 - 1 - 2]);
        EXPECT_EQ(1, g_channelSelectionChanged);
    });
}

TEST_F(DrawDlgTest, MarkOptionsListTheUsedMarksAndStoreTheirTicks)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        for (int i = 0; i < 3; ++i) {
            // Slot 1 stays unused, so the list has two rows, numbered by slot plus one: "1" and
            // "3". Slots 1 and 2 share a name, so only the number tells which was listed.
            g_eventSlots[i].used = i != 1;
            g_eventSlots[i].name = i == 0 ? "湿咽" : "干咽";
        }
        g_eventCount = 3;
        g_esoResults[0].m_selected = true;
        // Results are counted without the unused slot: index 1 here belongs to list row 1, which
        // is slot 2.
        g_esoResults[1].m_selected = false;
        UiScript::OnDialog(IDD_ACQ_HRM_PROJECT, [](CDialog& d) {
            CListCtrl& list = static_cast<HRMProject&>(d).m_list;
            // A failed ASSERT leaves only this callback, before OK is sent.
            ASSERT_EQ(2, list.GetItemCount());
            EXPECT_EQ("1", list.GetItemText(0, 0));
            EXPECT_EQ("3", list.GetItemText(1, 0));
            EXPECT_EQ("干咽", list.GetItemText(1, 1));
            EXPECT_TRUE(list.GetCheck(0));
            EXPECT_FALSE(list.GetCheck(1));
            // Both ticks are reversed, so a result that OK failed to write would keep its old
            // value and be noticed.
            list.SetCheck(0, FALSE);
            list.SetCheck(1, TRUE);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_OPTIONS, 0), 0);
        EXPECT_FALSE(g_esoResults[0].m_selected);
        EXPECT_TRUE(g_esoResults[1].m_selected);
        g_eventCount = 0;
    });
}
