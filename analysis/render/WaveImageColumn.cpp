// The label column of the waveform page: each channel's label, depth and position text, its
// mark and, on rows weighted by depth, the values of its mmHg scale. Every text starts where the
// page's layout puts it. A depth that meets another text stands above its label instead, or
// below it on equal rows, or on its own colour band on weighted rows: first where nothing else
// moves, then with the position texts in its way stepping aside a little within their rows;
// where the rows are too low for the list font it is written smaller. A scale value that meets
// another text moves towards its tick, or is left out while its tick stays.
#include <algorithm>

#include "analysis/render/RenderSettings.h"
#include "analysis/render/WaveImage.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

constexpr int kGap = 2;          // pixels between two texts side by side
constexpr int kBandHeight = 12;  // the colour band along the top of a weighted row
constexpr int kSquare = 12;      // the square of an equal row at the amplitude scale
constexpr int kClickSize = 16;   // the least place an empty position text keeps to be clicked
constexpr int kTickWidth = 5;    // the longer ticks of a weighted row's mmHg scale

bool Apart(const CRect& a, const CRect& b)
{
    return a.IsRectEmpty() || b.IsRectEmpty() || a.left >= b.right + kGap || b.left >= a.right + kGap ||
           a.top >= b.bottom || b.top >= a.bottom;
}

bool Inside(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace

// Labels, depths, values and "time" have no descenders: they cover their extent less the empty
// rows above the letters and those of the descent.
CRect CWaveImage::InkBox(const CDC* dc, int x, int y, const CString& text) const
{
    const CSize size = dc->GetTextExtent(text);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    return CRect(x, y + tm.tmInternalLeading, x + size.cx, y + tm.tmAscent);
}

CFont& CWaveImage::SmallFont()
{
    if (!m_smallFont.GetSafeHandle())
        m_smallFont.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, "Arial");
    return m_smallFont;
}

void CWaveImage::LayOutColumn(CDC* dc, int n, int L, int B, int rowH, double unitsPerPixel)
{
    m_column.resize(n);
    m_positionInk.assign(n, CRect());
    m_taken.clear();
    m_scaleValues.clear();
    const bool anorectal = g_testType == "肛直肠测压";
    const int xp = static_cast<int>(L * 0.5 - 20);
    for (int c = 0; c < n; ++c) {
        wavecolumnentry& e = m_column[c];
        e.label = e.depth = e.position = CRect();
        e.depthOnBand = e.depthSmall = false;
        e.labelText.Format("P%d", anorectal ? n - c : c + 1);
        e.depthText.Format("%d cm", static_cast<int>(g_displayDepths[anorectal ? n - 1 - c : c]));
        const int top = m_depthLayout ? (c + 1 < n ? static_cast<int>(m_baselines[c + 1]) : 0) : B - (c + 1) * rowH;
        const int bottom = m_depthLayout ? static_cast<int>(m_baselines[c]) : top + rowH;
        e.row = CRect(0, top, L, bottom);
        // The square stands in the channel's drawn row, the band along its top.
        e.mark = m_depthLayout ? CRect(0, top, L, top + kBandHeight)
                               : CRect(L - kSquare, top + 2, L, top + 2 + kSquare);
        // A hidden channel keeps the places of its label and depth, which a click shows again.
        if (m_depthLayout || c % 5 == 0) {
            const int y = m_depthLayout ? bottom - 15 : B - c * rowH - rowH / 2 - rowH / 4;
            const CSize size = dc->GetTextExtent(e.labelText);
            e.label = CRect(U(5), y, U(5) + size.cx, y + size.cy);
            m_taken.push_back(InkBox(dc, U(5), y, e.labelText));
        }
        if (m_showPositions && n - 1 - c < kMaxSensorLabels) {
            const int y = m_depthLayout ? static_cast<int>(top + m_rowGaps[c] * 0.5) : top;
            const CSize size = dc->GetTextExtent(g_pressureSensorPositions[n - 1 - c]);
            m_positionInk[c] = size.cx > 0 ? CRect(xp, y, xp + size.cx, y + size.cy)
                                           : CRect(xp, y, xp + kClickSize, y + kClickSize);
        }
    }
    m_taken.push_back(InkBox(dc, U(5), B, "time"));
    for (int c = 0; c < n; ++c)
        if (!m_column[c].label.IsRectEmpty())
            PlaceDepth(dc, c, L);
    for (int c = 0; c < n && m_depthLayout; ++c)
        PlaceScaleValues(dc, c, L, unitsPerPixel, rowH);
    for (int c = 0; c < n; ++c) {
        const CRect& ink = m_positionInk[c];
        CRect& click = m_column[c].position;
        click = ink;
        if (!ink.IsRectEmpty()) {
            click.right = ink.left + std::max(ink.Width(), kClickSize);
            click.bottom = ink.top + std::max(ink.Height(), kClickSize);
        }
    }
}

// Whether box stands apart from the labels, depths, values and marks placed (the mark of channel
// ownMark excepted) and from the position texts but channel skip's (none of them for skip -2).
bool CWaveImage::ClearOfColumn(const CRect& box, int ownMark, int skip) const
{
    for (const CRect& t : m_taken)
        if (!Apart(box, t))
            return false;
    for (int c = 0; c < static_cast<int>(m_column.size()); ++c) {
        if (c != ownMark && !Apart(box, m_column[c].mark))
            return false;
        if (skip != -2 && c != skip && !Apart(box, m_positionInk[c]))
            return false;
    }
    return true;
}

