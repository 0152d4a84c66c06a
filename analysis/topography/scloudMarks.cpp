// Placing event marks in the topography window: the sample under a click, the 5 s spacing
// to the analysis frames of the other marks, the new mark's frame in its analysis record and
// the value dialog of the kinds that carry a value.
#include <algorithm>
#include <cmath>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/Balloon.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/Mark.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

const int kSpacing = 100;  // 5 s

struct FrameRecord {
    int* start = nullptr;
    int* length = nullptr;
    bool* analysed = nullptr;
};

// The analysis frame of record i of the study type; empty for types without one.
FrameRecord FrameOf(int i)
{
    if (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压") {
        bool* analysed = g_testType == "ODDIS测压"       ? &g_oddiResults[i].m_included
                         : g_testType == "十二指肠测压" ? &g_duoResults[i].m_included
                                                        : &g_esoResults[i].m_selected;
        return {&g_esoResults[i].m_windowStart, &g_esoResults[i].m_windowLength, analysed};
    }
    if (g_testType == "肛直肠测压")
        return {&g_anoResults[i].m_windowStart, &g_anoResults[i].m_windowLength, &g_anoResults[i].m_included};
    if (g_testType == "结肠测压")
        return {&g_colResults[i].m_windowStart, &g_colResults[i].m_windowLength, &g_colResults[i].m_included};
    return {};
}

bool SpacingConflict(const CString& kind, int s, int n)
{
    if (kind == "Relax" || kind.Left(11) == "Define Mark")
        return false;
    const bool eso = g_testType == "食管测压", ano = g_testType == "肛直肠测压";
    const bool oddi = g_testType == "ODDIS测压", colon = g_testType == "结肠测压";
    if (!eso && !ano && !oddi && !colon)
        return false;
    const char* exempt = oddi ? "分析标注" : "Sensation";
    const bool endExempt = kind.Left(9) == exempt;
    for (int k = 0; k < n && k < (int)g_marks.size(); ++k) {
        const markitem& mark = g_marks[k];
        if (!mark.m_inUse || (!mark.m_annotations.empty() && mark.m_annotations[0].m_kind.Left(11) == "Define Mark"))
            continue;
        if (colon && (g_colResults[k].m_kind == "Eat" || g_colResults[k].m_kind == "Get up"))
            continue;
        const FrameRecord frame = FrameOf(k);
        if (!frame.start)
            continue;
        if (*frame.analysed) {
            if (std::abs(*frame.start - s) < kSpacing)
                return true;
        } else if (!endExempt && std::abs(*frame.start + *frame.length - s) < kSpacing) {
            return true;
        }
    }
    return false;
}

int FrameLength(const CString& kind, bool wholeStudy)
{
    const bool rest = wholeStudy || g_testType == "结肠测压" ? kind == "Rest Pressure" : kind.Left(13) == "Rest Pressure";
    if (rest)
        return 200;
    if (g_testType == "肛直肠测压" && kind.Left(5) == "Cough")
        return 60;
    return 400;
}

}  // namespace

void scloud::OnInsertMark() { Mark::Open(this); }

int scloud::MarkRecordLimit() const
{
    return g_testType == "结肠测压" ? kColonMarkRecordCount : kMarkRecordCount;
}

int scloud::CountMarksOfKind(CString kind)
{
    int count = 0;
    CString last;
    for (const markitem& mark : g_marks) {
        if (!mark.m_annotations.empty())
            last = mark.m_annotations.back().m_kind;
        count += last == kind;
    }
    return count;
}

int scloud::ChannelAtRow(int y)
{
    const float v = (float)(int)(m_plotBottom - y + g_cloudSensorRows[0]);
    const int n = std::min(m_channelCount, (int)kCloudSensorRowCount);
    for (int i = 0; i < n; ++i)
        if (g_cloudSensorRows[i] <= v)
            return i + 1;
    return -1;
}

int scloud::SampleAtX(int x) const
{
    const int L = m_leftMargin, W = m_plotWidth, N = m_sampleCount, win = m_windowLength;
    if (W <= 0 || win <= 0)
        return 0;
    if (N <= win) {
        const float t = (float)((x - L) - W + (double)N * W / win);
        return (int)(t / W * win);
    }
    return (int)((double)(m_scrollPos + x - L) / W * win);
}

int scloud::WaveSampleAtX(int x) const
{
    // Integer arithmetic as the page draws its marks; 64 bits so that long studies do not overflow.
    const long long L = m_waveLeft, W = m_wavePlotWidth, N = m_sampleCount, win = m_waveWindowLength;
    if (W <= 0 || win <= 0)
        return 0;
    if (N <= win)
        return (int)(((N * W) / win + x - W - L) * win / W);
    return (int)((m_waveScrollPos + x - L) * win / W);
}

// The annotation of kind at sample s, written into the mark at s or into a new mark; the
// label extent is measured on the control the mark is placed on. The mark it went into.
markitem& scloud::InsertAnnotation(int s, const CString& kind, UINT control, int channel)
{
    markstruct note;
    note.m_sample = s;
    note.m_seconds = (int)(s / 1000.0 * 50.0);
    note.m_kind = kind;
    if (CWnd* target = Control(control)) {
        CDC* dc = target->GetDC();
        const CSize size = dc->GetTextExtent(kind);
        target->ReleaseDC(dc);
        note.m_labelWidth = size.cx;
        note.m_labelHeight = size.cy;
    }
    note.m_channel = channel;
    note.m_ordinal = CountMarksOfKind(kind) + 1;
    auto existing = std::find_if(g_marks.begin(), g_marks.end(), [s](const markitem& m) { return m.m_sample == s; });
    if (existing != g_marks.end()) {
        note.m_index = existing->m_annotationCount++;
        existing->m_annotations.push_back(note);
        return *existing;
    }
    markitem mark;
    mark.m_inUse = 1;
    mark.m_sample = s;
    mark.m_annotationCount = 1;
    note.m_index = 0;
    mark.m_annotations.push_back(note);
    g_marks.push_back(mark);
    return g_marks.back();
}

