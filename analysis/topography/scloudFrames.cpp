// The labels of the marks and the analysis frames they open: the label hit test, the refusal
// of a frame at another zoom or while another frame is open, and the class box of the open frame.
#include <algorithm>

#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"

// Maps a sample to a client x coordinate, truncated to a whole pixel. The result is not clipped to
// the plot, so samples outside the view give x values beyond its edges.
int scloud::SampleToX(double s) const
{
    const double W = m_plotWidth, win = m_windowLength, N = m_sampleCount;
    if (win <= 0)
        return m_leftMargin;
    // A record no longer than the window is drawn against the right edge and ignores the scroll
    // position. With W 1000, win 6000 and N 3000, sample 0 falls 500 pixels right of the margin
    // and sample 3000 at 1000.
    if (N <= win)
        return (int)(s / win * W + W - N / win * W + m_leftMargin);
    return (int)(s / win * W - m_scrollPos + m_leftMargin);
}

bool scloud::IsAnalysableMarkKind(CString kind) const
{
    if (g_testType != "肛直肠测压" && g_testType != "结肠测压")
        return true;
    // Relax is refused here, but HandleMarkClick lets it through for anorectal studies before
    // asking, subject to its own check of the preceding label.
    return !(kind == "Relax" || kind == "Catheter" || kind == "Valsalva" || kind == "其它");
}

bool scloud::IsMarkEditable() const
{
    for (size_t i = 0; i < g_marks.size() && i < (size_t)kColonMarkRecordCount; ++i)
        if (g_marks[i].m_inUse && g_markAnalysisActive[i])
            return true;
    return false;
}

// Asked on each label press, including one that would close a frame, so at another zoom an open
// frame cannot be closed from its label either.
bool scloud::CanActivateMark(int k)
{
    // Equal values mean one sample per pixel, the only scale at which frames are opened.
    if (m_windowLength != m_plotWidth) {
        MessageBox("在缩小或放大状态，无法激活标记，请调整正常比例！", nullptr, MB_OK);
        return false;
    }
    int open = -1;
    for (int i = 0; i < MarkRecordLimit(); ++i)
        if (g_markAnalysisActive[i])
            open = i;
    // The mark's own open frame passes, which lets a second press on its label close it. For
    // another open frame the view scrolls there so the user can find it.
    if (open >= 0 && open != k) {
        MessageBox("请关闭正在分析的标记，再分析当前标记！", nullptr, MB_OK);
        ScrollToMark(1, open);
        return false;
    }
    return true;
}

// The view placed so that the mark lies 140 samples from its left edge.
void scloud::ScrollToMark(int, int index)
{
    if (index < 0 || index >= (int)g_marks.size() || m_windowLength <= 0 || m_sampleCount <= 0)
        return;
    const int sample = g_marks[index].m_sample;
    const double scale = (double)m_plotWidth / m_windowLength;
    // Near the end of the record the view stops at the last full window: with 10000 samples, a
    // window of 1000 and a mark at 9500, first is 9000 instead of 9360. The maximum with 0 covers
    // records shorter than the window.
    const bool pastEnd = sample - 140 + m_windowLength > m_sampleCount;
    const int first = std::max(pastEnd ? m_sampleCount - m_windowLength : sample - 140, 0);
    m_scrollPos = (int)(first * scale);
    // m_scrollPos keeps the true pixel offset; only the scroll bar gets a reduced position when
    // the range is too long. With 100000 samples at scale 1 and first at 50000, the bar is set to
    // 16383.
    const bool capped = (double)m_sampleCount * scale - m_plotWidth + 49 > 32816;
    const int position = capped ? (int)((double)first / m_sampleCount * 32767) : m_scrollPos;
    SetScrollInfoFor(m_diagramShown ? &m_scrollDiagram : &m_scrollFull, position);
    RedrawShownPage();
}

