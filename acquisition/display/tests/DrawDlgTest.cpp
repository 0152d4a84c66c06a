// The acquisition window on simulated amplifiers: a live recording drawn as topography and
// waveforms, and saved as a study file with its Study row.
#include <QImage>
#include <algorithm>
#include <fstream>

#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "platform/base/Gbk.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

using namespace drawtest;

namespace {

// The picture row on screen of channel k in the live frame (the strip is bottom-up).
int FrameRow(const CScrollCloudImage& image, int k)
{
    const int row = (int)g_sensorRows[1 + k] - (int)g_sensorRows[1];
    return image.LabelBand() + image.Rows() - 1 - row;
}

// What control `id` of the window shows.
QImage Shown(CDrawDlg& window, UINT id)
{
    CWnd* control = window.GetDlgItem(id);
    CDC* dc = control->GetDC();
    const QImage image = dc->GetSurface()->copy();
    control->ReleaseDC(dc);
    return image;
}

// The first pixel in which two pictures differ that lies in none of the rectangles; x < 0 for none.
CPoint ChangedOutside(const QImage& now, const QImage& before, const std::vector<CRect>& rects)
{
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != before.pixel(x, y) &&
                std::none_of(rects.begin(), rects.end(), [&](const CRect& r) { return r.PtInRect(CPoint(x, y)); }))
                return CPoint(x, y);
    return CPoint(-1, -1);
}

int CountColour(CBackBuffer& buffer, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x)
            n += buffer.dc.GetPixel(x, y) == colour;
    return n;
}

} // namespace

TEST_F(DrawDlgTest, EveryEventOfTheStudyTypeTakesPartAtTheStart)
{
    for (const Study& study : {kWaterAnorectal, Study{"结肠测压", 6, "液态", SimulatedModel::Water24, 24}}) {
        SCOPED_TRACE(study.testType);
        Prepare(study);
        g_anoResults[5].m_included = g_colResults[5].m_included = false;
        RunWindow([&](CDrawDlg&) {
            EXPECT_EQ(g_anoResults[5].m_included, study.testCode == 2);
            EXPECT_EQ(g_colResults[5].m_included, study.testCode == 6);
        });
    }
}