// A new mark needs a record of its own: the arrays end at the study type's limit.
bool scloud::MarkRecordFull(int s)
{
    const bool joins = std::any_of(g_marks.begin(), g_marks.end(), [s](const markitem& m) { return m.m_sample == s; });
    if (joins || (int)g_marks.size() < MarkRecordLimit())
        return false;
    m_pendingMarkValue = false;
    CString text;
    text.Format("标记超过规定上限%d，不能再添加标记", MarkRecordLimit());
    MessageBox(text, nullptr, MB_OK);
    return true;
}

int scloud::PlaceMark(CPoint point)
{
    if (!g_placeMarkMode)
        return 0;
    if (!m_cloudPage)
        return PlaceWaveMark(point);
    const int x = point.x, y = point.y;
    const int L = m_leftMargin, W = m_plotWidth;
    if (x <= L || x > L + W || y - m_clientRect.top < m_plotTop || y - m_clientRect.top > m_plotBottom)
        return 0;
    const int n = (int)g_marks.size();
    const int s = SampleAtX(x);
    const CString kind = g_currentMarkKind;
    g_placeMarkMode = false;
    m_pendingMarkValue = true;
    if (SpacingConflict(kind, s, n)) {
        m_pendingMarkValue = false;
        MessageBox("标记间最少间隔不能小于5s！", nullptr, MB_OK);
        return -1;
    }
    if (MarkRecordFull(s))
        return -1;
    const bool joins = std::any_of(g_marks.begin(), g_marks.end(), [s](const markitem& m) { return m.m_sample == s; });
    if (!joins) {
        const FrameRecord frame = FrameOf(n);
        if (frame.start) {
            *frame.start = s;
            *frame.length = FrameLength(kind, m_sampleCount <= m_windowLength);
            if (g_testType != "食管测压")
                *frame.analysed = true;
        }
    }
    InsertAnnotation(s, kind, IDC_CLOUD_FULL, ChannelAtRow(y - m_clientRect.top));
    if (!joins && kind == "RAIR") {
        m_pendingMarkValue = false;
        Balloon dialog(nullptr);
        const INT_PTR result = dialog.DoModal();
        const int valueKind = result == IDOK || result == IDCANCEL ? dialog.GetResultKind() : 0;
        g_marks.back().m_volume = dialog.GetVolume();
        g_marks.back().m_valueKind = valueKind;
        // Only anorectal studies keep RAIR values in their records.
        if (g_testType == "肛直肠测压") {
            g_anoResults[n].m_volume = dialog.GetVolume();
            g_anoResults[n].m_sensationAnswer = valueKind;
        }
    }
    RedrawShownPage();
    DrawMarks();
    return 1;
}

// On the waveform page marks go in at any spacing and get no analysis frame; the caller
// redraws the page.
int scloud::PlaceWaveMark(CPoint point)
{
    const int x = point.x - m_wavePageRect.left, y = point.y - m_wavePageRect.top;
    if (x < m_waveLeft || x > m_waveLeft + m_wavePlotWidth || y < 0 || y > m_waveBottom)
        return 0;
    const int s = std::clamp(WaveSampleAtX(x), 0, std::max(m_sampleCount - 1, 0));
    m_pendingMarkValue = true;
    g_placeMarkMode = false;
    if (MarkRecordFull(s))
        return -1;
    InsertAnnotation(s, g_currentMarkKind, IDC_WAVE_PAGE, ChannelAtY(point.y - m_clientRect.top));
    return 1;
}

// The value a dialog gives the new mark (a depth, a volume, a text) shows at once: the page is
// drawn again once the dialog has closed.
void scloud::DefineMarkValue()
{
    if (!m_pendingMarkValue)
        return;
    m_pendingMarkValue = false;
    const CString& kind = g_currentMarkKind;
    const bool upper = g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压";
    const bool anorectal = g_testType == "肛直肠测压";
    if (anorectal && (kind == "Sensation1" || kind == "Sensation2" || kind == "Sensation3" || kind == "Sensation4" ||
                      kind == "RAIR" || kind == "Catheter")) {
        Balloon dialog(nullptr);
        const INT_PTR result = dialog.DoModal();
        if (!g_marks.empty())
            g_marks.back().m_valueKind = result == IDOK || result == IDCANCEL ? dialog.GetResultKind() : 0;
    } else if (upper && (kind == "Define Mark" || kind == "UES Manometry")) {
        if (kind == "UES Manometry" && !g_marks.empty())
            g_marks.back().m_text.Empty();
        Balloon dialog(nullptr);
        dialog.DoModal();
    } else if ((anorectal || g_testType == "结肠测压") && kind == "Define Mark") {
        Balloon dialog(nullptr);
        dialog.DoModal();
    } else {
        return;
    }
    RedrawShownPage();
    if (m_cloudPage)
        DrawMarks();
}
