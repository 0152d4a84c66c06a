// Zoom, scrolling and playback move the time window of the topography window.
#include "analysis/topography/tests/TopographyFixture.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace topotest {
namespace {

using TimeWindow = TopographyTest;

TEST_F(TimeWindow, ZoomInOutAndOneSamplePerPixel)
{
    LoadStudy(24, 20);  // 630 s: 12,600 samples
    Run([&](scloud& w) {
        const int N = w.m_sampleCount;
        ASSERT_EQ(w.m_windowLength, N);
        w.OnZoomIn();
        EXPECT_EQ(w.m_windowLength, N / 2);
        w.OnZoomOut();
        EXPECT_EQ(w.m_windowLength, N);  // 2 x N/2 is at most N
        for (int i = 0; i < 8; ++i)
            w.OnZoomIn();
        EXPECT_EQ(w.m_windowLength, 400);  // never below 20 s
        w.OnZoom100();
        EXPECT_TRUE(w.m_diagramShown);
        EXPECT_EQ(w.m_windowLength, w.m_plotWidth);
    });
}

TEST_F(TimeWindow, ScrollingReachesBothEnds)
{
    LoadStudy(24, 20);
    Run([&](scloud& w) {
        w.OnZoom100();
        const int last = w.m_sampleCount - w.m_plotWidth;  // one sample per pixel
        for (int i = 0; i < 100; ++i)
            w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
        EXPECT_EQ(w.m_scrollPos, last);
        for (int i = 0; i < 100; ++i)
            w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), 0);
        EXPECT_EQ(w.m_scrollPos, 0);
        w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 500), 0);
        EXPECT_EQ(w.m_scrollPos, 500);
    });
}

TEST_F(TimeWindow, LongStudiesAreScaledOntoTheScrollBar)
{
    LoadStudy(24, 100);  // 3030 s: 60,600 samples, wider than the bar at one sample per pixel
    Run([&](scloud& w) {
        w.OnZoom100();
        const int last = w.m_sampleCount - w.m_plotWidth;
        w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 32767), 0);
        EXPECT_EQ(w.m_scrollPos, last);
        w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 16383), 0);
        EXPECT_NEAR(w.m_scrollPos, last / 2, 2);
    });
}

TEST_F(TimeWindow, PlaybackAdvancesBySpeedAndRestartsAtTen)
{
    LoadStudy(24, 3);
    Run([&](scloud& w) {
        g_playbackRunning = true;
        UiScript::Tick(50);  // the first tick only sets one sample per pixel
        EXPECT_EQ(w.m_windowLength, w.m_plotWidth);
        EXPECT_EQ(g_playbackPosition, 0);
        UiScript::Tick(50);
        EXPECT_EQ(g_playbackPosition, 2);
        EXPECT_EQ(w.m_scrollPos, 2);
        g_playbackPosition = w.m_sampleCount - w.m_plotWidth - 1;
        UiScript::Tick(50);
        EXPECT_EQ(g_playbackPosition, 10);
        g_playbackRunning = false;

        // Local playback: the cursor sweeps 2 pixels a tick to the end of the range.
        w.OnLocalPlayback();
        const int L = w.m_leftMargin, y = w.m_clientRect.top + w.m_plotTop + 50;
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(L + 100, y));
        w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(L + 106, y));
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(L + 106, y));
        EXPECT_TRUE(w.m_localPlayRunning);
        EXPECT_EQ(w.m_localPlayX, 100);
        UiScript::Tick(150);
        EXPECT_EQ(w.m_localPlayX, 106);
        UiScript::Tick(50);
        EXPECT_FALSE(w.m_localPlayRunning);
    });
}

}  // namespace
}  // namespace topotest

namespace topotest {
namespace {

TEST_F(TimeWindow, MarkSteppingPlacesTheMark140SamplesFromTheLeftEdge)
{
    LoadStudy(24, 3);  // marks at 600, 1200 and 1800
    Run([&](scloud& w) {
        w.OnZoom100();
        w.m_scrollPos = 0;
        // Before the pictures are built, and with more than 100, the buttons move nothing.
        for (int count : {-1, 101}) {
            w.m_pictureCount = count;
            w.StepMark(1);
            EXPECT_EQ(w.m_scrollPos, 0);
        }
        w.m_pictureCount = 3;
        w.StepMark(1);
        EXPECT_EQ(w.FirstShownSample(), g_marks[0].m_sample - 140);
        w.StepMark(1);
        EXPECT_EQ(w.FirstShownSample(), g_marks[1].m_sample - 140);
        w.StepMark(-1);
        EXPECT_EQ(w.FirstShownSample(), g_marks[0].m_sample - 140);

        // A click on the second circle of the mark bar scrolls to that mark once analysed.
        g_analysed = true;
        CRect band;
        w.GetDlgItem(IDC_BAND)->GetClientRect(&band);
        const float B = (float)(band.Width() - w.m_legendClientRect.Width() - w.m_diagramRect.Width() - 2);
        const int x = (int)((double)g_marks[2].m_sample * B / w.m_sampleCount) + w.m_legendClientRect.right;
        w.m_markBarClick = true;
        w.m_markBarPoint = CPoint(x, 0);
        w.m_markBarAction = 1000;
        w.DrawMarks();
        EXPECT_EQ(w.FirstShownSample(), std::min(g_marks[2].m_sample - 140, w.m_sampleCount - w.m_windowLength));
        EXPECT_EQ(w.m_markBarAction, 500);

        // The current picture is the first valid mark after the first shown sample; the offset
        // counts the invalid marks at or before that sample only.
        w.m_scrollPos = (int)((double)(g_marks[0].m_sample + 10) * w.m_plotWidth / w.m_windowLength);
        g_marks[1].m_inUse = false;
        EXPECT_EQ(w.UpdateCurrentPicture(true), 0);
        EXPECT_EQ(w.m_pictureCurrent, 2);
        g_marks[0].m_inUse = false;
        EXPECT_EQ(w.UpdateCurrentPicture(true), 1);
    });
}

// A first tick that finds the waveform page draws that page; the topography is made when its
// page is shown.
TEST_F(TimeWindow, FirstTickOnTheWaveformPageDrawsIt)
{
    LoadStudy();
    UiScript::OnDialog(IDD_SCLOUD, [&](CDialog& dialog) {
        auto& w = static_cast<scloud&>(dialog);
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        w.m_dcWave.FillSolidRect(&w.m_waveClientRect, RGB(255, 255, 255));
        UiScript::Tick(50);
        int drawn = 0;
        for (int x = w.m_waveLeft; x < w.m_waveClientRect.right; x += 3)
            drawn += w.m_dcWave.GetPixel(x, w.m_waveBottom / 2) != RGB(255, 255, 255);
        EXPECT_GT(drawn, 0);
        EXPECT_FALSE(w.m_displayReady);
        w.SendMessage(WM_COMMAND, ID_CLOUD_CLOUD);
        EXPECT_TRUE(w.m_displayReady);
        EXPECT_NE(w.m_pCloudFull, nullptr);
        ForgetSavedStudy();
        w.SendMessage(WM_CLOSE);
    });
    scloud window;
    window.DoModal();
}

}  // namespace
}  // namespace topotest