TEST_F(DrawDlgTest, SixtySecondsAreRecordedAndDrawnLive)
{
    for (const Study* study : {&kSolidEsophageal, &kWaterAnorectal}) {
        SCOPED_TRACE(study->testType);
        Prepare(*study);
        RunWindow([&](CDrawDlg& w) {
            // The probes below read the scrolled frame, which the composed pane then copies.
            w.m_composeFromStrip = false;
            EXPECT_EQ(study->sensors, w.m_channelCount);
            EXPECT_TRUE(w.m_diagramShown);
            EXPECT_TRUE(w.m_cloudView);
            w.OnStartMenu();
            for (const CString& m : ShownMessages())
                ADD_FAILURE() << ToUtf8(m);
            ASSERT_TRUE(w.m_recording);
            // Left of the first second the frame shows 0 mmHg, also after the range changed.
            RecordFor(w, 1000);
            const int row = FrameRow(*w.m_pScrollCloud, 0);
            const COLORREF zero = w.m_pScrollCloud->GetColor(0.0f);
            EXPECT_EQ(zero, g_liveFrame.dc.GetPixel(0, row));
            w.m_colorRangeMin = -40;
            Record(w, 1);
            EXPECT_NE(zero, w.m_pScrollCloud->GetColor(0.0f));
            EXPECT_EQ(w.m_pScrollCloud->GetColor(0.0f), g_liveFrame.dc.GetPixel(0, row));
            w.m_colorRangeMin = -5;
            RecordFor(w, 58950);
            EXPECT_NEAR(1200, g_sampleCount, 5);
            ASSERT_EQ(study->sensors, (int)w.m_displayBuffers.size());
            const int shown = w.m_readPos;
            EXPECT_GE(shown, g_sampleCount - 8);
            for (const auto& buffer : w.m_displayBuffers)
                EXPECT_EQ(shown, (int)buffer.size());

            // The newest column of the live frame shows each sensor's newest pressure.
            const CScrollCloudImage& image = *w.m_pScrollCloud;
            int probes = 0;
            for (int k = 0; k < study->sensors; ++k) {
                const int value = w.m_displayBuffers[k][shown - 1];
                EXPECT_EQ(image.GetColor((float)value), g_liveFrame.dc.GetPixel(image.Width() - 1, FrameRow(image, k)))
                    << "channel " << k;
                ++probes;
            }
            EXPECT_EQ(study->sensors, probes);
            // The pressure at a known sample in the middle of the strip, and the pane made of it.
            const int k = study->sensors / 2, s = shown - 300;
            EXPECT_EQ(image.GetColor((float)w.m_displayBuffers[k][s]),
                      g_liveFrame.dc.GetPixel(image.Width() - 1 - (shown - 1 - s), FrameRow(image, k)));
            EXPECT_GT(CountColour(g_paneDiagram, image.GetColor((float)w.m_displayBuffers[k][shown - 1])), 0);

            // The waveform view draws every channel's curve in its colour.
            w.SendMessage(WM_COMMAND, ID_DRAW_WAVE_MENU);
            Record(w, 1);
            EXPECT_GT(CountColour(g_liveWave, RGB(0, 0, 168)), 100);
            EXPECT_GT(CountColour(g_liveWave, RGB(0, 168, 0)), 100);
            w.SendMessage(WM_COMMAND, ID_DRAW_CLOUD_MENU);
            w.OnStop();
            EXPECT_FALSE(w.m_recording);
            EXPECT_EQ(ShownMessages(), std::vector<CString>{"当前数据小于2分钟，无法保存!"});
            ShownMessages().clear();
        });
        SimulatedBus::Clear();
    }
}

// The composed pane takes its topography rows straight from the strip: the picture is the one
// composed from the scrolled frame, while the strip fills, after it wrapped, zoomed in, with the
// colour range changed, and in the layout without the diagram.
TEST_F(DrawDlgTest, ThePaneComposedFromTheStripIsThePaneComposedFromTheFrame)
{
    for (const Study* study : {&kSolidEsophageal, &kWaterAnorectal}) {
        SCOPED_TRACE(study->testType);
        Prepare(*study);
        RunWindow([&](CDrawDlg& w) {
            w.OnStartMenu();
            ASSERT_TRUE(w.m_recording);
            auto same = [&](const char* when) {
                SCOPED_TRACE(when);
                CRect rect;
                CBackBuffer* pane = w.LayoutBuffer(nullptr, &rect);
                ASSERT_NE(pane, nullptr);
                auto shown = [&](UINT id) {
                    CWnd* control = w.GetDlgItem(id);
                    CDC* dc = control->GetDC();
                    const QImage image = dc->GetSurface()->copy();
                    control->ReleaseDC(dc);
                    return image;
                };
                w.m_composeFromStrip = true;
                w.DrawCloudView();
                EXPECT_TRUE(w.m_pScrollCloud->FrameImageSkipped());
                const QImage fromStrip = pane->dc.GetSurface()->copy();
                const QImage cloud = shown(IDC_CLOUD_PANE), diagram = shown(IDC_DIAGRAM_PANE);
                w.m_composeFromStrip = false;
                w.DrawCloudView();
                EXPECT_FALSE(w.m_pScrollCloud->FrameImageSkipped());
                EXPECT_TRUE(fromStrip == *pane->dc.GetSurface());
                EXPECT_TRUE(cloud == shown(IDC_CLOUD_PANE));
                if (w.m_diagramShown) {
                    EXPECT_TRUE(diagram == shown(IDC_DIAGRAM_PANE));
                }
                w.m_composeFromStrip = true;
            };
            RecordFor(w, 3000);
            same("filling");
            RecordFor(w, 100000);
            same("wrapped");
            w.m_colorRangeMin = -40;
            Record(w, 3);
            same("range changed");
            w.SendMessage(WM_COMMAND, ID_DRAW_ZOOM_IN_MENU);
            Record(w, 3);
            same("zoomed in");
            w.SendMessage(WM_COMMAND, ID_DRAW_SCHEMATIC);
            Record(w, 3);
            same("without the diagram");
            w.OnStop();
        });
        SimulatedBus::Clear();
    }
}

