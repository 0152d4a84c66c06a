// What the live window's controls show: the view switches, the frozen view's scroll bar, the
// legend after an arrow, the live waveforms' still part, and the status bar while recording.
#include <vector>

#include "acquisition/device/DeviceState.h"
#include "acquisition/display/ScrollWavePane.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/SystemMetrics.h"

using namespace drawtest;

namespace {

bool Shown(CDrawDlg& w, UINT id)
{
    CWnd* control = w.GetDlgItem(id);
    return control && control->IsWindowVisible();
}

// The pixels a control shows in a rectangle of its client area.
std::vector<COLORREF> Shows(CDrawDlg& w, UINT id, const CRect& r)
{
    CClientDC dc(w.GetDlgItem(id));
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    return pixels;
}

} // namespace

TEST_F(DrawDlgTest, EachViewShowsItsOwnControlsAlone)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        RecordFor(w, 1000);
        ASSERT_TRUE(w.m_diagramShown);
        auto expect = [&](bool cloud) {
            EXPECT_EQ(!cloud, Shown(w, IDC_LIVE_WAVE));
            EXPECT_EQ(cloud, Shown(w, IDC_SIDE_PANE));
            EXPECT_EQ(cloud, Shown(w, IDC_CLOUD_PANE));
            EXPECT_EQ(cloud && w.m_diagramShown, Shown(w, IDC_DIAGRAM_PANE));
            EXPECT_EQ(cloud, w.m_markPanel.IsWindowVisible() != 0);
        };
        w.SendMessage(WM_COMMAND, ID_DRAW_WAVE_BUTTON);
        expect(false);
        // The diagram toggled in the waveform view stays under it until the topography returns.
        w.SendMessage(WM_COMMAND, ID_DRAW_DIAGRAM);
        expect(false);
        w.SendMessage(WM_COMMAND, ID_DRAW_CLOUD_BUTTON);
        expect(true);
        EXPECT_FALSE(w.m_diagramShown);
        w.SendMessage(WM_COMMAND, ID_DRAW_DIAGRAM);
        expect(true);
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, PauseShowsTheWindowsScrollBarUntilTheViewFollowsTheRecordingAgain)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        RecordFor(w, 2000);
        CRect client, bar;
        w.GetClientRect(&client);
        const int bottom = client.bottom;
        auto barShown = [&] {
            w.GetClientRect(&client);
            w.m_statusBar.GetWindowRect(&bar);
            w.ScreenToClient(&bar);
            // The status bar stands on the client area's bottom, the scroll bar under it.
            EXPECT_EQ(client.bottom, bar.bottom);
            return client.bottom == bottom - GetSystemMetrics(SM_CYHSCROLL);
        };
        w.SendMessage(WM_COMMAND, ID_DRAW_PAUSE_WATER);
        EXPECT_FALSE(w.m_displayStarted);
        EXPECT_TRUE(barShown());
        // Recording goes on behind the frozen view.
        const int read = w.m_readPos;
        RecordFor(w, 1000);
        EXPECT_GT(w.m_readPos, read);
        EXPECT_EQ(read, w.m_frozenEndSample);
        w.SendMessage(WM_COMMAND, ID_DRAW_PAUSE_WATER);
        EXPECT_TRUE(w.m_displayStarted);
        EXPECT_EQ(0, w.m_scrollPos);
        EXPECT_FALSE(barShown());
        // A new recording ends a frozen view as well.
        w.SendMessage(WM_COMMAND, ID_DRAW_PAUSE_WATER);
        EXPECT_TRUE(barShown());
        w.OnStop();
        w.OnStartMenu();
        EXPECT_TRUE(w.m_displayStarted);
        EXPECT_FALSE(barShown());
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, TheLegendShowsItsNewNumbersWithTheNextFrame)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        RecordFor(w, 1000);
        // The numbers stand left of the band.
        const CRect labels(0, 0, w.m_legendWidths[0] + w.m_legendWidths[1], w.m_paneRects[0].bottom);
        const std::vector<COLORREF> before = Shows(w, IDC_SIDE_PANE, labels);
        const POINT* down = w.m_rangeArrows[2];
        Click(w, (down[0].x + down[1].x + down[2].x) / 3, (down[0].y + down[1].y + down[2].y) / 3 + w.m_viewRect.top);
        ASSERT_EQ(145, w.m_colorRangeMax);
        Record(w, 1);
        EXPECT_TRUE(before != Shows(w, IDC_SIDE_PANE, labels));
        w.OnStop();
    });
}

// The live waveforms keep their still part in a layer: after channels are hidden and the
// depths change, a frame is the one a new pane draws.
TEST_F(DrawDlgTest, LiveWaveformsAreTheFrameANewPaneDraws)
{
    Prepare(kSolidEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        w.SendMessage(WM_COMMAND, ID_DRAW_WAVE_BUTTON);
        RecordFor(w, 2000);
        g_channelShownFlags[3] = 0;
        w.ApplyCatheterDepth(50.0f, false);
        g_pressureSensorPositions[7] = "LES";
        Record(w, 1);
        const CRect& r = w.m_paneRects[3];
        CBackBuffer fresh;
        ASSERT_TRUE(fresh.Create(&g_liveWave.dc, g_liveWave.width, g_liveWave.height, 0));
        CScrollWavePane pane(r.left, r.top, r.right, r.bottom, &w.m_displayBuffers, w.m_windowWidth,
                             w.m_windowHeight, w.m_channelCount, w.m_channelPens.get(), w.m_channelStyles, 20, false);
        pane.Draw(&fresh.dc, w.m_readPos, w.m_visibleSpan);
        int differing = 0;
        for (int y = 0; y < fresh.height; ++y)
            for (int x = 0; x < fresh.width; ++x)
                differing += fresh.dc.GetPixel(x, y) != g_liveWave.dc.GetPixel(x, y);
        EXPECT_EQ(0, differing);
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, StatusBarShowsTheCountersAndTheProgressOfTheRecording)
{
    Prepare(kSolidEsophageal);
    g_autoPrepStep = 7;
    RunWindow([&](CDrawDlg& w) {
        EXPECT_EQ(0, g_autoPrepStep) << "the automatic preparation starts from its first step";
        w.OnStartMenu();
        RecordFor(w, 5000);
        w.SendMessage(WM_PAINT);  // the progress bar is made with the first paint
        w.SendMessage(WM_TIMER, 1);
        EXPECT_EQ(w.m_recordStatusText, w.m_statusBar.GetPaneText(4));
        EXPECT_GE(w.m_statusBar.GetPaneText(4).Find("秒: 5"), 0) << w.m_statusBar.GetPaneText(4).GetString();
        EXPECT_EQ(5, w.m_progress.GetPos());
        // A repaint leaves the progress where the recording has it.
        w.SendMessage(WM_PAINT);
        EXPECT_EQ(5, w.m_progress.GetPos());
        w.OnStop();
    });
}
