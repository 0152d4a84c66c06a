// Marks placed through the mark panel and a click in the live pane; the frozen review view;
// closing while recording.
#include <chrono>
#include <thread>

#include "acquisition/display/CloudPane.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"

using namespace drawtest;

// These tests drive the live window as a user would, with commands, mark buttons, clicks and
// scroll messages, and then read the shared event slots, the window's counters and the drawn
// pixels. Sample positions advance only as RecordFor feeds the window, at 20 samples a second,
// except in the closing test, which polls the device itself. Answers to message boxes and dialogs
// are queued before the action that opens them, because that action does not return until the box
// is answered. Two tests work on a CDrawDlg without running its window.
TEST_F(DrawDlgTest, MarkButtonAndClickPlaceTheMarkAtTheNewestSample)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        ASSERT_TRUE(w.m_recording);
        RecordFor(w, 30000);
        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        // Pressing the button only arms a request with its name; the later click in the pane turns
        // it into an event slot and clears it.
        EXPECT_TRUE(g_markRequested);
        EXPECT_EQ(CString("Wet Swallow 5ml"), g_pendingMarkName);
        EXPECT_EQ(0, g_eventCount) << "nothing is placed before the click";
        // A click outside the pane keeps the request.
        Click(w, w.m_paneLeft - 5, w.m_viewRect.top + w.m_spanTop + 10);
        EXPECT_EQ(0, g_eventCount);
        ClickNewest(w);
        ASSERT_EQ(1, g_eventCount);
        EXPECT_EQ(CString("Wet Swallow 5ml"), g_eventSlots[0].name);
        EXPECT_EQ(w.m_readPos, g_eventSlots[0].sample);
        EXPECT_EQ(1, g_eventSlots[0].ordinal);
        // Slots store the time in whole seconds as well, at 20 samples each: sample 610 gives
        // second 30.
        EXPECT_EQ(w.m_readPos / 20, g_eventSlots[0].seconds);
        EXPECT_FALSE(g_markRequested);
        // Ten seconds on, the label stands in the topography pane at the mark's column.
        RecordFor(w, 10000);
        const int span = w.m_visibleSpan, width = g_paneDiagram.width;
        // The newest sample is at the right edge, so a mark lies left of it by its age scaled to
        // pixels. With a width of 1000 and a span of 2000, a mark 200 samples old stands at 1000 -
        // 100 = 900.
        const int x = width - (int)((double)(w.m_readPos - g_eventSlots[0].sample) * width / span);
        int white = 0;
        for (int y = 0; y < g_eventSlots[0].labelHeight; ++y)
            for (int dx = 0; dx < g_eventSlots[0].labelWidth; ++dx)
                white += g_paneDiagram.dc.GetPixel(x + dx, y) == RGB(255, 255, 255);
        // A lower bound is enough here: it shows that text was drawn in the label's box without
        // depending on the exact glyphs.
        EXPECT_GT(white, 10);

        // Ordinals count per name and skip a deleted newest mark.
        for (int k = 0; k < 2; ++k) {
            RecordFor(w, 1000);
            PressMarkButton(w, IDC_MARK_WET_SWALLOW);
            ClickNewest(w);
        }
        PressMarkButton(w, IDC_MARK_DRY_SWALLOW);
        ClickNewest(w);
        ASSERT_EQ(4, g_eventCount);
        // The loop filled slots 1 and 2 with wet swallows 2 and 3; the dry swallow in slot 3
        // starts its own count at 1.
        EXPECT_EQ(3, g_eventSlots[2].ordinal);
        EXPECT_EQ(1, g_eventSlots[3].ordinal);
        // The delete command acts on the mark at this sample, so it is pointed at the third wet
        // swallow and the confirmation is queued before the command is sent.
        w.m_hitMarkSample = g_eventSlots[2].sample;
        UiScript::AnswerMessageBox(IDYES);
        w.SendMessage(WM_COMMAND, ID_DRAW_DELETE_MARK);
        // A deleted mark keeps its slot and only loses its used flag, so later slots do not move.
        EXPECT_FALSE(g_eventSlots[2].used);
        RecordFor(w, 1000);
        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        ClickNewest(w);
        // The new mark goes to slot 4, not into the freed slot 2. Wet swallows 1 and 2 remain, so
        // it takes ordinal 3 again.
        EXPECT_EQ(3, g_eventSlots[4].ordinal);
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, AnorectalContractionAsksForRelaxFirst)
{
    Prepare(kWaterAnorectal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        RecordFor(w, 10000);
        PressMarkButton(w, IDC_MARK_CONTRACTION);
        ClickNewest(w);
        PressMarkButton(w, IDC_MARK_COUGH);
        // The answer must be waiting before the click, since the refusal box opens while the click
        // is handled.
        UiScript::AnswerMessageBox(IDOK);
        ClickNewest(w);
        EXPECT_EQ("每次提肛或排便后,请插入一次Relax标记", UiScript::MessageBoxes().back().text);
        // The refused cough takes no slot; only the contraction is counted.
        EXPECT_EQ(1, g_eventCount);
        PressMarkButton(w, IDC_MARK_RELAX);
        ClickNewest(w);
        PressMarkButton(w, IDC_MARK_COUGH);
        ClickNewest(w);
        ASSERT_EQ(3, g_eventCount);
        // Once Relax is placed in slot 1 the cough is accepted, and it lands in slot 2.
        EXPECT_EQ(CString("Cough"), g_eventSlots[2].name);
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, FrozenViewScrollsBackWhileRecordingGoesOn)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        // Two minutes give about 2400 samples, which leaves room to scroll back to positions 0 and
        // 100.
        RecordFor(w, 120000);
        w.SendMessage(WM_COMMAND, ID_DRAW_PAUSE_WATER);
        EXPECT_FALSE(w.m_displayStarted);
        const int frozen = w.m_frozenEndSample;
        EXPECT_EQ(w.m_readPos, frozen);
        RecordFor(w, 10000);
        // Ten seconds add about 200 samples; the bound of 150 leaves some margin while the frozen
        // end must not move at all.
        EXPECT_GT(g_sampleCount, frozen + 150) << "recording goes on";
        EXPECT_EQ(frozen, w.m_frozenEndSample);

        // Back to the start of the recording: column 0 shows sample 0.
        w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
        EXPECT_EQ(0, w.m_scrollPos);
        CCloudPane& pane = *w.m_pCloudPanes[2];
        const int k = 12;
        // The row table is one entry ahead of the buffers: entry 1 + k belongs to buffer k.
        // Measured from entry 1, the row counts upwards from the pane's lowest line, hence the
        // subtraction below. On a sensor's own row the colour is that of its sample alone.
        const int row = (int)(g_sensorRows[1 + k] - g_sensorRows[1]);
        const int y = pane.LabelBand() + pane.Rows() - 1 - row;
        EXPECT_EQ(pane.GetColor((float)w.m_displayBuffers[k][0]), g_paneDiagram.dc.GetPixel(0, y));
        // Further on: column 100 shows sample 100 of a span one pixel per sample.
        w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100));
        EXPECT_EQ(100, w.m_scrollPos);
        // Pixel 10 of a view scrolled by 100 is pixel 110 of the recording. With a width and a
        // span of 1024 each, that is sample 110.
        const int s = (int)((double)(100 + 10) / pane.Width() * w.m_visibleSpan);
        EXPECT_EQ(pane.GetColor((float)w.m_displayBuffers[k][s]), g_paneDiagram.dc.GetPixel(10, y));
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, ClosingWhileRecordingAsksStopsAndJoinsTheWorkers)
{
    Prepare(kWaterEsophageal);
    // A failed ASSERT leaves only the lambda, so this flag, set on its last line, tells the test
    // that the whole sequence ran.
    bool closed = false;
    RunWindow(
        [&](CDrawDlg& w) {
            w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
            ASSERT_TRUE(w.m_recording);
            // The pacing threads run on their own; the device is polled here.
            for (int i = 0; i < 20000 && w.m_readPos < 40; ++i) {
                // The qualified call runs the base class's timer step directly. The loop ends at
                // 40 samples, or after 20000 rounds, which is at least four seconds of sleeping.
                w.CRecordingControl::OnTimer(1);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            EXPECT_GE(w.m_readPos, 40);
            UiScript::AnswerMessageBox(IDCANCEL);
            w.SendMessage(WM_CLOSE);
            EXPECT_TRUE(w.m_recording) << "Cancel keeps the window";
            UiScript::AnswerMessageBox(IDOK);
            w.SendMessage(WM_CLOSE);
            EXPECT_EQ("当前测压数据未保存，您确定要退出放弃保存吗？", UiScript::MessageBoxes().back().text);
            // The window object is still read after WM_CLOSE, so it has to outlive its closing.
            EXPECT_FALSE(w.m_recording);
            EXPECT_FALSE(w.m_threadsRunning);
            closed = true;
        },
        false);
    EXPECT_TRUE(closed);
}

TEST_F(DrawDlgTest, EveryDepthChangeIsKeptAndTheFileTableHoldsTheFirstAndTheNewest)
{
    CDrawDlg window(nullptr);
    for (int k = 0; k < 25; ++k)
        window.RecordCatheterDepth(100 * k, 30.0f + k);
    ASSERT_EQ(25u, window.m_catheterDepthHistory.size());
    EXPECT_EQ(20, window.m_catheterDepthCount);
    EXPECT_EQ(0, window.m_catheterDepthTable[0].sample);
    // Of 25 changes the table holds 20: the first, at sample 0, and the newest 19. Changes 1 to 5
    // (samples 100 to 500) drop out, so entry 1 is change 6 at sample 600.
    EXPECT_EQ(600, window.m_catheterDepthTable[1].sample);
    EXPECT_EQ(2400, window.m_catheterDepthTable[19].sample);
    EXPECT_FLOAT_EQ(54.0f, window.m_catheterDepthTable[19].depth);
}

TEST_F(DrawDlgTest, ClearingAStudyRestartsBackupsImpedanceAndLoadedSamples)
{
    CDrawDlg window(nullptr);
    window.m_lastBackupSample = 4800;
    window.m_lastBackupImpedanceSample = 4800;
    g_impedanceChannelCount = 2;
    g_impedanceSampleCount = 4800;
    window.m_loadedSamples.assign(3, std::vector<int>(10, 7));
    window.m_displayBuffers.assign(3, std::vector<int>(10, 7));
    window.ClearStudyData();
    EXPECT_EQ(0, window.m_lastBackupSample);
    EXPECT_EQ(0, window.m_lastBackupImpedanceSample);
    EXPECT_EQ(0, g_impedanceSampleCount);
    // Each channel's samples must go while the channel vectors themselves stay; were the outer
    // vectors cleared, these indexes would be out of range.
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(window.m_loadedSamples[c].empty());
        EXPECT_TRUE(window.m_displayBuffers[c].empty());
    }
    // The count is a global that outlives this window, so it is set back for the tests that
    // follow.
    g_impedanceChannelCount = 0;
}