// The live pane drawn over its picture of two ticks before, which is filled left of the first
// sample only where that picture's overlays drew, is the pane drawn anew; and every pixel in
// which the shown pane differs from the one shown before lies in what is painted again: the
// columns from the first sample on, and the overlays' rectangles left of them, while a status
// text comes and goes.
TEST_F(DrawDlgTest, ThePaneDrawnOverItsPictureBeforeIsThePaneDrawnAnew)
{
    Prepare(kSolidEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        ASSERT_TRUE(w.m_recording);
        RecordFor(w, 3000);
        auto shown = [&] {
            CWnd* control = w.GetDlgItem(IDC_CLOUD_PANE);
            CDC* dc = control->GetDC();
            const QImage image = dc->GetSurface()->copy();
            control->ReleaseDC(dc);
            return image;
        };
        CBackBuffer* pane = w.LayoutBuffer(nullptr, nullptr);
        ASSERT_EQ(pane, &g_paneDiagram);
        QImage before = shown();
        int skipped = 0;
        for (int tick = 0; tick < 16; ++tick) {
            SCOPED_TRACE(tick);
            g_waterLineExhaustActive = tick >= 5 && tick < 10;
            Record(w, 1);
            const QImage drawn = pane->dc.GetSurface()->copy();
            const QImage now = shown();
            EXPECT_TRUE(drawn == now);
            // What differs lies in what is painted again.
            const CDrawDlg::PaneDrawn& last = w.m_paneDrawn[1];
            ASSERT_TRUE(w.m_paneDrawn[0].Like(last));
            const int left = std::min(w.m_paneDrawn[0].filled, last.filled);
            skipped += left > 0;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < left; ++x) {
                    if (now.pixel(x, y) == before.pixel(x, y))
                        continue;
                    bool painted = false;
                    for (const CRect& r : w.m_paneChanged)
                        painted = painted || r.PtInRect(CPoint(x, y));
                    ASSERT_TRUE(painted) << x << "," << y;
                }
            // Drawn anew, with nothing kept of the picture before.
            const CDrawDlg::PaneDrawn kept = w.m_paneDrawn[0];
            w.m_paneDrawn[0] = w.m_paneDrawn[1] = {};
            w.DrawCloudView();
            EXPECT_TRUE(drawn == *pane->dc.GetSurface());
            before = shown();
            w.m_paneDrawn[1] = kept;
        }
        EXPECT_GT(skipped, 10);
        g_waterLineExhaustActive = false;
        w.OnStop();
    });
    SimulatedBus::Clear();
}

