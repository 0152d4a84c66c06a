// The overlays of the live topography: the status texts of the calibration and of the
// automatic preparation, the countdown bar of a swallow, the catheter marks and scale, the
// clock texts; and the channels' region words that the landmark edges give.
#include "acquisition/device/DeviceState.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"
#include "resources/Tarnisquesys/MarkDialogIds.h"

using namespace drawtest;

namespace {

// Finds the first logged text that begins with the prefix, or null if there is none. The tests
// attach a log to the topography's shared drawing context, record so that frames are drawn, and
// then search it; a hit therefore means that the text was drawn at some time since the log was
// last cleared. The result points into the log and must be read before the log is cleared. Other
// tests here check pixels, clock strings or the channels' region words instead.
const TextOutRecord* Logged(const TextOutLog& log, const char* prefix)
{
    for (const TextOutRecord& r : log)
        if (r.text.Find(prefix) == 0)
            return &r;
    return nullptr;
}

} // namespace

TEST_F(DrawDlgTest, CalibrationAndPreparationShowTheirStatusOverTheTopography)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        TextOutLog log;
        g_paneDiagram.dc.SetTextLog(&log);
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        RecordFor(w, 3000);
        // Nothing may match yet, so that the hit further down can only come from the calibration.
        EXPECT_FALSE(Logged(log, "压力校准开始倒计时"));
        // The low position of the calibration counts down its five seconds.
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_DRAW_CALIBRATE_MENU);
        ASSERT_TRUE(g_calibrationCaptureActive);
        RecordFor(w, 1000);
        EXPECT_TRUE(Logged(log, "压力校准开始倒计时(秒):")) << ToUtf8(w.CalibrationCountdownText());
        // The capture is ended by hand, without waiting for its countdown to run out.
        g_calibrationCaptureActive = 0;
        w.OnStop();

        // The automatic preparation of a water catheter names each step, zeroing among them.
        log.clear();
        w.m_controlPanel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_ONE_KEY, BN_CLICKED), 0);
        ASSERT_TRUE(w.m_autoPrepRunning);
        RecordFor(w, 1000);
        EXPECT_TRUE(Logged(log, "正在进行设备检测前准备..."));
        // Each round records one second until step 6 is reached. The limit of 400 rounds keeps a
        // stalled preparation from hanging the test, and the ASSERT then reports it.
        for (int s = 0; s < 400 && g_autoPrepStep != 6; ++s)
            RecordFor(w, 1000);
        ASSERT_EQ(6, g_autoPrepStep);
        // One more second lets frames be drawn while the zeroing step is current.
        RecordFor(w, 1000);
        EXPECT_TRUE(Logged(log, "正在进行置零..."));
        // The log has not been cleared since the preparation began, so texts of earlier steps are
        // still found.
        EXPECT_TRUE(Logged(log, "正在进行高压冲水..."));
        // The log is a local variable and the drawing context is global, so it is detached before
        // the log goes out of scope.
        g_paneDiagram.dc.SetTextLog(nullptr);
        w.OnStop();
        EXPECT_FALSE(w.m_autoPrepRunning);
    });
}

