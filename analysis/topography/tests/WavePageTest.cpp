// The waveform page of the topography window: switching to it, the traces at the page's
// scale, the vertical zoom and page turning.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "analysis/topography/tests/TopographyFixture.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/render/StaticWavemmHg.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace topotest {
namespace {

using WavePage = TopographyTest;

bool IsTraceColour(COLORREF c)
{
    return c == RGB(0, 0, 168) || c == RGB(168, 0, 168) || c == RGB(0, 168, 0);
}

void Click(scloud& w, UINT message, int x, int y, UINT flags = MK_LBUTTON)
{
    w.SendMessage(message, flags, MAKELPARAM(w.m_wavePageRect.left + x, w.m_wavePageRect.top + y));
}

// y of channel c's sample at plot column x for a page of `length` samples and a range pair.
int CurveY(scloud& w, int c, int x, int length, int maximum = 150, int baseline = 0)
{
    const int B = w.m_waveClientRect.bottom - w.m_waveAxisHeight;
    const int rowH = B / w.m_channelCount;
    const float spp = static_cast<float>(length) / w.m_wavePlotWidth;
    const int v = g_pressureVectors[c][static_cast<int>((x + w.m_waveScrollPos) * spp)];
    return static_cast<int>(B - c * rowH - (v - baseline) * (150.0f / (maximum - baseline)) / (100.0f / rowH));
}

// Trace pixels of channel c where the page draws it, over the columns where that differs by
// 3 pixels or more from the curve the other page would draw.
void CountOnScale(scloud& w, const std::function<int(int)>& drawn, const std::function<int(int)>& other,
                  int& on, int& checked)
{
    const int B = w.m_waveClientRect.bottom - w.m_waveAxisHeight;
    on = checked = 0;
    for (int x = 5; x < w.m_wavePlotWidth - 5; ++x) {
        const int y = drawn(x);
        if (y < 0 || y >= B || std::abs(y - other(x)) < 3)
            continue;
        ++checked;
        on += IsTraceColour(w.m_dcWave.GetPixel(w.m_waveLeft + x, y));
    }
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

        // A zoom redraws the page at its new window.
        const int length = w.m_waveWindowLength;
        w.SendMessage(WM_COMMAND, ID_CLOUD_ZOOM_IN);
        ASSERT_LT(w.m_waveWindowLength, length);
        int on = 0, checked = 0;
        const int body = w.m_channelCount / 2;
        CountOnScale(
            w, [&](int x) { return CurveY(w, body, x, w.m_waveWindowLength); },
            [&](int x) { return CurveY(w, body, x, length); }, on, checked);
        ASSERT_GT(checked, 0);
        EXPECT_GT(on, checked * 3 / 4);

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

// The tops of the red squares the page draws at the amplitude scale, from the top.
std::vector<int> SquareTops(scloud& w)
{
    std::vector<int> tops;
    for (int y = 1; y < w.m_waveBottom; ++y)
        if (w.m_dcWave.GetPixel(w.m_waveLeft - 6, y) == RGB(255, 0, 0) &&
            w.m_dcWave.GetPixel(w.m_waveLeft - 6, y - 1) != RGB(255, 0, 0))
            tops.push_back(y);
    return tops;
}

// A click on a band's square (near the top of its scale) opens the amplitude dialog on the pair
// of the channel drawn in that band; near its bottom, on the same pair.
TEST_F(WavePage, AClickOnABandsScaleOpensTheAmplitudeDialogOnThatChannel)
{
    LoadStudy(30);
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        w.m_waveWindowLength = w.m_sampleCount / 4;
        w.DrawWaveform();
        const int n = w.m_channelCount, top = n - 1;  // the top band draws the last channel
        const int x = w.m_waveLeft - 6;
        const std::vector<int> squares = SquareTops(w);
        ASSERT_EQ((int)squares.size(), n);
        // Each square stands in its band, 2 pixels below the band's top.
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(squares[k], static_cast<int>(w.WaveBandTop(k)) + 2) << k;
        UiScript::OnDialog(IDD_WAVE_AMPLITUDE, [](CDialog& d) {
            auto& dialog = static_cast<StaticWavemmHg&>(d);
            EXPECT_EQ(dialog.m_maxSlider.GetPos(), 150);
            dialog.m_maxSlider.SetPos(100);
            dialog.m_baselineSlider.SetPos(-10);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        Click(w, WM_LBUTTONDOWN, x, squares[0] + 6);
        Click(w, WM_LBUTTONUP, x, squares[0] + 6, 0);
        EXPECT_EQ(w.m_waveSelChannel, 0);
        EXPECT_EQ(w.m_waveRangeFlags[0], 0);
        ASSERT_EQ(w.m_waveRanges[2 * top], 100);
        EXPECT_EQ(w.m_waveRanges[2 * top + 1], -10);
        EXPECT_EQ(w.m_waveRanges[0], 150);  // the bottom channel keeps its pair
        int on = 0, checked = 0;
        const int length = w.m_waveWindowLength;
        CountOnScale(
            w, [&](int x) { return CurveY(w, top, x, length, 100, -10); },
            [&](int x) { return CurveY(w, top, x, length); }, on, checked);
        ASSERT_GT(checked, 0);
        EXPECT_GT(on, checked * 3 / 4);

        // The lower edge of the band opens the same channel's pair.
        UiScript::OnDialog(IDD_WAVE_AMPLITUDE, [](CDialog& d) {
            auto& dialog = static_cast<StaticWavemmHg&>(d);
            EXPECT_EQ(dialog.m_maxSlider.GetPos(), 100);
            EXPECT_EQ(dialog.m_baselineSlider.GetPos(), -10);
            d.SendMessage(WM_COMMAND, IDCANCEL);
        });
        // Just below the band's bottom line: only its lower zone reaches there, whatever its height.
        const int lower = static_cast<int>(w.WaveBandTop(0) + w.WaveBandHeight(0)) + 1;
        Click(w, WM_LBUTTONDOWN, x, lower);
        EXPECT_EQ(w.m_waveSelChannel, 1);
        EXPECT_TRUE(UiScript::Failures().empty());
    });
}

// The centre of the first text the page wrote so, in page coordinates; (-1, -1) when none.
CPoint TextCentre(scloud& w, const TextOutLog& texts, const CString& text)
{
    for (const TextOutRecord& t : texts) {
        if (t.text != text)
            continue;
        CFont* old = w.m_dcWave.SelectObject(&g_listFont);
        const CSize size = w.m_dcWave.GetTextExtent(text);
        w.m_dcWave.SelectObject(old);
        return CPoint(t.x + size.cx / 2, t.y + size.cy / 2);
    }
    return CPoint(-1, -1);
}

TextOutLog DrawnTexts(scloud& w)
{
    TextOutLog texts;
    w.m_dcWave.SetTextLog(&texts);
    w.DrawWaveform();
    w.m_dcWave.SetTextLog(nullptr);
    return texts;
}

// The label column, clicked where the page writes its texts: a channel's position text opens
// the position dialog on that channel, whose OK stores the label; its label and its depth flip
// the channel's shown flag, and so does the rest of its row. Depth rows and equal rows, on the
// smallest and a large screen.
TEST_F(WavePage, TheLabelColumnActsWhereItsTextsAreDrawn)
{
    for (const CRect screen : {CRect(0, 0, 1024, 768), CRect(0, 0, 1600, 1000)}) {
        for (int channels : {8, 20, 24, 30, 36}) {
            SCOPED_TRACE(testing::Message() << screen.right << " x " << screen.bottom << ", " << channels);
            UiScript::SetWorkArea(screen);
            LoadStudy(channels);
            Run([](scloud& w) {
                w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
                const int n = w.m_channelCount;
                for (int k = 0; k < n; ++k)
                    g_pressureSensorPositions[k].Format("部位%d", k);
                for (int band : {0, 2, n - 1}) {
                    const CPoint at = TextCentre(w, DrawnTexts(w), g_pressureSensorPositions[band]);
                    ASSERT_GE(at.x, 0) << band;
                    CString caption, label;
                    UiScript::OnDialog(IDD_CHANNEL_POSITION, [&](CDialog& d) {
                        d.GetDlgItemText(IDC_POSITION_CAPTION, caption);
                        d.GetDlgItemText(IDC_POSITION_LABEL, label);
                        d.SetDlgItemText(IDC_POSITION_LABEL, "食管中段");
                        d.SendMessage(WM_COMMAND, IDC_POSITION_OK);
                    });
                    Click(w, WM_LBUTTONDOWN, at.x, at.y);
                    Click(w, WM_LBUTTONUP, at.x, at.y, 0);
                    EXPECT_EQ(w.m_positionChannel, band);
                    CString expected;
                    expected.Format("通道位置P%d:", n - band);
                    EXPECT_EQ(caption, expected);
                    EXPECT_EQ(label.Mid(0, 4), "部位");
                    EXPECT_EQ(g_pressureSensorPositions[band], "食管中段");
                    EXPECT_EQ(std::count(w.m_channelShown.begin(), w.m_channelShown.end(), 0), 0);
                }

                // The label "P6" of an oesophageal page belongs to entry n - 6; gone once hidden.
                const int k = n - 6;
                CString name;
                name.Format("P%d", n - k);
                for (const char* part : {"label", "depth", "row"}) {
                    SCOPED_TRACE(part);
                    const TextOutLog texts = DrawnTexts(w);
                    CString depth;
                    depth.Format("%d cm", static_cast<int>(g_displayDepths[n - 1 - k]));
                    CPoint at = TextCentre(w, texts, std::string(part) == "depth" ? depth : name);
                    // An equal row anywhere left of its position text, a weighted one on its colour band.
                    if (std::string(part) == "row")
                        at = CPoint(3, n >= 24 ? TextCentre(w, texts, g_pressureSensorPositions[k]).y
                                               : static_cast<int>(w.m_leadRowBottoms[n - k]) + 5);
                    ASSERT_GE(at.x, 0);
                    Click(w, WM_LBUTTONDOWN, at.x, at.y);
                    Click(w, WM_LBUTTONUP, at.x, at.y, 0);
                    EXPECT_EQ(w.m_channelShown[k], 0);
                    EXPECT_EQ(w.m_positionChannel, -1);
                    EXPECT_LT(TextCentre(w, DrawnTexts(w), name).x, 0) << "the hidden channel's label is drawn";
                    Click(w, WM_LBUTTONDOWN, at.x, at.y);
                    Click(w, WM_LBUTTONUP, at.x, at.y, 0);
                    EXPECT_EQ(w.m_channelShown[k], 1);
                    EXPECT_EQ(std::count(w.m_channelShown.begin(), w.m_channelShown.end(), 0), 0);
                }
                EXPECT_TRUE(UiScript::Failures().empty());
            });
        }
    }
}

// The pointer line and the ruler with the time between them; a press on the ruler drags it,
// a press along the top locks it to the pointer.
TEST_F(WavePage, TheRulerFollowsADragAndKeepsItsOffsetWhenLocked)
{
    LoadStudy();
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        const int y = 200;
        auto redAt = [&w, y](int x) {
            return w.m_dcWave.GetPixel(x, y) == RGB(255, 0, 0) || w.m_dcWave.GetPixel(x - 1, y) == RGB(255, 0, 0);
        };
        Click(w, WM_MOUSEMOVE, 500, y, 0);
        ASSERT_TRUE(w.m_wavePointerInPlot);
        EXPECT_EQ(w.m_dcWave.GetPixel(500, y + 50), RGB(240, 60, 30));
        EXPECT_TRUE(redAt(200));
        EXPECT_EQ(w.m_rulerOffsetPixels, -300);
        const double s = static_cast<double>(w.m_waveWindowLength) / w.m_wavePlotWidth;
        EXPECT_EQ(w.m_rulerOffsetSamples,
                  static_cast<int>((200 - w.m_waveLeft) * s) - static_cast<int>((500 - w.m_waveLeft) * s));

        Click(w, WM_LBUTTONDOWN, 200, y);
        EXPECT_TRUE(w.m_waveRulerDrag);
        Click(w, WM_MOUSEMOVE, 350, y);
        EXPECT_EQ(w.m_waveRulerX, 350);
        EXPECT_TRUE(redAt(350));
        Click(w, WM_LBUTTONUP, 350, y, 0);
        EXPECT_FALSE(w.m_waveRulerDrag);

        Click(w, WM_MOUSEMOVE, 600, y, 0);
        EXPECT_EQ(w.m_rulerOffsetPixels, -250);
        Click(w, WM_LBUTTONDOWN, 600, 5);
        Click(w, WM_LBUTTONUP, 600, 5, 0);
        ASSERT_EQ(w.m_rulerLocked, 1);
        Click(w, WM_MOUSEMOVE, 700, y, 0);
        EXPECT_TRUE(redAt(450));
        EXPECT_EQ(w.m_waveRulerX, 350);  // the free ruler stays where it was left
        EXPECT_FALSE(redAt(350));

        // Leaving the plot takes the cursor away.
        Click(w, WM_MOUSEMOVE, 20, y, 0);
        EXPECT_FALSE(w.m_wavePointerInPlot);
        EXPECT_NE(w.m_dcWave.GetPixel(700, y + 50), RGB(240, 60, 30));
    });
}

