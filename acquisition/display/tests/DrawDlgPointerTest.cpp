// Right clicks on mark labels and on the diagram strip with their menus, the value dialog of
// a mark just placed and the colour-range arrows.
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/Balloon.h"
#include "acquisition/display/ScrollWavePane.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "common/ImpedanceScale.h"
#include "platform/ui/CComboBox.h"
#include "resources/Tarnisquesys/MarkDialogIds.h"

using namespace drawtest;

namespace {

// Drives the acquisition window with synthetic mouse messages and checks what each click leaves
// behind in the window's members and in the global mark, sensor and colour state. Each test
// prepares a study, opens the window through RunWindow and computes its click points from the
// window's own layout values, in the way the panes place what they draw. Menus, message boxes and
// dialogs open inside the sent message, so their answers have to be queued with UiScript before
// the click that brings them up. Pane rows start at m_viewRect.top, which is why that offset is
// added to pane coordinates throughout.
void RightClick(CDrawDlg& w, int x, int y)
{
    // SendMessage returns only after the window has handled the click, so a caller can check menus
    // and marks on its next line.
    w.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(x, y));
}

// The x of a sample in the live topography pane, as the labels are drawn.
int LiveX(const CDrawDlg& w, int sample)
{
    // The read position lies at the right edge and older samples to its left. With a span of 1200,
    // a width of 600, a read position of 1000 and a pane left of 10, sample 400 gives 200 + 600 -
    // 500 + 10 = 310.
    const double span = w.m_visibleSpan, W = w.m_paneWidth;
    return (int)(sample / span * W + W - w.m_readPos / span * W + w.m_paneLeft);
}

// Answers the next value dialog with a text and the OK or the Cancel button.
void AnswerValueDialog(const char* text, UINT button)
{
    // The lambda keeps the bare pointer and runs later, when the dialog opens, so the text must
    // live until then; the callers pass string literals.
    UiScript::OnDialog(IDD_ACQ_BALLOON, [text, button](CDialog& d) {
        d.SetDlgItemText(IDC_ACQ_BALLOON_VALUE, text);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    });
}

} // namespace