// Returns true for any label hit, with *index at -1 when that mark may not be analysed. It returns
// false when nothing was hit or activation was refused, and then leaves *index untouched, so
// callers should preset it.
bool scloud::HandleMarkClick(int x, int y, int* index, CString event)
{
    // Passing this test also means W is above zero, which the division by W below needs.
    const int L = m_leftMargin, W = m_plotWidth;
    if (x < L || x >= L + W || m_windowLength <= 0)
        return false;
    const bool whole = m_sampleCount <= m_windowLength;
    const int first = whole ? 0 : (int)((double)m_scrollPos / W * m_windowLength);
    const int last = whole ? m_sampleCount : first + m_windowLength;
    CString previous;
    const int count = std::min((int)g_marks.size(), MarkRecordLimit());
    for (int k = 0; k < count; ++k) {
        const markitem& mark = g_marks[k];
        if (!mark.m_inUse || mark.m_sample < first || mark.m_sample > last)
            continue;
        for (const markstruct& note : mark.m_annotations) {
            const int h = note.m_labelHeight;
            const int row = y - m_clientRect.top;
            // A label reaches 300 samples right of its mark and one label height down. With height
            // 20 and index 2 it covers rows 40 to 60; row 60 also belongs to index 3, and the
            // label visited first wins.
            const bool hit = SampleToX(mark.m_sample) <= x && x <= SampleToX(mark.m_sample + 300) &&
                             note.m_index * h <= row && row <= (note.m_index + 1) * h;
            if (!hit) {
                // Carries over from one mark to the next, so at a hit it holds the kind of the
                // label visited just before, among marks in view only.
                previous = note.m_kind;
                continue;
            }
            if (event == "LBDown" && !CanActivateMark(k))
                return false;
            bool can = true;
            if (g_testType == "肛直肠测压") {
                const CString r = g_anoResults[k].m_kind;
                can = r == "Relax" || IsAnalysableMarkKind(r);
                // A Relax mark directly after a contraction or defecation label cannot be opened
                // by itself.
                if (r == "Relax" && k > 1 && g_marks[k - 1].m_inUse &&
                    (previous == "Contraction" || previous == "Defecation"))
                    can = false;
            } else if (g_testType == "结肠测压") {
                can = IsAnalysableMarkKind(g_colResults[k].m_kind);
            }
            if (can) {
                m_selectedLabelIndex = note.m_index;
                m_selectedMarkSample = mark.m_sample;
                *index = k;
            } else {
                *index = -1;
            }
            return true;
        }
    }
    return false;
}

// A press in the plot on the class box or a label; the mark index, or -1 for an empty click.
int scloud::HitMarkLabels(CPoint point)
{
    const int x = point.x, y = point.y;
    // The box is tried 2 rows above the pointer's row of the topography.
    if (g_classBoxShown && g_classBoxRgn.PtInRegion(x - m_leftMargin, CloudRow(y) - 2)) {
        g_markClassClick = 1;
        if (g_testType == "食管测压")
            RedrawCursorCurves();
    } else {
        g_markClassClick = 0;
    }
    int index = -1;
    // The labels are tested even when the press landed on the class box.
    const bool hit = g_analysed && HandleMarkClick(x, y, &index, "LBDown");
    if (index < 0 || !hit)
        return -1;
    // A press on a label toggles its frame. CanActivateMark has already ensured that no other
    // mark's frame is open.
    if (!g_markAnalysisActive[index]) {
        g_markAnalysisActive[index] = true;
        m_activeMark = index;
        if (g_testType == "食管测压") {
            CESOProperty& r = g_esoResults[index];
            m_activeMarkClass = r.m_contractionCode;
            // The open frame holds the nadir: the UES is measured from it.
            r.m_uesAnalysed = true;
            // The same 40-sample span from the nadir is measured again by ReleaseFrameDrag after
            // the residual line is dragged, which it does only once m_uesAnalysed is set.
            m_deal.AnalyzeUesSwallow(r.m_uesNadirSample, r.m_uesNadirSample + 40, index);
        } else if (g_testType == "ODDIS测压") {
            g_oddiResults[index].m_reviewed = true;
        } else if (g_testType == "十二指肠测压") {
            g_duoResults[index].m_reviewed = true;
        } else if (g_testType == "肛直肠测压") {
            g_anoResults[index].m_reviewed = true;
        } else if (g_testType == "结肠测压") {
            g_colResults[index].m_reviewed = true;
        }
    } else {
        g_markAnalysisActive[index] = false;
        // The shown flag must fall together with the region, since the next press tests the region
        // whenever the flag is set.
        if (g_classBoxShown) {
            g_classBoxRgn.DeleteObject();
            g_classBoxShown = 0;
            g_markClassClick = 0;
        }
    }
    RedrawShownPage();
    return index;
}