// With the zoom-in tool a drag across the page shows its box and zooms to the stretch.
TEST_F(WavePage, AZoomDragShowsItsBoxAndZoomsToTheStretch)
{
    LoadStudy();
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        g_zoomInTool = true;
        g_normalMouseMode = 0;
        Click(w, WM_LBUTTONDOWN, 300, 200);
        Click(w, WM_MOUSEMOVE, 900, 200);
        int box = 0;
        for (int y = 0; y < w.m_waveBottom; ++y)
            box += w.m_dcWave.GetPixel(300, y) == RGB(0, 204, 255) || w.m_dcWave.GetPixel(301, y) == RGB(0, 204, 255);
        EXPECT_GT(box, w.m_waveBottom / 4);
        const int stretch = std::abs(g_zoomEndSample - g_zoomStartSample);
        ASSERT_GT(stretch, 400);
        Click(w, WM_LBUTTONUP, 900, 200, 0);
        EXPECT_EQ(w.m_waveWindowLength, stretch);
        g_zoomInTool = false;
        g_normalMouseMode = 1;
    });
}

// After the analysis every body channel's contraction onset has its dot on the channel's curve.
TEST_F(WavePage, TheAnalysisDotsLieOnTheCurves)
{
    LoadStudy(24, 3);
    Run([](scloud& w) {
        w.OnAutoAnalysis();
        ASSERT_TRUE(g_analysed);
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        const int n = w.m_channelCount;
        const int B = w.m_waveClientRect.bottom - w.m_waveAxisHeight;
        const float unitsPerPixel = 100.0f / (B / n);
        int dots = 0, onCurve = 0;
        for (int i = 0; i < 3; ++i) {
            const CESOProperty& r = g_esoResults[i];
            for (int c = 0; c < n; ++c) {
                if (r.m_contractionStart[c] <= 0 || g_pressureSensorPositions[n - 1 - c] != "食管体部")
                    continue;
                const int x = w.WaveMarkX(r.m_contractionStart[c]);
                const int y = static_cast<int>(B - c * (B / n) - r.m_startPressure[c] / unitsPerPixel);
                if (x <= w.m_waveLeft + 10)
                    continue;
                ++dots;
                bool dot = false, trace = false;
                for (int dx = 0; dx < 3; ++dx)
                    dot = dot || w.m_dcWave.GetPixel(x + dx, y) == RGB(0, 0, 0);
                // Left of the dot, above the baseline text written beside it.
                for (int dx = 1; dx <= 2; ++dx)
                    for (int dy = -4; dy <= 3; ++dy)
                        trace = trace || IsTraceColour(w.m_dcWave.GetPixel(x - dx, y + dy));
                onCurve += dot && trace;
            }
        }
        ASSERT_GT(dots, 10);
        EXPECT_GT(onCurve, dots * 3 / 4);
    });
}