// The live diagram drawn over its picture of two ticks before, with the still layer copied back
// only where that picture's live parts drew, is the diagram drawn anew; and every pixel in which
// the shown diagram differs from the one shown before lies in where the live parts of the two
// drew. During a swallow, while a sensor is switched off and on (a new still layer) and a stroke
// lands on the control (shown whole).
TEST_F(DrawDlgTest, TheDiagramDrawnOverItsPictureBeforeIsTheDiagramDrawnAnew)
{
    RecordEach({&kSolidEsophageal, &kWaterAnorectal}, [&](const Study& study, CDrawDlg& w) {
        RecordFor(w, 31000);
        ASSERT_TRUE(w.m_diagramShown);
        ASSERT_GT(g_sensorShown.size(), 3u);
        CAnatomyDiagram& diagram = *w.m_pAnatomyDiagram;
        CWnd* control = w.GetDlgItem(IDC_DIAGRAM_PANE);
        auto shown = [&] { return Shown(w, IDC_DIAGRAM_PANE); };
        CBackBuffer anew;
        ASSERT_TRUE(anew.Create(&g_diagram.dc, g_diagram.width, g_diagram.height, RGB(255, 255, 255)));
        QImage before = shown();
        int partial = 0, changing = 0;
        for (int tick = 0; tick < 16; ++tick) {
            SCOPED_TRACE(tick);
            if (tick == 6 || tick == 8)
                g_sensorShown[3] = tick == 8;
            if (tick == 11) {
                CDC* dc = control->GetDC();
                dc->FillSolidRect(2, 2, 3, 3, RGB(1, 2, 3));
                control->ReleaseDC(dc);
                before = shown();
            }
            // What this tick draws, drawn anew into a picture of its own over the same inputs.
            const CAnatomyDiagram::LiveDrawn kept[2] = {diagram.m_drawn[0], diagram.m_drawn[1]};
            if (study.testCode == 2)
                diagram.DrawAnorectum(&anew.dc, &g_diagramSpare.dc, g_catheterDepth);
            else
                diagram.DrawEsophagus(&anew.dc, &g_diagramSpare.dc);
            diagram.m_drawn[0] = kept[0];
            diagram.m_drawn[1] = kept[1];
            Record(w, 1);
            const QImage now = shown();
            EXPECT_TRUE(*anew.dc.GetSurface() == *g_diagram.dc.GetSurface());
            EXPECT_TRUE(*g_diagram.dc.GetSurface() == now);
            changing += now != before;
            if (w.m_diagramKnown && tick != 11) {
                ++partial;
                const CPoint outside = ChangedOutside(now, before, {w.m_diagramChanged});
                EXPECT_LT(outside.x, 0) << outside.x << "," << outside.y;
                EXPECT_LT(w.m_diagramChanged.Width() * w.m_diagramChanged.Height(), now.width() * now.height());
            }
            EXPECT_EQ(tick != 6 && tick != 8, w.m_diagramKnown);
            before = now;
        }
        EXPECT_EQ(13, partial);
        EXPECT_GE(changing, 8);
    });
}

// Saving on stop: while "数据保存成功" is shown the one-second timer runs on, yet no backup is
// written and BaselineCP.0 says the recording was stopped: a crash then restores nothing.
TEST_F(DrawDlgTest, TheStopsSaveMarksTheRecordingStoppedBeforeItsBox)
{
    Prepare(kWaterEsophageal);
    const CString baseline = g_exeDir + "\\iniPara\\BaselineCP.0";
    RunWindow([&](CDrawDlg& w) {
        w.m_saveOnStop = 1;
        w.OnStartMenu();
        RecordFor(w, 121000);
        ASSERT_TRUE(PathFileExists(g_exeDir + "\\Qorfd\\tempfile1.heso"));
        std::string flag;
        bool backupWritten = true;
        UiScript::SetMessageBoxAnswerer([&](const ShownMessageBox& box) {
            if (box.text == "数据保存成功") {
                for (int second = 0; second < 3; ++second)
                    w.CRecordingControl::OnTimer(2);
                backupWritten = PathFileExists(g_exeDir + "\\Qorfd\\tempfile2.heso");
                std::ifstream file(NativePath(baseline), std::ios::binary);
                flag.resize(4);
                file.read(flag.data(), 4);
            }
            return IDOK;
        });
        w.OnStop();
        UiScript::SetMessageBoxAnswerer(nullptr);
        EXPECT_EQ(flag, std::string("\x01\0\0\0", 4));
        EXPECT_FALSE(backupWritten);
        EXPECT_EQ(1, StudyRows());
    });
}

