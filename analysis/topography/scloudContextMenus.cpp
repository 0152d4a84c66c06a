// The right-button menus of the topography window (mark menu, analysis-marks menu, landmark
// menus) with their commands, and the three measuring tools of the window menu, of which at
// most one is on.
#include <algorithm>

#include "analysis/render/RenderSettings.h"
#include "analysis/render/TextFit.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

// Opens the right-button menus and carries out their commands, choosing by page, click position
// and study type. A hit on a mark label stores its sample and label index, which OnDeleteMark uses
// later. Landmark commands change the m_showLandmarks flags and redraw the diagram, and the mark
// commands change g_marks or shared flags. The three measuring tools all go through SwitchTool,
// with UpdateToolMenuChecks keeping flags and ticks exclusive.
bool UpperType() { return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压"; }
bool LowerType() { return g_testType == "肛直肠测压" || g_testType == "结肠测压"; }

void Check(CMenu& menu, UINT id, bool on) { menu.CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); }

// Unchecks the item and tells whether it was checked.
bool TakeCheck(CMenu& menu, UINT id)
{
    const UINT previous = menu.CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
    // CheckMenuItem returns -1 when the item does not exist. That value has all bits set and would
    // read as checked without the first test.
    return previous != (UINT)-1 && (previous & MF_CHECKED);
}

}  // namespace

