// The topography window opens over the work area, draws the study in the palette's colours
// with its axes and legend, and releases the study when it closes.
#include <algorithm>

#include "analysis/topography/tests/TopographyFixture.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace topotest {
namespace {

using Window = TopographyTest;

// Picture row of channel ch in the memory context of the full-width view.
int SensorRowY(const scloud& w, int ch)
{
    const CCloudImage& e = *w.m_pCloudFull;
    return e.m_imageTop + e.m_rows - 1 - ((int)g_cloudSensorRows[ch] - (int)g_cloudSensorRows[0]);
}

TEST_F(Window, DrawsTheStudyInPaletteColours)
{
    LoadStudy();
    TextOutLog texts;
    CDC::SetDefaultTextLog(&texts);
    Run([&](scloud& w) {
        ASSERT_TRUE(w.m_displayReady);
        EXPECT_EQ(w.m_screenWidth, 1280);
        EXPECT_EQ(w.m_screenHeight, 800);
        EXPECT_EQ(w.m_windowLength, g_sampleCount);
        ASSERT_NE(w.m_pCloudFull, nullptr);
        EXPECT_EQ(w.m_cloudRect.Width(), w.m_plotWidth);
        EXPECT_EQ(w.m_dcCloud.GetSurface()->width(), w.m_plotWidth);
        const CCloudImage& e = *w.m_pCloudFull;
        for (int ch : {4, 9, 13, 18})
            for (int x : {301, 555, 777, 1001}) {
                const int s = (int)((double)x * w.m_windowLength / w.m_plotWidth);
                const float v = (float)g_pressureVectors[ch][s];
                EXPECT_EQ(PicturePixel(w, x, SensorRowY(w, ch)), e.GetColor(v, 150, -5, w.m_palette.data()))
                    << "channel " << ch << " column " << x;
            }
        // The legend band shows the palette from the bottom up.
        const int band = w.m_legendX1 + w.m_legendX2;
        for (int r : {0, 100, 300})
            EXPECT_EQ(w.m_dcLegend.GetPixel(band + 1, w.m_legendBottom - r), w.m_palette[r]);
        // Below the picture: the white band of the time axis with its ticks.
        EXPECT_EQ(PicturePixel(w, 13, e.m_imageBottom + 3), RGB(255, 255, 255));
    });
    CDC::SetDefaultTextLog(nullptr);
    auto shown = [&](const char* prefix) {
        return std::any_of(texts.begin(), texts.end(), [&](const TextOutRecord& t) { return t.text.Find(prefix) == 0; });
    };
    EXPECT_TRUE(shown("整屏时间=["));
    EXPECT_TRUE(shown("00:00:00"));  // the axis label at the first column
}

TEST_F(Window, ClosingReleasesTheStudyAndASecondOpenShowsOnlyTheSecond)
{
    LoadStudy(24, 3);
    Run([](scloud& w) { EXPECT_EQ(w.m_channelCount, 24); });
    EXPECT_TRUE(g_marks.empty());
    EXPECT_TRUE(g_pressureData.empty());
    EXPECT_TRUE(g_pressureVectors.empty());
    EXPECT_EQ(g_studyLoaded, 0);
    EXPECT_TRUE(g_catheterModel.IsEmpty());
    EXPECT_FALSE(g_sensorSpacing.empty());  // kept for the next open

    LoadStudy(36, 2);
    Run([](scloud& w) {
        EXPECT_EQ(w.m_channelCount, 36);
        EXPECT_EQ(w.m_pCloudFull->m_channelCount, 36);
        EXPECT_EQ(g_marks.size(), 2u);
    });
}

TEST(TimeText, ClockFormat)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{3723.5, "01:02:03.500"}, {65, "00:01:05"}, {36000, "10:00:00"}, {0.05, "00:00:00.50"},
                 {-5, "-1:59:55"},         {12.005, "00:00:12.5"}, {360000, "100:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(scloud::FormatTimeText(c.seconds), CString(c.text)) << c.seconds;
}

}  // namespace
}  // namespace topotest

namespace topotest {
namespace {

TEST_F(Window, StudiesBeyondTheWindowsTablesAreRefused)
{
    for (int variant = 0; variant < 2; ++variant) {
        LoadStudy();
        if (variant == 0)
            g_recordedChannelCount = 161;  // more channels than the row tables hold
        else
            g_sampleCount = 0;  // no samples: a time window of length 0
        UiScript::AnswerMessageBox(IDOK);
        scloud window;
        window.DoModal();
        ASSERT_EQ(UiScript::MessageBoxes().size(), (size_t)variant + 1);
        EXPECT_EQ(UiScript::MessageBoxes().back().caption, CString("信息提示..."));
        EXPECT_EQ(g_studyLoaded, 0);
        EXPECT_TRUE(g_pressureVectors.empty());
    }
}

}  // namespace
}  // namespace topotest

namespace topotest {

// A generated anorectal study of 12 channels, written and read back.
static bool LoadAnorectalStudy(CStudyFileLoader& loader)
{
    CSyntheticStudy study;
    study.m_testType = "肛直肠测压";
    study.m_channels = 12;
    study.m_swallows = 2;
    study.Build();
    const CString path = g_exeDir + "\\study.hano";
    CSyntheticStudy::Write(path, kVersionCurrent, true);
    return loader.LoadStudyFile(path, "hano", -1) == 1;
}

// The window draws and analyses the smoothed copy; the samples as recorded, which a save
// writes, stay as they were read, also for the lower-gut studies.
TEST_F(TopographyTest, OpeningKeepsTheRecordedSamplesOfALowerGutStudy)
{
    ASSERT_TRUE(LoadAnorectalStudy(m_loader));
    const std::vector<std::vector<int>> recorded = g_pressureData;
    g_pressureVectors[3][100] += 7;  // as smoothing or an interpolated hidden channel would
    // The anorectal ranges need the database this fixture lacks: after the message the window
    // offers its diagnosis settings.
    UiScript::AnswerMessageBox(IDOK);
    bool settingsOffered = false;
    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [&](CDialog& d) {
        settingsOffered = true;
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    Run([&](scloud&) { EXPECT_EQ(g_pressureData, recorded); });
    EXPECT_TRUE(settingsOffered);
}

// Without the anorectal ranges the window offers its diagnosis settings; the report mode
// chosen there (模式二, the built-in ranges) is the one the reports are built with.
TEST_F(TopographyTest, AnorectalReportsFollowTheReportModeInForce)
{
    ASSERT_TRUE(LoadAnorectalStudy(m_loader));
    g_analysisSetup.reportMode = 1;
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [&](CDialog& d) {
        d.CheckDlgButton(IDC_DS_REPORT_MODE_ONE, 0);
        d.CheckDlgButton(IDC_DS_REPORT_MODE_TWO, 1);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    Run([&](scloud& w) {
        EXPECT_EQ(g_analysisSetup.reportMode, 2);
        EXPECT_TRUE(g_anoNormsReady);
        // Mode one again: its ranges from the database, which this fixture lacks.
        g_analysisSetup.reportMode = 1;
        UiScript::AnswerMessageBox(IDOK);
        w.TakeAnorectalNorms();
        EXPECT_FALSE(g_anoNormsReady);
        g_analysisSetup.reportMode = 2;
        w.TakeAnorectalNorms();
        EXPECT_TRUE(g_anoNormsReady);
    });
}

}  // namespace topotest