// The control panel's 置零 after the first backup (before any mark, which would refuse it)
// leaves the recording pending in BaselineCP.0: after a crash the next window restores it
// with the mark placed after the zeroing.
TEST_F(DrawDlgTest, AZeroingInARecordingLeavesItRestorableAfterACrash)
{
    Prepare(kWaterEsophageal);
    const fs::path baseline = m_folder / "iniPara" / "BaselineCP.0";
    const std::string pending(4, '\0');
    int backedUp = 0, marked = -1;
    RunWindow([&](CDrawDlg& w) {
        w.m_controlPanel.OnRecordButton();
        RecordFor(w, 121000);
        ASSERT_EQ(pending, FileBytes(baseline).substr(0, 4));
        w.m_controlPanel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_ZERO, BN_CLICKED), 0);
        ASSERT_EQ(1, g_zeroingActive);
        RecordFor(w, 8000);
        ASSERT_EQ(std::vector<CString>{"基线调整完毕"}, ShownMessages());
        EXPECT_EQ(pending, FileBytes(baseline).substr(0, 4));

        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        UiScript::OnDialog(IDD_SETCOLOR, [](CDialog& d) {
            d.SetDlgItemText(IDC_DEPTH_EDIT, "42.5");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEPTH_CONFIRM, BN_CLICKED), 0);
        });
        ClickNewest(w);
        ASSERT_EQ(1, g_eventCount);
        marked = g_eventSlots[0].sample;
        RecordFor(w, 121000);
        backedUp = w.m_lastBackupSample;
        ASSERT_GT(backedUp, 4800);
        EXPECT_EQ(pending, FileBytes(baseline).substr(0, 4));
    });

    // The next start of the program: nothing of the recording is in memory.
    g_sampleCount = 0;
    g_eventCount = 0;
    g_lastRecordingStopped = 1;
    g_recordingRestored = 0;
    RunWindow([&](CDrawDlg& w) {
        EXPECT_EQ(1, g_recordingRestored);
        EXPECT_EQ(0, g_lastRecordingStopped);
        EXPECT_EQ(backedUp, g_sampleCount);
        EXPECT_EQ(backedUp, (int)w.m_displayBuffers[0].size());
        ASSERT_EQ(1, g_eventCount);
        EXPECT_EQ(CString("Wet Swallow 5ml"), g_eventSlots[0].name);
        EXPECT_EQ(marked, g_eventSlots[0].sample);
    });
}

namespace {

// The catheter-depth dialog, once, answered with the depth.
void EnterDepth(const char* depth)
{
    UiScript::OnDialog(IDD_SETCOLOR, [depth](CDialog& d) {
        d.SetDlgItemText(IDC_DEPTH_EDIT, depth);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEPTH_CONFIRM, BN_CLICKED), 0);
    });
}

// The pixels of a back buffer.
std::vector<COLORREF> Pixels(CBackBuffer& buffer)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x)
            pixels.push_back(buffer.dc.GetPixel(x, y));
    return pixels;
}

} // namespace