void scloud::TrackMenu(CMenu& menu, CPoint point)
{
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // TrackPopupMenu expects screen coordinates. The point is a copy, so the caller's stays in
    // client coordinates, and the menu's commands are sent to this window.
    ClientToScreen(&point);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// The waveform page has only the mark menu. On the topography page the click is tested by zone:
// the plot for the mark and analysis-marks menus, right of it for the landmark menu. The tests are
// separate, so a click on a mark in an upper study opens the mark menu and, once that closes, the
// analysis-marks menu.
void scloud::OnRButtonDown(UINT, CPoint point)
{
    const int x = point.x, L = m_leftMargin, W = m_plotWidth;
    if (!m_cloudPage) {
        if (x >= m_waveLeft && HitWaveMarkLabel(point))
            TrackMenu(m_menuMarkEdit, point);
        return;
    }
    if (x >= L && x < L + W) {
        int index = -1;
        if (HandleMarkClick(x, point.y, &index, ""))
            TrackMenu(m_menuMarkEdit, point);
    }
    if (x > L && x < L + W && UpperType()) {
        // Ticks are set from the flags just before the menu opens, so the commands need only
        // change the flags.
        Check(m_menuAnalysisMarks, ID_CLOUD_SHOW_ANALYSIS_MARKS, g_showAnalysisMarks != 0);
        Check(m_menuAnalysisMarks, ID_CLOUD_REST_PRESSURE_MODE, g_restPressureMode != 0);
        TrackMenu(m_menuAnalysisMarks, point);
    }
    if (x > L + W && (UpperType() || LowerType())) {
        const bool upper = UpperType();
        const UINT all = upper ? ID_LM_ALL : ID_ANO_ALL;
        Check(m_menuLandmarks, all, m_showAllLandmarks);
        // One row per landmark, with its upper and lower-gut command ids and the flag they share.
        // An ano id of 0 means the lower-gut menu has no such item, and the loop skips it.
        const struct {
            UINT eso, ano;
            int flag;
        } items[] = {{ID_LM_UES, ID_ANO_RECTUM, kShowUes},        {ID_LM_LES, ID_ANO_PEAK, kShowLes},
                     {ID_LM_LES_UPPER, ID_ANO_PROXIMAL, kShowLesUpper}, {ID_LM_LES_LOWER, ID_ANO_DISTAL, kShowLesLower},
                     {ID_LM_GAS, ID_ANO_OUTSIDE, kShowGas},       {ID_LM_UES_LOWER, 0, kShowUesLower},
                     {ID_LM_UES_UPPER, 0, kShowUesUpper},         {ID_LM_TZ, 0, kShowTz},
                     {ID_LM_PIP, 0, kShowPip}};
        for (const auto& item : items)
            if (upper || item.ano)
                Check(m_menuLandmarks, upper ? item.eso : item.ano, m_showLandmarks[item.flag]);
        TrackMenu(m_menuLandmarks, point);
    }
}

// The mark label of the waveform page under the point, in the integer arithmetic the page's
// marks are placed with; a hit becomes the label the delete commands work on.
bool scloud::HitWaveMarkLabel(CPoint point)
{
    // The 64-bit type keeps products such as sample times width from overflowing on long
    // recordings.
    const long long N = m_sampleCount, win = m_waveWindowLength, W = m_wavePlotWidth;
    if (win <= 0 || W <= 0)
        return false;
    const bool whole = N <= win;
    // m_waveScrollPos is in pixels: scroll 400 with 2000 samples across 800 pixels makes sample
    // 1000 the first shown and 3000 the last.
    const long long first = whole ? 0 : m_waveScrollPos * win / W;
    const long long last = whole ? N : first + win;
    const int y = point.y - m_wavePageRect.top;
    for (const markitem& mark : g_marks) {
        if (!mark.m_inUse || mark.m_sample < first || mark.m_sample > last)
            continue;
        const long long s = mark.m_sample;
        // A recording shorter than the window sits against the right edge: with N 1000, win 2000
        // and W 800, sample 500 lands at 200 + 800 - 400 = 600 from the left margin. In a longer
        // one the scroll is subtracted, so sample 1500 at scroll 400 lands at 200.
        const int labelX = (int)(whole ? s * W / win + W - N * W / win + m_waveLeft : s * W / win - m_waveScrollPos + m_waveLeft);
        for (const markstruct& note : mark.m_annotations) {
            const int h = note.m_labelHeight;
            // A label shows up to the next one of its row.
            const int next = NextLabelStart(m_waveLabelX, m_waveLabelRow, m_waveLabels, WaveMarkX(note.m_sample),
                                            note.m_index);
            // A long label is cut off one pixel before its neighbour, so a click on the overlap
            // goes to the label that is visible there.
            const int right = std::min(labelX + note.m_labelWidth, next - 1);
            // m_index is the label's row, counted from the top: with height 16, index 2 covers y
            // 32 to 48.
            if (labelX <= point.x && point.x <= right && note.m_index * h <= y &&
                y <= (note.m_index + 1) * h) {
                m_selectedLabelIndex = note.m_index;
                m_selectedMarkSample = mark.m_sample;
                return true;
            }
        }
    }
    return false;
}

void scloud::OnLandmarkCommand(UINT id)
{
    // Plain toggles only. The two "all" commands and ID_LM_LES have branches of their own below,
    // and several upper and lower-gut ids share a flag.
    const struct {
        UINT id;
        int flag;
    } toggles[] = {{ID_LM_UES, kShowUes},           {ID_LM_UES_UPPER, kShowUesUpper}, {ID_LM_UES_LOWER, kShowUesLower},
                   {ID_LM_TZ, kShowTz},             {ID_LM_PIP, kShowPip},            {ID_LM_LES_UPPER, kShowLesUpper},
                   {ID_LM_LES_LOWER, kShowLesLower}, {ID_LM_GAS, kShowGas},            {ID_ANO_RECTUM, kShowUes},
                   {ID_ANO_PROXIMAL, kShowLesUpper}, {ID_ANO_PEAK, kShowLes},          {ID_ANO_DISTAL, kShowLesLower},
                   {ID_ANO_OUTSIDE, kShowGas}};
    if (id == ID_LM_ALL) {
        m_showAllLandmarks = !m_showAllLandmarks;
        std::fill(std::begin(m_showLandmarks), std::end(m_showLandmarks), m_showAllLandmarks);
    } else if (id == ID_ANO_ALL) {
        m_showAllLandmarks = !m_showAllLandmarks;
        // Only the landmarks a lower-gut study can show are changed; the UES edges, TZ and PIP
        // keep their flags.
        for (int flag : {kShowLes, kShowUes, kShowLesUpper, kShowLesLower, kShowGas})
            m_showLandmarks[flag] = m_showAllLandmarks;
    } else if (id == ID_LM_LES) {
        // Not symmetric: switching on shows just this landmark, while switching off also hides the
        // gas, PIP and upper and lower LES flags.
        if (!m_showLandmarks[kShowLes])
            m_showLandmarks[kShowLes] = true;
        else
            for (int flag : {kShowLes, kShowGas, kShowPip, kShowLesUpper, kShowLesLower})
                m_showLandmarks[flag] = false;
    } else if (id == ID_LM_STOMACH) {
        // Returns without the redraw below, since no flag changed.
        return;
    } else {
        for (const auto& toggle : toggles)
            if (toggle.id == id)
                m_showLandmarks[toggle.flag] = !m_showLandmarks[toggle.flag];
    }
    DrawDiagram();
}

// The swallow painters follow the flag at once.
void scloud::OnShowAnalysisMarks()
{
    g_showAnalysisMarks = g_showAnalysisMarks ? 0 : 1;
    RedrawShownPage();
}

void scloud::OnRestPressureMode() { g_restPressureMode = g_restPressureMode ? 0 : 1; }

// The record's analysed flag of mark i, for the study type.
static bool* AnalysedFlag(int i)
{
    if (i < 0)
        return nullptr;
    // Tested before the general limit because colon records have a limit of their own. A null
    // result means the mark has no record to update.
    if (g_testType == "结肠测压")
        return i < kColonMarkRecordCount ? &g_colResults[i].m_included : nullptr;
    if (i >= kMarkRecordCount)
        return nullptr;
    if (g_testType == "食管测压")
        return &g_esoResults[i].m_selected;
    if (g_testType == "ODDIS测压")
        return &g_oddiResults[i].m_included;
    if (g_testType == "十二指肠测压")
        return &g_duoResults[i].m_included;
    if (g_testType == "肛直肠测压")
        return &g_anoResults[i].m_included;
    return nullptr;
}

void scloud::OnDeleteMark()
{
    // Checks only flags that belong to existing marks and lie within the record limit.
    const int count = std::min((int)g_marks.size(), MarkRecordLimit());
    if (std::any_of(g_markAnalysisActive, g_markAnalysisActive + count, [](bool active) { return active; })) {
        MessageBox("删除该标记前，请关闭红色激活分析框!", nullptr, MB_OK);
        return;
    }
    if (MessageBox("删除后无法恢复,确定要删除该标记吗？", nullptr, MB_YESNO) != IDYES)
        return;
    for (size_t i = 0; i < g_marks.size(); ++i) {
        markitem& mark = g_marks[i];
        if (!mark.m_inUse || mark.m_sample != m_selectedMarkSample)
            continue;
        if (mark.m_annotationCount <= 1) {
            // The mark is flagged unused instead of being erased, because marks and result records
            // share an index. Erasing it would shift every later mark onto another mark's record.
            mark.m_inUse = 0;
            if (bool* analysed = AnalysedFlag((int)i))
                *analysed = false;
        } else {
            --mark.m_annotationCount;
            auto& notes = mark.m_annotations;
            notes.erase(std::remove_if(notes.begin(), notes.end(),
                                       [this](const markstruct& n) { return n.m_index == m_selectedLabelIndex; }),
                        notes.end());
            // Labels are renumbered from 0 without gaps, since m_index is both the row a label is
            // drawn in and the key for selecting it. Deleting index 1 of 0, 1, 2 leaves 0, 1.
            for (size_t k = 0; k < notes.size(); ++k)
                notes[k].m_index = (int)k;
        }
        // Only the first used mark at the selected sample is handled.
        break;
    }
    if (m_cloudPage)
        for (markitem& mark : g_marks) {
            if (!mark.m_inUse || mark.m_sample <= m_selectedMarkSample)
                continue;
            auto& notes = mark.m_annotations;
            auto it = std::find_if(notes.begin(), notes.end(),
                                   [this](const markstruct& n) { return n.m_sample == m_selectedMarkSample; });
            if (it != notes.end())
                notes.erase(it);
        }
    RedrawShownPage();
}

void scloud::OnDeleteAllMarks()
{
    if (std::any_of(g_markAnalysisActive, g_markAnalysisActive + MarkRecordLimit(), [](bool active) { return active; })) {
        MessageBox("删除吞咽标记前，请关闭红色激活分析框!", nullptr, MB_OK);
        return;
    }
    // Two confirmations are needed; refusing the first skips the second.
    if (MessageBox("删除后无法恢复,确定要删除所有标记吗？", nullptr, MB_YESNO) != IDYES ||
        MessageBox("您确定要删除所有标记吗？", nullptr, MB_YESNO) != IDYES)
        return;
    g_marks.clear();
    RedrawShownPage();
}

// A tool turned on turns the other two off; turned off, it leaves all three off.
void scloud::SwitchTool(UINT id)
{
    // The menu tick is the tool's state: TakeCheck clears it and reports the old value, so a tool
    // that was ticked is now being switched off.
    const bool on = !TakeCheck(m_menuMain, id);
    const bool smart = id == ID_CLOUD_SMART_MOUSE, waterfall = id == ID_CLOUD_WATERFALL;
    if (on) {
        Check(m_menuMain, id, true);
        g_smartMouseOn = smart;
        g_waterfallOn = waterfall;
        // The crosshair has no test of its own; it is whatever id is neither of the other two.
        m_crosshairOn = !smart && !waterfall;
    } else if (smart) {
        g_smartMouseOn = false;
    } else if (waterfall) {
        g_waterfallOn = false;
    } else {
        m_crosshairOn = 0;
    }
    UpdateToolMenuChecks();
}

void scloud::OnSmartMouse() { SwitchTool(ID_CLOUD_SMART_MOUSE); }

void scloud::OnWaterfallAnalysis() { SwitchTool(ID_CLOUD_WATERFALL); }

void scloud::OnCrosshairCursor() { SwitchTool(ID_CLOUD_CROSSHAIR); }

void scloud::UpdateToolMenuChecks()
{
    // Run after a flag changes, to remove the ticks and flags of the losing tools. Should several
    // flags be set, the crosshair wins over the waterfall, and the waterfall over the smart mouse,
    // because each block clears the flags tested after it.
    if (m_crosshairOn) {
        g_waterfallOn = g_smartMouseOn = false;
        Check(m_menuMain, ID_CLOUD_WATERFALL, false);
        Check(m_menuMain, ID_CLOUD_SMART_MOUSE, false);
    }
    if (g_waterfallOn) {
        m_crosshairOn = 0;
        g_smartMouseOn = false;
        Check(m_menuMain, ID_CLOUD_CROSSHAIR, false);
        Check(m_menuMain, ID_CLOUD_SMART_MOUSE, false);
    }
    if (g_smartMouseOn) {
        m_crosshairOn = 0;
        g_waterfallOn = false;
        Check(m_menuMain, ID_CLOUD_CROSSHAIR, false);
        Check(m_menuMain, ID_CLOUD_WATERFALL, false);
    }
}