// The first click after the control panel's start asks for the catheter depth; once it is
// entered the mark asked for stands where that click put it, though the recording went on
// while the dialog was open. A cancelled depth places nothing and keeps the request.
TEST_F(DrawDlgTest, ControlPanelRecordingAsksForTheCatheterDepthBeforeTheFirstMark)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        ASSERT_TRUE(w.m_controlPanel.GetSafeHwnd());
        w.m_controlPanel.OnRecordButton();
        ASSERT_TRUE(w.m_recording);
        EXPECT_EQ(1, w.m_controlPanel.m_recordStarted);
        RecordFor(w, 5000);
        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        UiScript::CancelDialog(IDD_SETCOLOR);
        ClickNewest(w);
        EXPECT_EQ(0, g_eventCount);
        EXPECT_EQ(0, w.m_catheterDepthSet);
        EXPECT_TRUE(g_markRequested);

        RecordFor(w, 1000);
        // Taken before the click, because recording continues inside the dialog and the right edge
        // would then stand for a later sample.
        const int clicked = w.SampleAtX(w.m_paneLeft + w.m_paneWidth, 0);
        UiScript::OnDialog(IDD_SETCOLOR, [&](CDialog& d) {
            EXPECT_EQ(CString("请输入鼻孔附近口导管刻度(cm)："), [&] {
                CString text;
                d.GetDlgItemText(IDC_DEPTH_PROMPT, text);
                return text;
            }());
            // A person takes a few seconds to type the depth.
            RecordFor(w, 3000);
            d.SetDlgItemText(IDC_DEPTH_EDIT, "42.5");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEPTH_CONFIRM, BN_CLICKED), 0);
        });
        ClickNewest(w);
        EXPECT_FLOAT_EQ(42.5f, g_catheterDepth);
        EXPECT_FLOAT_EQ(42.5f, g_displayDepths[0]);
        ASSERT_EQ(1u, w.m_catheterDepthHistory.size());
        // The depth counts from the newest sample at the moment it is confirmed, not from the
        // click.
        EXPECT_EQ(w.m_readPos - 1, w.m_catheterDepthTable[0].sample);
        ASSERT_EQ(1, g_eventCount);
        EXPECT_EQ(CString("Wet Swallow 5ml"), g_eventSlots[0].name);
        EXPECT_EQ(clicked, g_eventSlots[0].sample);
        // Three seconds in the dialog are about 60 samples, so the mark must be clearly older than
        // the depth entry; 40 leaves a margin.
        EXPECT_LT(g_eventSlots[0].sample, w.m_catheterDepthTable[0].sample - 40);
        EXPECT_FALSE(g_markRequested);
        // The next click places nothing more.
        ClickNewest(w);
        EXPECT_EQ(1, g_eventCount);
        w.m_controlPanel.OnStopButton();
        EXPECT_FALSE(w.m_recording);
    });
}
