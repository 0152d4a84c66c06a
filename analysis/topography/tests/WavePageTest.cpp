// The waveform page of the topography window: switching to it, the traces at the page's
// scale, the vertical zoom and page turning.
#include "analysis/topography/tests/TopographyFixture.h"
#include "analysis/render/StaticWavemmHg.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace topotest {
namespace {

using WavePage = TopographyTest;

bool IsTraceColour(COLORREF c)
{
    return c == RGB(0, 0, 168) || c == RGB(168, 0, 168) || c == RGB(0, 168, 0);
}

TEST_F(WavePage, TheTracesPassThroughTheirSamplesAndPagingMovesOnePage)
{
    LoadStudy();
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        ASSERT_TRUE(w.m_wavePage);
        EXPECT_FALSE(w.m_cloudPage);
        // Channel 0 at a few columns: its sample at the page's scale, above its zero line.
        w.m_waveWindowLength = w.m_sampleCount / 4;
        w.m_waveScrollPos = 0;
        w.DrawWaveform();
        const int B = w.m_waveClientRect.bottom - w.m_waveAxisHeight;
        const int W = w.m_waveClientRect.right - (w.m_waveClientRect.left + w.m_waveLeft);
        const float spp = static_cast<float>(w.m_waveWindowLength) / W;
        const int rowH = B / w.m_channelCount;
        for (int c : {5, W / 3, W / 2}) {
            const int s = static_cast<int>(c * spp);
            const int y = static_cast<int>(B - g_pressureVectors[0][s] / (100.0f / rowH));
            EXPECT_TRUE(IsTraceColour(w.m_dcWave.GetPixel(w.m_waveLeft + c, y))) << c;
        }

        w.m_wavePlotWidth = W;
        w.SendMessage(WM_COMMAND, ID_CLOUD_NEXT_PAGE);
        EXPECT_EQ(w.m_waveScrollPos, W);
        w.SendMessage(WM_COMMAND, ID_CLOUD_PREVIOUS_PAGE);
        EXPECT_EQ(w.m_waveScrollPos, 0);
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_CLOUD_PREVIOUS_PAGE);
        ASSERT_FALSE(UiScript::MessageBoxes().empty());
        EXPECT_EQ(UiScript::MessageBoxes().back().text, "已经是最前页!");

        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVE_Y_ZOOM_OUT);
        EXPECT_EQ(w.m_waveYZoom, 1);
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVE_Y_ZOOM_IN);
        EXPECT_EQ(w.m_waveYZoom, 2);

        w.SendMessage(WM_COMMAND, ID_CLOUD_CLOUD);
        EXPECT_TRUE(w.m_cloudPage);
        EXPECT_FALSE(w.m_wavePage);
    });
}

TEST_F(WavePage, TheAmplitudeDialogsRangeChangesTheScale)
{
    LoadStudy();
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        w.m_waveWindowLength = w.m_sampleCount / 4;
        w.m_waveScrollPos = 0;
        w.m_waveRangeIndex = 0;
        UiScript::OnDialog(IDD_WAVE_AMPLITUDE, [](CDialog& d) {
            auto& dialog = static_cast<StaticWavemmHg&>(d);
            dialog.m_maxSlider.SetPos(100);  // -10 to 100 mmHg fill the row in place of 0 to 150
            dialog.m_baselineSlider.SetPos(-10);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        w.OpenWaveAmplitudeDialog();
        ASSERT_EQ(w.m_waveRanges[0], 100);
        ASSERT_EQ(w.m_waveRanges[1], -10);
        w.DrawWaveform();
        const int B = w.m_waveClientRect.bottom - w.m_waveAxisHeight;
        const int W = w.m_waveClientRect.right - (w.m_waveClientRect.left + w.m_waveLeft);
        const float spp = static_cast<float>(w.m_waveWindowLength) / W;
        const float unitsPerPixel = 100.0f / (B / w.m_channelCount);
        int ranged = 0, standard = 0, checked = 0;
        for (int c = 5; c < W - 5; ++c) {
            const int v = g_pressureVectors[0][static_cast<int>(c * spp)];
            const int y = static_cast<int>(B - (v + 10) * (150.0f / 110) / unitsPerPixel);
            const int y0 = static_cast<int>(B - v / unitsPerPixel);
            if (y < 0 || y >= B || std::abs(y - y0) < 3)
                continue;
            ++checked;
            ranged += IsTraceColour(w.m_dcWave.GetPixel(w.m_waveLeft + c, y));
            standard += IsTraceColour(w.m_dcWave.GetPixel(w.m_waveLeft + c, y0));
        }
        ASSERT_GT(checked, 0);
        EXPECT_GT(ranged, checked * 3 / 4);
        EXPECT_LT(standard, checked / 4);
    });
}

TEST_F(WavePage, LeadRowsAreDefinedForEveryChannelCount)
{
    LoadStudy();
    Run([](scloud& w) {
        for (int n : {1, 10, 11, 23, 36}) {
            w.ComputeWaveYScale(600, 0, n);
            ASSERT_EQ(static_cast<int>(w.m_leadRowHeights.size()), n);
            float sum = 0;
            for (float h : w.m_leadRowHeights) {
                EXPECT_GT(h, 0.0f);
                sum += h;
            }
            EXPECT_NEAR(sum, 600.0f, 0.01f) << n;
            EXPECT_FLOAT_EQ(w.m_leadRowBottoms[0], 600.0f);
        }
    });
}

}  // namespace
}  // namespace topotest