// Channel c's position text leaves box the least way that keeps it in its row and clear of
// the rest: down below it, up above it or right of it towards the marks.
bool CWaveImage::StepAside(int c, const CRect& box, int L)
{
    const CRect r = m_positionInk[c], row = m_column[c].row;
    const int limit = m_depthLayout ? L - kTickWidth : L - kSquare;
    CRect options[3] = {r, r, r};
    options[0].MoveToY(box.bottom);
    options[1].MoveToY(box.top - r.Height());
    options[2].MoveToX(box.right + kGap);
    const CRect* best = nullptr;
    int bestMove = INT_MAX;
    for (const CRect& o : options) {
        const int move = std::abs(o.left - r.left) + std::abs(o.top - r.top);
        if (o.top < row.top || o.bottom > row.bottom || o.right + kGap > limit || !Apart(o, box) ||
            !ClearOfColumn(o, -1, c) || move >= bestMove)
            continue;
        best = &o;
        bestMove = move;
    }
    if (!best)
        return false;
    m_positionInk[c] = *best;
    return true;
}

// ink, where channel c's depth would cover, is clear of the column (of everything but its own
// band when it stands on it); with yield the position texts in its way may step aside.
bool CWaveImage::DepthFits(int c, const CRect& ink, bool onBand, bool yield)
{
    const int L = m_plotLeft;
    const int limit = m_depthLayout ? L - kTickWidth : L - kSquare;
    if (ink.left < 0 || ink.top < 0 || ink.bottom > m_plotBottom || ink.right + kGap > limit)
        return false;
    if (onBand && !Inside(ink, m_column[c].mark))
        return false;
    if (!ClearOfColumn(ink, onBand ? c : -1, -2))
        return false;
    bool inWay = false;
    for (const CRect& p : m_positionInk)
        inWay = inWay || !Apart(ink, p);
    if (!inWay)
        return true;
    if (!yield)
        return false;
    m_savedInk = m_positionInk;
    for (int p = 0; p < static_cast<int>(m_positionInk.size()); ++p)
        if (!Apart(ink, m_positionInk[p]) && !StepAside(p, ink, L)) {
            m_positionInk = m_savedInk;
            return false;
        }
    return true;
}

void CWaveImage::PlaceDepth(CDC* dc, int c, int L)
{
    wavecolumnentry& e = m_column[c];
    const int ly = e.label.top;
    TEXTMETRIC list{}, small{};
    dc->GetTextMetrics(&list);
    const CSize big = dc->GetTextExtent(e.depthText);
    CFont* old = dc->SelectObject(&SmallFont());
    dc->GetTextMetrics(&small);
    const CSize little = dc->GetTextExtent(e.depthText);
    dc->SelectObject(old);
    // In the small font the depth starts as far left as it must to end before the position texts.
    const int xs = std::clamp(static_cast<int>(L * 0.5 - 20) - kGap - static_cast<int>(little.cx), 0, U(5));
    const spot spots[2][3] = {
        {{U(35), ly, false, false},
         {U(5), static_cast<int>(ly - big.cy), false, false},
         m_depthLayout ? spot{U(5), static_cast<int>(e.mark.bottom - list.tmAscent), false, true}
                       : spot{U(5), static_cast<int>(ly + big.cy), false, false}},
        {{xs, static_cast<int>(ly - little.cy), true, false},
         {xs, static_cast<int>(ly + big.cy), true, false},
         {U(5), static_cast<int>(e.mark.bottom - small.tmAscent), true, true}},
    };
    for (int size = 0; size < 2; ++size)
        for (bool yield : {false, true})
            for (const spot& s : spots[size]) {
                if (s.onBand && !m_depthLayout)
                    continue;
                const TEXTMETRIC& tm = s.small ? small : list;
                const CSize extent = s.small ? little : big;
                const CRect ink(s.x, s.y + tm.tmInternalLeading, s.x + extent.cx, s.y + tm.tmAscent);
                if (!DepthFits(c, ink, s.onBand, yield))
                    continue;
                e.depth = CRect(s.x, s.y, s.x + extent.cx, s.y + extent.cy);
                e.depthOnBand = s.onBand;
                e.depthSmall = s.small;
                m_taken.push_back(ink);
                return;
            }
}

// The values of channel c's mmHg scale every 50 mmHg beside their ticks: at the page's place,
// else ending just before the tick.
void CWaveImage::PlaceScaleValues(CDC* dc, int c, int L, double unitsPerPixel, int rowH)
{
    const int count = static_cast<int>(m_rowGaps[c] * unitsPerPixel / 10);
    const float perUnit = rowH / 100.0f;
    for (int k = 0; k < count; k += 5) {
        const float yk = m_baselines[c] - 10 * k * perUnit;
        const int y = static_cast<int>(k == 0 ? yk - 15 : yk - 5);
        m_scaleValue.Format("%d", 10 * k);
        const int width = dc->GetTextExtent(m_scaleValue).cx;
        for (int x : {L - 25, L - kTickWidth - kGap - width}) {
            const CRect ink = InkBox(dc, x, y, m_scaleValue);
            if (ink.top < 0 || ink.right + kGap > L - kTickWidth || !ClearOfColumn(ink, -1, -1))
                continue;
            m_scaleValues.push_back({c, m_scaleValue, CPoint(x, y)});
            m_taken.push_back(ink);
            break;
        }
    }
}