TEST_F(WavePage, EachBodyPeakIsLabelledWithItsAmplitude)
{
    LoadStudy(24, 3);
    Run([](scloud& w) {
        w.OnAutoAnalysis();
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        TextOutLog texts;
        w.m_dcWave.SetTextLog(&texts);
        w.DrawWaveform();
        w.m_dcWave.SetTextLog(nullptr);
        int peaks = 0;
        for (int i = 0; i < 3; ++i) {
            const CESOProperty& r = g_esoResults[i];
            for (int c = 0; c < w.m_channelCount; ++c) {
                if (r.m_contractionStart[c] <= 0 || g_pressureSensorPositions[w.m_channelCount - 1 - c] != "食管体部" ||
                    w.WaveMarkX(r.m_peakSample[c]) <= w.m_waveLeft + w.m_waveClientRect.left)
                    continue;
                ++peaks;
                CString value;
                value.Format("%3.1f", r.m_peakAmplitude[c]);
                EXPECT_GT(r.m_peakAmplitude[c], 20.0f);
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TextOutRecord& t) {
                    return t.text == value && t.x == w.WaveMarkX(r.m_peakSample[c]) - value.GetLength();
                })) << "mark " << i << " channel " << c;
            }
        }
        EXPECT_GT(peaks, 10);
    });
}

TEST_F(WavePage, TheMarkLabelsCopyTheirKindsIntoTheRecords)
{
    LoadStudy(24, 3);
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        ASSERT_TRUE(w.m_wavePage);
        for (int i = 0; i < 3; ++i)
            g_esoResults[i].m_markKind.Empty();
        g_marks[1].m_text = "注释";
        w.DrawWaveform();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g_esoResults[i].m_markKind, g_marks[i].m_annotations.back().m_kind) << "mark " << i;
        EXPECT_EQ(g_esoResults[1].m_note, "注释");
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