TEST_F(DrawDlgTest, RightClickOnAMarkLabelOpensTheDeleteMenuLiveAndFrozen)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        RecordFor(w, 20000);
        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        ClickNewest(w);
        // Five seconds are about 100 samples, which puts the two labels at different places in the
        // pane.
        RecordFor(w, 5000);
        PressMarkButton(w, IDC_MARK_DRY_SWALLOW);
        ClickNewest(w);
        RecordFor(w, 5000);
        ASSERT_EQ(2, g_eventCount);
        const eventslot& first = g_eventSlots[0];
        // The clicks below aim by the label's stored size, so a label without a width could not be
        // hit and the misses would prove nothing.
        ASSERT_GT(first.labelWidth, 0);
        const int top = w.m_viewRect.top;
        const int x = LiveX(w, first.sample);

        // Beside the label, below its row and left of the pane nothing opens.
        const size_t menus = UiScript::PopupMenus().size();
        RightClick(w, x - 2, top + 2);
        RightClick(w, x + 2, top + first.labelHeight + 2);
        RightClick(w, w.m_paneLeft - 1, top + 2);
        EXPECT_EQ(menus, UiScript::PopupMenus().size());

        // On the label: the delete menu; "删除" asks and removes that mark only.
        UiScript::ChoosePopupMenu(ID_DRAW_DELETE_MARK);
        // Choosing the delete item leads straight to this question within the same right click, so
        // both answers are queued first.
        UiScript::AnswerMessageBox(IDYES);
        RightClick(w, x + 2, top + 2);
        ASSERT_EQ(menus + 1, UiScript::PopupMenus().size());
        const auto& items = UiScript::PopupMenus().back();
        ASSERT_EQ(2u, items.size());
        EXPECT_EQ(CString("删除"), items[0].text);
        EXPECT_EQ(CString("删除所有"), items[1].text);
        // The reference still points at slot 0 after the deletion, so this also relies on the slot
        // keeping its sample when it is marked unused.
        EXPECT_EQ(first.sample, w.m_hitMarkSample);
        EXPECT_EQ(CString("确定要删除此标记吗？删除后不可恢复"), UiScript::MessageBoxes().back().text);
        EXPECT_FALSE(g_eventSlots[0].used);
        EXPECT_TRUE(g_eventSlots[1].used);

        // Frozen: the second label at its right-aligned place; "删除所有" clears the table.
        w.SendMessage(WM_COMMAND, ID_DRAW_PAUSE_WATER);
        ASSERT_FALSE(w.m_displayStarted);
        // Recording goes on while the display is frozen. The label must stay where the frozen end
        // sample puts it, however far the recording has moved on.
        RecordFor(w, 2000);
        const double span = w.m_visibleSpan, W = w.m_paneWidth, F = w.m_frozenEndSample;
        ASSERT_LE(F, span) << "a short recording stands right-aligned";
        // This is the sum of LiveX with the frozen end in place of the read position. With a span
        // of 1200, a width of 600 and a frozen end of 600, sample 500 lies 250 + 600 - 300 = 550
        // pixels from the pane's left.
        const int frozenX = (int)(g_eventSlots[1].sample / span * W + W - F / span * W + w.m_paneLeft);
        UiScript::ChoosePopupMenu(ID_DRAW_DELETE_ALL_MARKS);
        UiScript::AnswerMessageBox(IDYES);
        RightClick(w, frozenX + 1, top + 2);
        ASSERT_EQ(menus + 2, UiScript::PopupMenus().size());
        EXPECT_EQ(g_eventSlots[1].sample, w.m_hitMarkSample);
        EXPECT_FALSE(g_eventSlots[1].used);
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, LandmarkMenuBesideTheDiagramShowsAndHidesTheLines)
{
    Prepare(kSolidEsophageal);
    RunWindow([&](CDrawDlg& w) {
        ASSERT_TRUE(w.m_diagramShown);
        // Twenty pixels right of the topography pane is on the diagram strip; the pane's right
        // edge itself, tried below, does not count as the strip.
        const int x = w.m_paneLeft + w.m_paneWidth + 20, top = w.m_viewRect.top;
        const size_t menus = UiScript::PopupMenus().size();
        // The sensor rows include both ends: one pixel above the first or below the last opens
        // nothing, while the later choices made exactly on m_spanTop and m_spanBottom do open the
        // menu.
        RightClick(w, x, top + w.m_spanTop - 1);
        RightClick(w, x, top + w.m_spanBottom + 1);
        RightClick(w, w.m_paneLeft + w.m_paneWidth, top + w.m_spanTop);
        EXPECT_EQ(menus, UiScript::PopupMenus().size()) << "outside the sensor rows or on the pane";

        auto choose = [&](UINT id, int y) {
            UiScript::ChoosePopupMenu(id);
            RightClick(w, x, y);
        };
        choose(ID_LINE_ALL, top + w.m_spanTop);
        ASSERT_EQ(menus + 1, UiScript::PopupMenus().size());
        for (int line = 0; line < 10; ++line)
            EXPECT_TRUE(w.m_landmarkLineShown[line]) << line;
        // Hiding the LES takes its edges, the PIP and the gastric line; chosen again it shows
        // the LES alone.
        choose(ID_LINE_LES, top + w.m_spanBottom);
        for (int line : {0, 3, 5, 6, 7})
            EXPECT_FALSE(w.m_landmarkLineShown[line]) << line;
        for (int line : {1, 2, 4, 8})
            EXPECT_TRUE(w.m_landmarkLineShown[line]) << line;
        choose(ID_LINE_LES, top + w.m_spanBottom);
        EXPECT_TRUE(w.m_landmarkLineShown[0]);
        EXPECT_FALSE(w.m_landmarkLineShown[3]);
        // The checks of the next menu follow the lines.
        choose(ID_LINE_UES_UPPER, top + w.m_spanTop);
        EXPECT_FALSE(w.m_landmarkLineShown[4]);
        std::map<UINT, bool> checked;
        for (const ShownMenuItem& item : UiScript::PopupMenus().back())
            checked[item.id] = item.checked;
        EXPECT_TRUE(checked[ID_LINE_LES]);
        EXPECT_FALSE(checked[ID_LINE_LES_UPPER]);
        EXPECT_TRUE(checked[ID_LINE_UES_UPPER]) << "as it stood when the menu opened";
        EXPECT_FALSE(checked[ID_LINE_GAS]);

        // A hidden line takes no drag; shown from the menu it moves with the pointer.
        CAnatomyDiagram& d = *w.m_pAnatomyDiagram;
        // The centre of the edge handle where the diagram draws it.
        const int handleX = w.m_landmarkHandles[CAnatomyDiagram::kLesUpperHandle][0].x + d.Layout().F;
        // The strip begins at the right edge of pane rectangle 5. The row is copied before any
        // drag, so both drags are compared with the same starting place.
        const int left = w.m_paneLeft + w.m_paneRects[5].right, row = d.LesUpperRow();
        // A whole drag of 20 pixels upwards. The button is released at the end so that the next
        // call starts a new drag.
        auto drag = [&] {
            w.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(left + handleX, top + row));
            w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(left + handleX, top + row - 20));
            w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(left + handleX, top + row - 20));
        };
        drag();
        EXPECT_EQ(row, d.LesUpperRow());
        choose(ID_LINE_LES_UPPER, top + w.m_spanTop);
        drag();
        EXPECT_EQ(row - 20, d.LesUpperRow());
        // The drag has to reach the stored landmark too: the global edge must equal the depth of
        // the row on which the line was dropped.
        EXPECT_FLOAT_EQ(d.RowToDepth(row - 20), g_lesUpperEdge);
    });
}