// A recording restored after a crash has the catheter depth it had: shown at the restore,
// kept when 开始记录 continues it and followed by the next change, and saved with both. The
// next recording of the window starts without them and asks for the depth again.
TEST_F(DrawDlgTest, AContinuedRestoredRecordingKeepsItsCatheterDepths)
{
    Prepare(kWaterEsophageal);
    int entered = -1;
    RunWindow([&](CDrawDlg& w) {
        w.m_controlPanel.OnRecordButton();
        RecordFor(w, 5000);
        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        EnterDepth("42.5");
        ClickNewest(w);
        ASSERT_EQ(1, w.m_catheterDepthCount);
        entered = w.m_catheterDepthTable[0].sample;
        RecordFor(w, 121000);
        ASSERT_GT(w.m_lastBackupSample, entered);
    });

    // The next start of the program: nothing of the recording is in memory.
    g_sampleCount = 0;
    g_eventCount = 0;
    g_lastRecordingStopped = 1;
    g_recordingRestored = 0;
    CString saved;
    int changed = -1;
    RunWindow([&](CDrawDlg& w) {
        ASSERT_EQ(1, g_recordingRestored);
        EXPECT_EQ(1, w.m_catheterDepthSet);
        ASSERT_EQ(1, w.m_catheterDepthCount);
        ASSERT_EQ(1u, w.m_catheterDepthHistory.size());
        EXPECT_EQ(entered, w.m_catheterDepthTable[0].sample);
        EXPECT_FLOAT_EQ(42.5f, g_catheterDepth);
        EXPECT_FLOAT_EQ(42.5f, g_displayDepths[0]);
        // The diagram shows the sensors at that depth before 开始记录: drawn again, it stays.
        const std::vector<COLORREF> shown = Pixels(g_diagram);
        w.DrawDiagram();
        EXPECT_TRUE(Pixels(g_diagram) == shown) << "the diagram shows another depth than the restored one";

        w.m_controlPanel.OnRecordButton();
        ASSERT_TRUE(w.m_recording);
        ASSERT_EQ(1, w.m_catheterDepthCount);
        EXPECT_EQ(entered, w.m_catheterDepthTable[0].sample);
        RecordFor(w, 2000);
        // The mark asks for no depth: the recording has one.
        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        ClickNewest(w);
        EXPECT_EQ(2, g_eventCount);
        EnterDepth("40");
        w.OnCatheterDepth();
        ASSERT_EQ(2, w.m_catheterDepthCount);
        ASSERT_EQ(2u, w.m_catheterDepthHistory.size());
        changed = w.m_catheterDepthTable[1].sample;
        EXPECT_GT(changed, entered);
        w.m_controlPanel.OnStopButton();
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        ASSERT_EQ("数据保存成功", UiScript::MessageBoxes().back().text);
        saved = g_exeDir + "\\Qorfd\\esofiles\\" + w.StudyFileName(g_operationNumber);

        w.m_controlPanel.OnRecordButton();
        EXPECT_EQ(0, w.m_catheterDepthSet);
        EXPECT_EQ(0, w.m_catheterDepthCount);
        EXPECT_TRUE(w.m_catheterDepthHistory.empty());
        EXPECT_EQ(0, w.m_catheterDepthTable[0].sample);
        bool asked = false;
        UiScript::OnDialog(IDD_SETCOLOR, [&](CDialog& d) {
            asked = true;
            d.EndDialog(IDCANCEL);
        });
        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        ClickNewest(w);
        EXPECT_TRUE(asked);
        w.m_controlPanel.OnStopButton();
    });
    auto v = LoadWithAnalysisLoader(saved);
    ASSERT_EQ("1", v["result"]);
    EXPECT_EQ(std::to_string(entered) + " 42.5", v["depth.0"]);
    EXPECT_EQ(std::to_string(changed) + " 40", v["depth.1"]);
    EXPECT_EQ("0 0", v["depth.2"]);
}

TEST_F(DrawDlgTest, StopAndSaveWritesTheStudyAndItsRow)
{
    Prepare(kWaterEsophageal);
    CString saved;
    int samples = 0;
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        RecordFor(w, 121000);
        w.OnStop();
        samples = g_sampleCount;
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        EXPECT_EQ("数据保存成功", UiScript::MessageBoxes().back().text);
        EXPECT_EQ("10001", g_operationNumber);
        // A second save of the same recording makes no second study.
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        saved = g_exeDir + "\\Qorfd\\esofiles\\" + w.StudyFileName("10001");
    });
    EXPECT_EQ(1, StudyRows());
    _RecordsetPtr row = g_connection->Execute("SELECT 病人编号, 操作编号, 操作类型, 数据路径, 医生, 导管编号 FROM Study",
                                              nullptr, adCmdText);
    EXPECT_EQ(CString("P1"), CString((const char*)_bstr_t(row->GetCollect(_variant_t(0)))));
    EXPECT_EQ(10001L, (long)row->GetCollect(_variant_t(1)));
    EXPECT_EQ(CString("液态-食管测压"), CString((const char*)_bstr_t(row->GetCollect(_variant_t(2)))));
    EXPECT_EQ(CString("王医生"), CString((const char*)_bstr_t(row->GetCollect(_variant_t(4)))));
    EXPECT_EQ(CString("C-01"), CString((const char*)_bstr_t(row->GetCollect(_variant_t(5)))));

    auto v = LoadWithAnalysisLoader(saved);
    EXPECT_EQ("1", v["result"]);
    EXPECT_EQ(std::to_string(samples), v["sample_count"]);
    EXPECT_EQ("24", v["pressure_sensors"]);
    long long sum = 0;
    for (int j = 0; j < samples; ++j)
        sum += g_pressureStore[5][j];
    EXPECT_EQ(std::to_string(sum), v["channel.5.sum"]);
}

