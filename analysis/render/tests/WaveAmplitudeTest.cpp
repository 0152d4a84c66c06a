// The waveform amplitude dialog on a window's range table.
#include <vector>

#include "analysis/render/StaticWavemmHg.h"
#include "platform/ui/CButton.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

using WaveAmplitude = UiTest;

TEST_F(WaveAmplitude, OkStoresTheSelectedPairOrEveryPair)
{
    // Flat pairs of maximum and baseline, one pair a channel. Argument 2 below opens the dialog on
    // entries 2 and 3, the only pair with baseline 10.
    std::vector<int> ranges = {150, 0, 150, 10, 150, 0};
    // The script must be registered before DoModal, which does not return until the dialog closes.
    UiScript::OnDialog(IDD_WAVE_AMPLITUDE, [](CDialog& d) {
        auto& dialog = static_cast<StaticWavemmHg&>(d);
        CString text;
        d.GetDlgItemText(IDC_AMPLITUDE_MAX_TEXT, text);
        EXPECT_EQ(text, "150");
        d.GetDlgItemText(IDC_AMPLITUDE_BASELINE_TEXT, text);
        EXPECT_EQ(text, "10");
        EXPECT_EQ(dialog.m_baselineSlider.GetPos(), 10);
        // No scroll message follows, so OK has to take the values from the trackbars themselves.
        dialog.m_maxSlider.SetPos(220);
        dialog.m_baselineSlider.SetPos(-5);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(StaticWavemmHg(ranges, 2, 3).DoModal(), IDOK);
    EXPECT_EQ(ranges, (std::vector<int>{150, 0, 220, -5, 150, 0}));

    UiScript::OnDialog(IDD_WAVE_AMPLITUDE, [](CDialog& d) {
        // Only the maximum moves; the baseline stays at the 0 of pair 0, and with the box checked
        // it also replaces the -5 stored in pair 1.
        static_cast<StaticWavemmHg&>(d).m_maxSlider.SetPos(300);
        d.CheckDlgButton(IDC_AMPLITUDE_ALL, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(StaticWavemmHg(ranges, 0, 3).DoModal(), IDOK);
    EXPECT_EQ(ranges, (std::vector<int>{300, 0, 300, 0, 300, 0}));
}

TEST_F(WaveAmplitude, TheTextsFollowTheTrackbarsAndCancelKeepsTheTable)
{
    std::vector<int> ranges = {150, 10};
    UiScript::OnDialog(IDD_WAVE_AMPLITUDE, [](CDialog& d) {
        auto& dialog = static_cast<StaticWavemmHg&>(d);
        dialog.m_maxSlider.SetPos(200);
        dialog.m_baselineSlider.SetPos(30);
        // SetPos alone sends no scroll notification, so the message is sent by hand to make the
        // dialog refresh its texts.
        d.SendMessage(WM_HSCROLL, SB_THUMBTRACK);
        CString text;
        d.GetDlgItemText(IDC_AMPLITUDE_MAX_TEXT, text);
        EXPECT_EQ(text, "200");
        d.GetDlgItemText(IDC_AMPLITUDE_BASELINE_TEXT, text);
        EXPECT_EQ(text, "30");
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(StaticWavemmHg(ranges, 0, 1).DoModal(), IDCANCEL);
    // The moved trackbars and refreshed texts leave the caller's table alone until OK.
    EXPECT_EQ(ranges, (std::vector<int>{150, 10}));
}

}  // namespace