TEST_F(DrawDlgTest, AnorectalLandmarkMenuHasItsSixItems)
{
    Prepare(kWaterAnorectal);
    RunWindow([&](CDrawDlg& w) {
        const int x = w.m_paneLeft + w.m_paneWidth + 20, y = w.m_viewRect.top + w.m_spanTop;
        // These two lines have no item in the anorectal menu. They are switched on by hand to show
        // that the item for all lines leaves them alone in both directions.
        w.m_landmarkLineShown[2] = w.m_landmarkLineShown[6] = 1;
        UiScript::ChoosePopupMenu(ID_LINE_ANO_ALL);
        RightClick(w, x, y);
        ASSERT_FALSE(UiScript::PopupMenus().empty());
        std::vector<UINT> ids;
        // Separators are left out, so the comparison covers the commands and their order only.
        for (const ShownMenuItem& item : UiScript::PopupMenus().back())
            if (!item.separator)
                ids.push_back(item.id);
        EXPECT_EQ((std::vector<UINT>{ID_LINE_ANO_ALL, ID_LINE_RECTUM, ID_LINE_PROXIMAL, ID_LINE_PEAK, ID_LINE_DISTAL,
                                     ID_LINE_OUTSIDE}),
                  ids);
        for (int line : {0, 1, 3, 5, 7, 9})
            EXPECT_TRUE(w.m_landmarkLineShown[line]) << line;
        // The same item works as a switch: with its lines all shown, choosing it again hides them.
        UiScript::ChoosePopupMenu(ID_LINE_ANO_ALL);
        RightClick(w, x, y);
        for (int line : {0, 1, 3, 5, 7, 9})
            EXPECT_FALSE(w.m_landmarkLineShown[line]) << line;
        EXPECT_TRUE(w.m_landmarkLineShown[2] && w.m_landmarkLineShown[6]) << "lines without an item stay";
        UiScript::ChoosePopupMenu(ID_LINE_PEAK);
        RightClick(w, x, y);
        EXPECT_TRUE(w.m_landmarkLineShown[0]);
    });
}