// A study file that cannot be written leaves the recording unsaved, so that 保存 can try again.
TEST_F(DrawDlgTest, AFileThatCannotBeWrittenIsWrittenByTheNextSave)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        RecordFor(w, 121000);
        w.OnStop();
        const CString target = g_exeDir + "\\Qorfd\\esofiles\\" + w.StudyFileName("10001");
        ASSERT_TRUE(CreateDirectory(target));
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        EXPECT_EQ("数据保存失败", UiScript::MessageBoxes().back().text);
        EXPECT_EQ(0, StudyRows());
        ASSERT_TRUE(RemoveDirectory(target));
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        EXPECT_EQ("数据保存成功", UiScript::MessageBoxes().back().text);
        EXPECT_TRUE(PathFileExists(target));
    });
    EXPECT_EQ(1, StudyRows());
}

TEST_F(DrawDlgTest, FailedSavesKeepTheConnectionAndRegisterTheWrittenFileOnce)
{
    Prepare(kWaterEsophageal);
    auto execute = [](const char* sql) { g_connection->Execute(sql, nullptr, adCmdText); };
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        RecordFor(w, 121000);
        w.OnStop();

        // The number cannot be read: a message, the connection stays, the recording stays unsaved.
        execute("ALTER TABLE Study RENAME TO StudyAway");
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        EXPECT_EQ(0, UiScript::MessageBoxes().back().text.Find("读取检查编号失败"));
        EXPECT_EQ(adStateOpen, g_connection->GetState());
        execute("ALTER TABLE StudyAway RENAME TO Study");

        // The row cannot be inserted after the file was written: the file waits for the next save.
        execute("ALTER TABLE Study DROP COLUMN 导管编号");
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        EXPECT_EQ(0, UiScript::MessageBoxes().back().text.Find("数据已保存，但检查记录登记失败"));
        const CString first = g_exeDir + "\\Qorfd\\esofiles\\" + w.StudyFileName("10001");
        EXPECT_TRUE(PathFileExists(first));
        EXPECT_EQ(0, StudyRows());
        execute("ALTER TABLE Study ADD COLUMN 导管编号 TEXT");
        // Another program took the number meanwhile.
        execute("INSERT INTO Study (病人编号, 操作编号, 数据路径) VALUES ('P9', 10001, 'other.heso')");

        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        EXPECT_EQ("数据保存成功", UiScript::MessageBoxes().back().text);
        EXPECT_EQ("10002", g_operationNumber);
        const CString renamed = g_exeDir + "\\Qorfd\\esofiles\\" + w.StudyFileName("10002");
        EXPECT_FALSE(PathFileExists(first));
        EXPECT_TRUE(PathFileExists(renamed));
        const size_t boxes = UiScript::MessageBoxes().size();
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        EXPECT_EQ(boxes, UiScript::MessageBoxes().size()) << "a saved recording is not saved again";
    });
    EXPECT_EQ(2, StudyRows());
    _RecordsetPtr row =
        g_connection->Execute("SELECT 数据路径 FROM Study WHERE 病人编号 = 'P1' AND 操作编号 = 10002", nullptr, adCmdText);
    ASSERT_FALSE(row->GetadoEOF());
    EXPECT_EQ(CString("P1-10002张三 液态食管测压K24.heso"), CString((const char*)_bstr_t(row->GetCollect(_variant_t(0)))));
}
