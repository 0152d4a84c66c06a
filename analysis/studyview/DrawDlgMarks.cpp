// Marks of the study view: placing a mark in place-mark mode, the anorectal Relax rule and
// the mark-value dialog of anorectal value marks.
#include <algorithm>

#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyview/DrawDlg.h"
#include "analysis/studyview/StudyViewMarkValue.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/StudyViewIds.h"

namespace {

// Decides which kinds make OnLButtonDown open the value dialog. The match is on the exact text, so
// a renamed kind must be changed here too.
bool IsAnorectalValueKind(const CString& kind) {
    for (const char* k : {"Sensation1", "Sensation2", "Sensation3", "Sensation4", "RAIR", "Catheter", "其它"})
        if (kind == k)
            return true;
    return false;
}

} // namespace

// Rows are counted from the bottom, starting at 1: with a bottom of 360 and 36 channels a row is
// 10 high, so dy 355 gives channel 1 and dy 5 gives channel 36. Without channels, or with rows
// under one pixel, the answer is 1 and the division is avoided.
int CDrawDlg::ChannelFromY(int dy) const {
    const int rowHeight = m_channelCount > 0 ? m_waveRect.bottom / m_channelCount : 0;
    if (rowHeight <= 0)
        return 1;
    return (m_waveRect.bottom - dy) / rowHeight + 1;
}

// Only the last annotation of a mark decides its kind, so a mark with several annotations counts
// once, under the latest.
int CDrawDlg::CountMarksOfKind(const CString& kind) const {
    int count = 0;
    for (const markitem& mark : g_marks)
        if (mark.m_inUse && !mark.m_annotations.empty() && mark.m_annotations.back().m_kind == kind)
            ++count;
    return count;
}

void CDrawDlg::OnLButtonDown(UINT flags, CPoint point) {
    if (GrabLandmark(point)) {
        CDialog::OnLButtonDown(flags, point);
        return;
    }
    const int L = m_cloudLeft;
    const int W = m_cloudWidth;
    int target = -1;  // the mark that the new annotation went to
    if (g_placeMarkMode && point.x > L && point.x <= L + W && point.y >= m_plotRect.top + m_cloudTop &&
        point.y <= m_plotRect.top + m_cloudBottom) {
        m_markJustPlaced = true;
        // Place-mark mode serves one click: it is off again even when the mark is refused below.
        g_placeMarkMode = false;
        // After a Defecation or Contraction only a Relax is accepted. A refusal leaves
        // m_lastMarkKind as it was, so the rule holds until a Relax is placed.
        if (g_testType == "肛直肠测压" && (m_lastMarkKind == "Defecation" || m_lastMarkKind == "Contraction") &&
            g_currentMarkKind != "Relax") {
            ShowMessageBox(this, "每次提肛或排便后,请插入一次Relax标记", nullptr, MB_OK);
            m_markJustPlaced = false;
            return;
        }
        m_lastMarkKind = g_currentMarkKind;
        const int N = std::max(m_windowSamples, 1);
        // The right edge of the cloud is the play position, and the window reaches N samples back
        // from it. With L 100, W 500, N 1000 and play position 3000, a click at x 350 gives f =
        // -250 + 1500 = 1250 and sample 2500. Early in a study the left part lies before sample 0,
        // which the next test refuses.
        const float f = (float)(point.x - L - W + (double)m_playPos * W / N);
        const int s = (int)((double)f / W * N);
        if (s < 0 || s >= g_sampleCount) {
            m_markJustPlaced = false;
        } else {
            markstruct note;
            note.m_kind = g_currentMarkKind;
            // Counted before the new annotation is stored, hence the added 1.
            note.m_ordinal = CountMarksOfKind(note.m_kind) + 1;
            if (CWnd* cloud = GetDlgItem(IDC_CLOUD_PANE)) {
                CClientDC dc(cloud);
                dc.SelectObject(&g_listFont);
                const CSize extent = dc.GetTextExtent(note.m_kind);
                note.m_labelWidth = extent.cx;
                note.m_labelHeight = extent.cy;
            }
            note.m_sample = s;
            // Twenty samples make one second here: sample 2500 gives 125.
            note.m_seconds = (int)((double)s / 1000 * 50);
            note.m_channel = ChannelFromY(point.y - m_plotRect.top);
            // A sample has one mark to which further annotations are appended, so an existing mark
            // is looked for before a new one is made. The index is kept rather than a reference,
            // since push_back may move the marks.
            for (size_t i = 0; i < g_marks.size(); ++i)
                if (g_marks[i].m_sample == s) {
                    target = (int)i;
                    break;
                }
            if (target >= 0) {
                markitem& mark = g_marks[target];
                note.m_index = mark.m_annotationCount;
                mark.m_annotations.push_back(note);
                ++mark.m_annotationCount;
            } else {
                markitem mark;
                mark.m_inUse = 1;
                mark.m_sample = s;
                mark.m_annotationCount = 1;
                mark.m_annotations.push_back(note);
                g_marks.push_back(std::move(mark));
                target = (int)g_marks.size() - 1;
            }
        }
    }
    StepColorRange(point);
    // The dialog opens only after the mark is in g_marks, because it is handed the mark's index;
    // target is still -1 when no mark was placed.
    if (m_markJustPlaced && g_testType == "肛直肠测压" && IsAnorectalValueKind(g_currentMarkKind) && target >= 0)
        CompleteMarkValue(this, target);
    m_markJustPlaced = false;
    CDialog::OnLButtonDown(flags, point);
}

void CDrawDlg::OnRButtonDown(UINT flags, CPoint point) {
    TrackLandmarkMenu(point);
    CDialog::OnRButtonDown(flags, point);
}