TEST_F(DrawDlgTest, ValueMarksAskForTheirValueAndStoreIt)
{
    Prepare(kWaterAnorectal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        RecordFor(w, 10000);
        // With the depth marked as set, placing a mark does not first ask for the catheter depth,
        // and the value dialog is the one that opens.
        w.m_catheterDepthSet = 1;
        // The new mark is taken to be in the last used slot, which holds here because this test
        // deletes none. The pointer leads into the global table, not to a copy.
        auto place = [&](UINT button) {
            RecordFor(w, 1000);
            PressMarkButton(w, button);
            ClickNewest(w);
            return &g_eventSlots[g_eventCount - 1];
        };
        // RAIR felt: volume, YES and the label; the volume is offered again next time.
        AnswerValueDialog("40", IDOK);
        eventslot* rair = place(IDC_MARK_RAIR);
        EXPECT_EQ(40, rair->value);
        // The button decides the result: IDOK stores 1 for felt, while IDCANCEL further down
        // stores 0 and still keeps the mark.
        EXPECT_EQ(1, rair->resultCode);
        EXPECT_EQ(CString("RAIR[1]-40ml YES"), WaveMarkLabel(*rair, true));
        // Not felt with an empty box: the value stays, the remembered volume is emptied.
        UiScript::OnDialog(IDD_ACQ_BALLOON, [](CDialog& d) {
            auto& b = static_cast<Balloon&>(d);
            EXPECT_EQ(CString("40"), b.m_value);
            EXPECT_EQ(CString("请输入RAIR气体容积(ml):"), b.m_prompt);
            // Each press of the plus button adds 5, so two of them take the offered 40 to 50.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ACQ_BALLOON_PLUS, BN_CLICKED), 0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ACQ_BALLOON_PLUS, BN_CLICKED), 0);
            EXPECT_EQ(CString("50"), b.m_value);
            d.SetDlgItemText(IDC_ACQ_BALLOON_VALUE, "");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        rair = place(IDC_MARK_RAIR);
        // The 50 reached with the buttons was cleared before the answer, so no volume is stored
        // and the value is -1.
        EXPECT_EQ(-1, rair->value);
        EXPECT_EQ(0, rair->resultCode);
        EXPECT_TRUE(g_lastRairVolumeText.IsEmpty());

        // The catheter depth at the anus is applied to the sensor depths.
        AnswerValueDialog("12.5", IDOK);
        RecordFor(w, 1000);
        // This mark is requested by name instead of through a panel button, so the place helper
        // cannot be used.
        w.RequestMark("Catheter");
        ClickNewest(w);
        eventslot* catheter = &g_eventSlots[g_eventCount - 1];
        // The slot's whole-number value holds 12 for the entered 12.5; the fraction survives only
        // in the global depth checked below.
        EXPECT_EQ(12, catheter->value);
        EXPECT_EQ(3, catheter->resultCode);
        EXPECT_FLOAT_EQ(12.5f, g_catheterDepth);
        EXPECT_FLOAT_EQ(12.5f, g_displayDepths[0]);

        // A free text beginning with a volume over 300 ml warns and keeps both.
        AnswerValueDialog("350ml气囊", IDOK);
        // The volume warning is a message box of its own that follows the dialog, so it needs a
        // second answer in the queue.
        UiScript::AnswerMessageBox(IDOK);
        eventslot* defined = place(IDC_MARK_DEFINE_ANO);
        EXPECT_EQ(CString("350ml气囊"), defined->text);
        // The number is taken from the leading digits, 350, while the text keeps the whole entry
        // for the label.
        EXPECT_EQ(350, defined->value);
        EXPECT_EQ(CString("当前气囊容积大于300ml,请注意气囊破裂!"), UiScript::MessageBoxes().back().text);
        EXPECT_EQ(CString("Define Mark-350ml气囊"), WaveMarkLabel(*defined, true));

        // Marks without a value open no dialog.
        eventslot* cough = place(IDC_MARK_COUGH);
        EXPECT_EQ(CString("Cough"), cough->name);
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, OesophagealFreeTextOffersPresetsBelowTwentyFourChannels)
{
    // 24 is the first count without presets and 12 lies below the limit, so both kinds of dialog
    // are opened.
    for (int sensors : {24, 12}) {
        SCOPED_TRACE(sensors);
        // A copy takes the changed sensor count, which leaves the shared study constant as it is
        // for the other tests.
        Study study = kWaterEsophageal;
        study.sensors = sensors;
        Prepare(study);
        // The remembered text is global and would otherwise carry the first round's entry into the
        // second.
        g_lastCustomMarkText.Empty();
        RunWindow([&](CDrawDlg& w) {
            w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
            RecordFor(w, 5000);
            w.m_catheterDepthSet = 1;
            UiScript::OnDialog(IDD_ACQ_BALLOON, [&](CDialog& d) {
                auto& b = static_cast<Balloon&>(d);
                EXPECT_EQ(sensors < 24, b.m_presetMode);
                EXPECT_EQ(sensors < 24, d.GetDlgItem(IDC_ACQ_BALLOON_PRESET)->IsWindowVisible() != FALSE);
                // The text is entered in the control that the mode uses: the preset box below 24
                // sensors, the plain value box otherwise. Both must end up in the mark and in the
                // remembered text.
                if (sensors < 24)
                    static_cast<CComboBox*>(d.GetDlgItem(IDC_ACQ_BALLOON_PRESET))->SetWindowText("腹痛");
                else
                    d.SetDlgItemText(IDC_ACQ_BALLOON_VALUE, "吞咽药片");
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
            PressMarkButton(w, IDC_MARK_DEFINE_ESO);
            ClickNewest(w);
            ASSERT_EQ(1, g_eventCount);
            const CString expected = sensors < 24 ? "腹痛" : "吞咽药片";
            EXPECT_EQ(expected, g_eventSlots[0].text);
            EXPECT_EQ(expected, g_lastCustomMarkText);
            w.OnStop();
        });
    }
}

TEST_F(DrawDlgTest, ColourRangeArrowsStepWithinTheirLimits)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        RecordFor(w, 2000);
        // The mean of a triangle's three corners lies inside it, so the click hits the arrow
        // whatever its size or direction.
        auto press = [&](int arrow) {
            const POINT* t = w.m_rangeArrows[arrow];
            Click(w, (t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3 + w.m_viewRect.top);
        };
        struct Case {
            int arrow, start, expected;
        };
        // Arrows 0 and 1 lower and raise the minimum, 2 and 3 the maximum, by 5 each. Next to a
        // limit the step is cut short: -97 would give -102 and stops at -100, 16 stops at 20
        // instead of 21, 33 at 30 instead of 28, and 497 at 500 instead of 502.
        for (const Case& c : {Case{0, -97, -100}, Case{0, -5, -10}, Case{1, 16, 20}, Case{1, -5, 0},
                              Case{2, 33, 30}, Case{2, 150, 145}, Case{3, 497, 500}, Case{3, 150, 155}}) {
            // A reference, so the check after the click reads the window's member and not the
            // start value.
            int& range = c.arrow < 2 ? w.m_colorRangeMin : w.m_colorRangeMax;
            range = c.start;
            press(c.arrow);
            EXPECT_EQ(c.expected, range) << c.arrow << " from " << c.start;
        }
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, ClickOnASensorMarkerSwitchesThatSensorOnly)
{
    Prepare(kSolidEsophageal);
    RunWindow([&](CDrawDlg& w) {
        ASSERT_TRUE(w.m_diagramShown);
        CAnatomyDiagram& d = *w.m_pAnatomyDiagram;
        const int left = w.m_paneLeft + w.m_paneRects[5].right, top = w.m_viewRect.top;
        auto click = [&](int sensor) {
            const CRect marker = d.SensorMarker(sensor);
            Click(w, left + (marker.left + marker.right) / 2, top + (marker.top + marker.bottom) / 2);
        };
        click(5);
        EXPECT_FALSE(g_sensorShown[5]);
        // The shown flags run in the opposite order to the sensors: of 36, sensor 5 has flag 36 -
        // 1 - 5 = 30. The calibration's array below uses the sensor's own index.
        EXPECT_EQ(0, g_channelShownFlags[36 - 1 - 5]);
        EXPECT_EQ(0, w.m_calibration.m_channelInUse[5]);
        // Counting the sensors still shown proves that no neighbour was switched along with this
        // one.
        EXPECT_EQ(35, std::count(g_sensorShown.begin(), g_sensorShown.end(), true));
        click(5);
        EXPECT_TRUE(g_sensorShown[5]);
        EXPECT_EQ(1, g_channelShownFlags[30]);
        // The 3-D catheters keep all their sensors.
        g_catheterModel = "LQ5107-3D";
        click(7);
        EXPECT_TRUE(g_sensorShown[7]);
        // The model is a global that outlives this window, so the 3-D name is replaced before the
        // test ends.
        g_catheterModel = "K36";
    });
}

TEST_F(DrawDlgTest, ImpedanceMarkerDragsWithinTheBandAndSetsTheImpedanceMaximum)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        RecordFor(w, 2000);
        g_hasImpedance = 1;
        const int top = w.m_viewRect.top, T = w.m_legendTop, B = w.m_legendBottom;
        const POINT* m = w.m_impedanceMarker;
        // The marker starts with its first point on the bottom of the band, and the expected rows
        // below are all counted from there.
        ASSERT_EQ(B, m[0].y);
        const int x = (m[0].x + m[1].x) / 2;
        auto move = [&](int y) { w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, top + y)); };
        // A press beside the marker drags nothing.
        Click(w, x, top + B + 20);
        move(B - 50);
        EXPECT_EQ(B, m[0].y);
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, top + B - 50));

        // The press is 5 pixels below the first point, and that distance is kept during the drag:
        // moving the pointer from B + 5 to B - 95 puts the point at B - 100.
        Click(w, x, top + B + 5);
        ASSERT_TRUE(w.m_impedanceMarkerDragging);
        move(B + 5 - 100);
        EXPECT_EQ(B - 100, m[0].y);
        EXPECT_EQ(B - 90, m[3].y) << "all five points move";
        // The new maximum is the scale's value at the marker's first point, not at the pointer.
        EXPECT_FLOAT_EQ(ImpedanceScaleAt(B - 100, T, B), g_impedanceDisplayMax);
        // Past the band top it stays where it is.
        move(B + 5 - 100 - (B - T) - 50);
        EXPECT_EQ(B - 100, m[0].y);
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, top));
        EXPECT_FALSE(w.m_impedanceMarkerDragging);
        // After the release a plain pointer move must no longer carry the marker.
        move(B);
        EXPECT_EQ(B - 100, m[0].y);
        g_hasImpedance = 0;
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, ClickOnAMarkedResponseRateMeasuresThatRowAgain)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        w.SendMessage(WM_COMMAND, ID_DRAW_WAVE_MENU);
        ASSERT_FALSE(w.m_cloudView);
        g_responseRateTest = 1;
        RecordFor(w, 3000);
        ASSERT_TRUE(g_responseMarksShown);
        CScrollWavePane& pane = *w.m_pScrollWavePane;
        const int n = w.m_channelCount, row = 3;
        auto rise = [&] {
            // The display buffers are shared with the running acquisition, so they are changed
            // only under the display lock, which is released again before the view is drawn.
            std::lock_guard<std::recursive_mutex> lock(w.DisplayLock());
            // Rows count from the top and buffers from the other end: with 24 channels, row 3 is
            // buffer 20.
            std::vector<int>& buffer = w.m_displayBuffers[n - 1 - row];
            // The last 19 samples are set 400 above the one just before them. In a buffer of 60,
            // samples 41 to 59 are raised over sample 40, a steep step in this row alone.
            for (size_t s = buffer.size() - 19; s < buffer.size(); ++s)
                buffer[s] = buffer[buffer.size() - 20] + 400;
        };
        rise();
        // Drawing directly evaluates the raised samples at once, without recording more behind
        // them.
        w.DrawWaveView();
        ASSERT_TRUE(pane.ResponseMarked(row));
        EXPECT_FALSE(pane.ResponseMarked(row + 1));
        const int x = (int)(pane.m_plotWidth + pane.m_plotLeft - 20.0 / w.m_visibleSpan * pane.m_plotWidth) - 25;
        // The label lies 7 pixels below the lower edge of its row. With a plot height of 480 and
        // 24 channels a row is 20 high, so row 3 is clicked at 87 and the next row at 107.
        const int y = (row + 1) * ((pane.m_baseline - pane.m_plotTop) / n) + 7;
        Click(w, x, w.m_viewRect.top + y + (pane.m_baseline - pane.m_plotTop) / n);
        EXPECT_TRUE(pane.ResponseMarked(row)) << "the next row's label";
        Click(w, x, w.m_viewRect.top + y);
        // A click on the row's own label takes its mark away, while the click one row lower left
        // it standing.
        EXPECT_FALSE(pane.ResponseMarked(row));
        g_responseRateTest = 0;
        w.OnStop();
    });
}

