// The event marks over a topography view: one label per annotation entry in the visible
// window, the analysis frame's titles and painters per mark, the playback line, and the
// substitute rest-pressure window of anorectal studies. Drawing a mark copies its kind and
// texts into the record of the same index, which the analysis and the reports read.
#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/CloudImage.h"
#include "analysis/render/MarkRecordCopy.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/TextFit.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CPen.h"

namespace {

bool IsOneOf(const CString& text, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (text == name)
            return true;
    return false;
}

// Kinds whose analysis frame goes to DrawRestPressureAnalysis; the other titled oesophageal kinds
// are handled apart from these.
const std::initializer_list<const char*> kSwallowKinds = {"Wet Swallow 5ml", "Wet Swallow 15ml", "Cookie Swallow",
                                                          "Paste Swallow",  "Rest Pressure",    "Continous Swallow"};

// These three study types share the g_esoResults records, so this test decides which record array
// a mark index refers to.
bool IsUpperType() { return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压"; }

// Records exist for the first 100 marks (1000 in colonic studies).
int RecordLimit() { return g_testType == "结肠测压" ? kColonMarkRecordCount : kMarkRecordCount; }

// The kind text of record i, as the drawing last copied it.
CString RecordKind(int i)
{
    // The study type selects the array. Any other type yields an empty text, which matches none of
    // the kinds compared against it.
    if (IsUpperType())
        return g_esoResults[i].m_markKind;
    if (g_testType == "肛直肠测压")
        return g_anoResults[i].m_kind;
    if (g_testType == "结肠测压")
        return g_colResults[i].m_kind;
    return CString();
}

bool IsValueKind(const CString& kind)
{
    return g_testType == "肛直肠测压" && IsOneOf(kind, {"Sensation1", "Sensation2", "Sensation3", "Sensation4", "RAIR"});
}

// The label of one entry into `label`, whose text it replaces; valueLabel is set for the
// anorectal volume kinds.
void EntryLabel(int i, const markitem& mark, const markstruct& entry, bool& valueLabel, CString& label)
{
    const CString& kind = entry.m_kind;
    // The default label, such as "RAIR[2]"; the volume kinds append to it, while the named kinds
    // further down replace it.
    label.Format("%s[%d]", (const char*)kind, entry.m_ordinal);
    CString number;
    if (IsValueKind(kind)) {
        const CANOProperty& a = g_anoResults[i];
        CString answer;
        if (a.m_kind == "RAIR" && a.m_sensationAnswer == 1)
            answer = "YES";
        else if (a.m_kind == "RAIR" && a.m_sensationAnswer == 2)
            answer = "NO";
        const int volume = mark.m_volume;
        // Only volumes from 1 to 999 are printed; otherwise the number stays blank. A "RAIR" entry
        // with ordinal 2, volume 30 and answer 1 reads "RAIR[2]-30ml YES".
        if (volume > 0 && volume < 1000) {
            number.Format("%d", volume);
            label += "-" + number + "ml " + answer;
        } else {
            label += "- ml" + answer;
        }
        // The volume goes into the record as it is, even when the label leaves it blank.
        g_anoResults[i].m_volume = volume;
        valueLabel = true;
    } else if (kind == "Catheter") {
        number.Format("%d", mark.m_volume);
        label = "Catheter-" + number + "cm";
    } else if (kind == "其它") {
        label = "其它-" + g_anoResults[i].m_text;
    } else if (kind == "Define Mark") {
        label = "Define Mark-" + mark.m_text;
    } else if (kind == "UES Manometry") {
        number.Format("[%d]", entry.m_ordinal);
        label = "UES Manometry-" + mark.m_text + number;
    }
}

// Decides by the record's kind, so it depends on what was last copied there. Oddi and duodenal
// studies get no titles, although they share the oesophageal records.
bool HasTitles(int i)
{
    if (g_testType == "食管测压")
        return IsOneOf(g_esoResults[i].m_markKind, {"Wet Swallow 5ml", "Wet Swallow 15ml", "Cookie Swallow",
                                                    "Paste Swallow", "Rest Pressure", "Continous Swallow",
                                                    "UES Manometry", "RDC"});
    if (g_testType == "肛直肠测压") {
        const CString& kind = g_anoResults[i].m_kind;
        return IsOneOf(kind, {"Defecation", "Contraction", "RAIR", "Rest Pressure", "Long Contraction"}) ||
               (kind.Left(5) == "Cough" && g_anoStandardType != 0);
    }
    if (g_testType == "结肠测压")
        return IsOneOf(g_colResults[i].m_kind, {"HAPCs", "LAPCs", "晨起反射", "胃结肠反射", "Rest Pressure"});
    return false;
}

}  // namespace

// Collects the label positions first, then walks the marks in order: labels, frame titles,
// analysis painters, playback line and propagation front. Empty marks, an empty window or a zero
// width draw nothing, which also keeps the divisions below valid.
void CCloudImage::DrawEventMarks(CDC* dc, int firstColumn, int totalSamples, int windowSamples,
                                 const std::vector<markitem>& marks)
{
    if (marks.empty() || windowSamples <= 0 || m_width <= 0)
        return;
    const int T = totalSamples, N = windowSamples, W = m_width;
    const bool fits = T <= N;
    // Turns the scroll position from columns into samples: column 800 of a 1600-column view
    // showing 600 samples gives F = 300 and L = 900.
    const int F = fits ? 0 : (int)((double)firstColumn / W * N);
    const int L = F + N;
    // Maps a sample to a column. A study shorter than the window is right-aligned: with T = 300, N
    // = 600 and W = 1200, sample 0 falls on column 600 and sample 300 on column 1200. A longer
    // study is shifted by the scroll position instead.
    auto x = [&](double s) {
        return fits ? (int)(s * 1.0 / N * W + W - T * 1.0 / N * W) : (int)(s * 1.0 / N * W - firstColumn);
    };
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    const bool upper = IsUpperType();
    const bool anorectal = g_testType == "肛直肠测压";
    const bool colonic = g_testType == "结肠测压";
    // A mark and its record share one index, so marks beyond the record arrays are left out.
    const int count = std::min((int)marks.size(), RecordLimit());
    // Counts the unused marks passed so far, so that i - hidden is the mark's position among those
    // in use.
    int hidden = 0;

    // Where the labels start, by row, so that each stops at the next one of its row.
    constexpr int kMaxLabels = 256;
    int labelX[kMaxLabels], labelRow[kMaxLabels], labels = 0;
    // This pass must finish before any label is drawn, because a label's room depends on where
    // later ones start. It applies the same visibility tests as the drawing, and stops collecting
    // when the arrays are full.
    for (int i = 0; i < count; ++i) {
        const markitem& mark = marks[i];
        if (!mark.m_inUse || mark.m_sample < F || mark.m_sample > L)
            continue;
        for (const markstruct& entry : mark.m_annotations)
            if (entry.m_sample >= F && entry.m_sample <= L && x(entry.m_sample) > 0 && labels < kMaxLabels) {
                labelX[labels] = x(entry.m_sample);
                labelRow[labels++] = entry.m_index;
            }
    }

    // The rest-pressure window before the first defecation or contraction, when no mark gives one.
    auto restSubstitute = [&]() {
        if (!anorectal && !colonic)
            return;
        for (int j = 0; j < count; ++j)
            if (RecordKind(j) == "Rest Pressure")
                return;
        int earliest = 0, index = -1;
        for (int j = 0; j < count; ++j) {
            if (!marks[j].m_inUse)
                continue;
            const CString kind = RecordKind(j);
            const bool qualifies = anorectal ? IsOneOf(kind, {"Defecation", "Contraction"})
                                             : IsOneOf(kind, {"HAPCs", "LAPCs", "晨起反射", "胃结肠反射"});
            // Zero stands for nothing found yet; after that, only an earlier sample replaces the
            // candidate.
            if (qualifies && (earliest == 0 || earliest > marks[j].m_sample)) {
                earliest = marks[j].m_sample;
                index = j;
            }
        }
        if (!anorectal || earliest <= 0 || index == -1)
            return;
        // The substitute window ends 100 samples before the event and is 200 samples long: an
        // event at sample 1000 gives 700 to 900.
        const int s0 = earliest - 20 * 15, s1 = earliest - 20 * 5;
        // Skipped when the window ends at or before the first visible sample.
        if (s1 > F) {
            DrawMarkTitles(dc, x(s0), x(s1), index);
            dc->TextOut(x(s0), m_imageTop, "静息压");
        }
    };

    for (int i = 0; i < count; ++i) {
        const markitem& mark = marks[i];
        if (!mark.m_inUse) {
            ++hidden;
            continue;
        }
        const bool inside = mark.m_sample >= F && mark.m_sample <= L;
        // With the whole study in view, a mark outside the window gets at most its propagation
        // front; labels, titles and analysis are passed over.
        if (fits && !inside) {
            if (upper && g_testType == "食管测压" && (g_showAnalysisMarks || g_markAnalysisActive[i])) {
                DrawSwallowMark(dc, T, N, i, firstColumn);
                if (g_esoResults[i].m_markKind == "UES Manometry")
                    DrawUesMark(dc, T, N, i, firstColumn);
            } else if (colonic) {
                DrawColonMark(dc, T, N, i, firstColumn);
            }
            continue;
        }
        if (inside) {
            // Set by the first volume entry and kept for the rest of this mark, so it also affects
            // the entries that follow.
            bool valueLabel = false;
            for (size_t k = 0; k < mark.m_annotations.size(); ++k) {
                const markstruct& entry = mark.m_annotations[k];
                if (entry.m_sample < F || entry.m_sample > L)
                    continue;
                // Must come before EntryLabel and the title and analysis steps, which choose their
                // output by the record's kind.
                CopyMarkToRecord(i, mark, entry.m_kind);
                // One buffer for the labels of every repaint: drawing them allocates nothing.
                thread_local CString label;
                EntryLabel(i, mark, entry, valueLabel, label);
                const int ex = x(entry.m_sample);
                if (ex > 0) {
                    if (colonic) {
                        if (entry.m_kind == "HAPCs")
                            dc->SetTextColor(RGB(220, 20, 60));
                        else if (entry.m_kind == "LAPCs")
                            dc->SetTextColor(RGB(151, 255, 255));
                    } else {
                        dc->SetTextColor(RGB(255, 255, 255));
                    }
                    // In a scrolled view, a mark with volume labels shows its first entry and the
                    // one whose index equals the mark's position among used marks. With i = 3 and
                    // one unused mark before it, that is entry 2.
                    const bool drawn = fits || !valueLabel || k == 0 || (int)k == i - hidden;
                    if (drawn)
                        TextOutUpTo(dc, ex, entry.m_index * entry.m_labelHeight, label,
                                    NextLabelStart(labelX, labelRow, labels, ex, entry.m_index));
                }
                // Called for each visible entry, since DrawCatheterMark itself ignores other
                // kinds; the mark's volume serves as the catheter depth.
                DrawCatheterMark(dc, entry.m_kind, ex, (float)mark.m_volume);
            }
        }

        // The analysis frame of the mark, moved by a frame drag in progress.
        if (upper || anorectal || colonic) {
            int start = 0, length = 0;
            if (upper) {
                start = g_esoResults[i].m_windowStart;
                length = g_esoResults[i].m_windowLength;
            } else if (anorectal) {
                start = g_anoResults[i].m_windowStart;
                length = g_anoResults[i].m_windowLength;
            } else {
                start = g_colResults[i].m_windowStart;
                length = g_colResults[i].m_windowLength;
            }
            // The two drags move the two edges independently. A frame from 100 to 150 with drags
            // of 10 and -5 gets start 110 and length 35, so it ends at 145. The record itself is
            // not changed here.
            if (g_frameDragMark == i) {
                start += g_frameStartDrag;
                length += g_frameEndDrag - g_frameStartDrag;
            }
            const int xStart = x(start), xEnd = x(start + length);
            if (g_showMarkWindow && HasTitles(i))
                DrawMarkTitles(dc, xStart, xEnd, i);
        }
        if (g_analysed) {
            // Oesophageal studies are analysed in both views, the other upper types only when the
            // study is longer than the window. The UES residual also needs the scrolled view.
            if (g_testType == "食管测压" || (!fits && upper)) {
                if (IsOneOf(g_esoResults[i].m_markKind, kSwallowKinds))
                    DrawRestPressureAnalysis(dc, firstColumn, i, T, N);
                else if (!fits && g_esoResults[i].m_markKind == "UES Manometry")
                    DrawUesResidual(dc, firstColumn, i, T, N);
            } else if (anorectal || (!fits && colonic)) {
                DrawMarkExtra(dc, firstColumn, i, T, N);
            }
        }
        if (g_playbackRunning) {
            CPen red(PS_SOLID, 1, RGB(255, 0, 0));
            CPen* old = dc->SelectObject(&red);
            // The playback line stays at a fixed place, 40 samples from the left edge: column 80
            // for 800 samples across 1600 columns.
            const int xp = (int)(40.0 / N * W);
            dc->MoveTo(xp, m_imageTop);
            dc->LineTo(xp, m_imageBottom);
            // The old pen goes back before the local one is destroyed, as GDI must not delete a
            // selected object.
            dc->SelectObject(old);
        }
        // Drawn after the titles and analysis, so the front lies on top of them.
        if (g_testType == "食管测压" && (g_showAnalysisMarks || g_markAnalysisActive[i])) {
            DrawSwallowMark(dc, T, N, i, firstColumn);
            if (g_esoResults[i].m_markKind == "UES Manometry")
                DrawUesMark(dc, T, N, i, firstColumn);
        } else if (colonic) {
            DrawColonMark(dc, T, N, i, firstColumn);
        }
        if (!fits) {
            restSubstitute();
            // The painters above may leave another text colour, so white is restored for the next
            // mark.
            dc->SetTextColor(RGB(255, 255, 255));
        }
    }
    // With the whole study in view the substitute is drawn once, after the loop has refreshed the
    // record kinds it searches.
    if (fits) {
        dc->SetTextColor(RGB(255, 255, 255));
        restSubstitute();
    }
}