TEST_F(DrawDlgTest, SwallowCountdownBarShrinksOverTwentySeconds)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        RecordFor(w, 10000);
        const int width = g_paneDiagram.width, y = w.m_spanTop * 3 / 4;
        const COLORREF cyan = RGB(0, 255, 255);
        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        ClickNewest(w);
        RecordFor(w, 1000);
        // The bar's length is what is left of 400 samples, scaled to pixels. One second after the
        // mark about 380 remain, which is 380 pixels when width and span are equal.
        const int bar = (int)((double)(400 - (w.m_readPos - g_lastPlacedMarkSample)) / w.m_visibleSpan * width);
        ASSERT_GT(bar, 40);
        // The mark's own label stands over the right end of the bar.
        const int middle = width - bar / 2;
        EXPECT_EQ(cyan, g_paneDiagram.dc.GetPixel(middle, y));
        // The bar ends at the right edge and shrinks from the left. Its left end is at width -
        // bar, so two pixels inside must be cyan and three pixels outside must not, which
        // tolerates rounding.
        EXPECT_EQ(cyan, g_paneDiagram.dc.GetPixel(width - bar + 2, y));
        EXPECT_NE(cyan, g_paneDiagram.dc.GetPixel(width - bar - 3, y));
        // About 420 samples have now passed since the mark, beyond the bar's 400.
        RecordFor(w, 20000);
        EXPECT_TRUE(g_lastPlacedMarkName.IsEmpty()) << "removed after 400 samples";
        EXPECT_NE(cyan, g_paneDiagram.dc.GetPixel(middle, y));
        // A dry swallow starts none.
        PressMarkButton(w, IDC_MARK_DRY_SWALLOW);
        ClickNewest(w);
        RecordFor(w, 1000);
        EXPECT_NE(cyan, g_paneDiagram.dc.GetPixel(middle, y));
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, CatheterMarksAndDepthChangesAreWrittenOnTheTopography)
{
    Prepare(kWaterAnorectal);
    RunWindow([&](CDrawDlg& w) {
        TextOutLog log;
        g_paneDiagram.dc.SetTextLog(&log);
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        RecordFor(w, 5000);
        w.m_catheterDepthSet = 1;
        UiScript::OnDialog(IDD_ACQ_BALLOON, [](CDialog& d) {
            d.SetDlgItemText(IDC_ACQ_BALLOON_VALUE, "12");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        w.RequestMark("Catheter");
        ClickNewest(w);
        // The depth set later holds: drawing the older mark's labels does not change it.
        UiScript::OnDialog(IDD_SETCOLOR, [](CDialog& d) {
            d.SetDlgItemText(IDC_DEPTH_EDIT, "15");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEPTH_CONFIRM, BN_CLICKED), 0);
        });
        w.OnCatheterDepth();
        // Clearing here means that the texts found below come from frames drawn after the depth
        // became 15.
        log.clear();
        RecordFor(w, 2000);
        EXPECT_FLOAT_EQ(15.0f, g_displayDepths[0]);
        EXPECT_TRUE(Logged(log, "12.0")) << "the mark's insertion depth beside its line";
        const TextOutRecord* scale = Logged(log, "肛门口导管刻度=15.0cm");
        ASSERT_TRUE(scale);
        // Escapement is in tenths of a degree, so 900 is text turned by 90 degrees, running
        // upwards.
        EXPECT_EQ(900, scale->escapement);
        EXPECT_EQ(CString("Times New Roman"), scale->faceName);
        EXPECT_EQ(w.m_spanTop + 200, scale->y);
        g_paneDiagram.dc.SetTextLog(nullptr);
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, ClockTextsTakeTheTimeOfDayWithTheAbsoluteTimeOption)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        // Ten seconds before midnight, so that an offset of 15 seconds crosses into the next day.
        g_operationTime = CTime(2026, 12, 31, 23, 59, 50);
        w.m_recordingSettings.m_showAbsoluteTime = 0;
        EXPECT_EQ(CString("00:00:15"), w.FormatClockText(15));
        EXPECT_EQ(CString("01:01:01"), w.FormatClockText(3661));
        w.m_recordingSettings.m_showAbsoluteTime = 1;
        // 23:59:50 plus 15 seconds wraps to 00:00:05; the text carries no day.
        EXPECT_EQ(CString("00:00:05"), w.FormatClockText(15));
        EXPECT_EQ(CString("23:59:55"), w.FormatClockText(5));
        w.m_recordingSettings.m_showAbsoluteTime = 0;
    });
}

TEST_F(DrawDlgTest, ReleasingTheButtonGivesTheChannelsTheirRegionWords)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.ApplyCatheterDepth(60.0f, true);  // 60, then the sensors at 59 .. 36 cm
        g_uesUpperEdge = 40.0f;
        g_uesLowerEdge = 43.0f;
        g_lesUpperEdge = 55.0f;
        g_lesLowerEdge = 58.0f;
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        // Copies the words, so a result does not change with the globals afterwards.
        auto words = [] {
            std::vector<CString> v;
            for (int c = 0; c < 24; ++c)
                v.push_back(g_pressureSensorPositions[c]);
            return v;
        };
        std::vector<CString> expected;
        // Channel 0 is the shallowest sensor, so channel c lies at 36 + c cm. An upper edge
        // belongs to its region and a lower edge to the next one: 36 to 39 are above the UES, 40
        // to 42 in it, 43 to 54 in the body, 55 to 57 in the LES, and 58 and 59 below, which gives
        // 4, 3, 12, 3 and 2.
        for (auto [word, count] : {std::pair{"咽部", 4}, {"UES", 3}, {"食管体部", 12}, {"LES", 3}, {"胃内", 2}})
            expected.insert(expected.end(), count, word);
        EXPECT_EQ(expected, words());
        // Every channel above the upper edge: the walk assigns nothing.
        g_uesUpperEdge = 70.0f;
        // A placeholder that no region uses shows whether a channel was written. All depths from
        // 36 to 59 are less than 70, so each must keep it.
        for (int c = 0; c < 24; ++c)
            g_pressureSensorPositions[c] = "P";
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(std::vector<CString>(24, "P"), words());
    });
}