TEST_F(DrawDlgTest, WaveformMarksStandWhereTheyWereClickedAndOpenTheDeleteMenu)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        w.SendMessage(WM_COMMAND, ID_DRAW_WAVE_MENU);
        RecordFor(w, 60000);
        // Only when more has been recorded than the pane shows is there surely a sample under its
        // middle, where the mark is set.
        ASSERT_GT(w.m_readPos, w.m_visibleSpan);
        const CScrollWavePane& pane = *w.m_pScrollWavePane;
        const int left = w.m_viewRect.left + pane.m_margin, width = pane.m_markAreaWidth;
        const int x = left + width / 2, top = w.m_viewRect.top;
        PressMarkButton(w, IDC_MARK_WET_SWALLOW);
        // Clicking the middle instead of the newest sample shows that the mark takes the sample
        // under the pointer.
        Click(w, x, top + 40);
        ASSERT_EQ(1, g_eventCount);
        // The pane draws the label of that sample at the click.
        const double span = w.m_visibleSpan;
        const int labelX = (int)(g_eventSlots[0].sample / span * width + width - w.m_readPos / span * width + left);
        // Going from pixel to sample and back passes through whole numbers twice, so one pixel of
        // difference is allowed.
        EXPECT_NEAR(x, labelX, 1);
        // Choosing 0 closes the menu without a command, so the mark is not deleted and no question
        // has to be answered.
        UiScript::ChoosePopupMenu(0);
        RightClick(w, labelX + 2, top + 2);
        ASSERT_EQ(1u, UiScript::PopupMenus().size());
        EXPECT_EQ(g_eventSlots[0].sample, w.m_hitMarkSample);
        w.OnStop();
    });
}
