// The landmarks' texts of both drawings: placed on white where they stand whole, inside the
// diagram and apart from the pressures, the edge handles and each other.
#include <algorithm>
#include <vector>

#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/DisplayState.h"

// Where the landmarks' texts may not stand: the rows of the sensors' pressures (with the room
// of a value of -100), the shown edges' handles and the unit's row at the top.
std::vector<CRect> CAnatomyDiagram::LandmarkKeepOuts(CDC* dc, bool anorectal) const
{
    const Measures& m = m_m;
    const int x = PressureX(anorectal), height = dc->GetTextExtent("0").cy;
    std::vector<CRect> taken{CRect(m_layout.rect.left, m_layout.rect.top, m_layout.rect.right, height)};
    for (int i = 0; i < m_layout.channelCount; ++i) {
        if (!ChannelListed(i))
            continue;
        const int width = std::max(dc->GetTextExtent(PressureRoomText(i, anorectal)).cx, 1);
        taken.emplace_back(x, SensorRow(i) - 8, x + width, SensorRow(i) - 8 + height);
    }
    static const struct { int line, handle; } kEdges[4] = {{kLineLesUpper, kLesUpperHandle},
                                                           {kLineLesLower, kLesLowerHandle},
                                                           {kLineUesUpper, kUesUpperHandle},
                                                           {kLineUesLower, kUesLowerHandle}};
    for (const auto& e : kEdges) {
        if (!Shown(e.line) || (anorectal && (e.line == kLineUesUpper || e.line == kLineUesLower)))
            continue;
        const int left = m_handles[e.handle][0].x, row = EdgeRow(e.line);
        CRect square(left, row - m.F, left + 2 * m.F, row + m.F);
        square.InflateRect(2, 2);
        taken.push_back(square);
    }
    return taken;
}

// The texts on white at their place, pulled inside the diagram's right edge and right of the
// tube, and moved up or down to the nearest rows where they cover nothing taken; what they
// cover is taken from then on. The place of the first line.
CPoint CAnatomyDiagram::DrawLandmarkTexts(CDC* dc, const LandmarkTexts& t, std::vector<CRect>& taken)
{
    const CRect& r = m_layout.rect;
    CRect box;
    box.SetRectEmpty();
    for (const auto& [text, dy] : t.lines) {
        const CSize size = dc->GetTextExtent(text);
        const CRect line(t.x, t.y + dy, t.x + size.cx, t.y + dy + size.cy);
        box.UnionRect(&box, &line);
    }
    const int right = r.right - 3 - box.Width();
    box.MoveToX(std::max(std::min((int)box.left, right), std::min(m_m.R0 + 4, right)));
    auto freeAt = [&](int dy) {
        CRect b = box, cut;
        b.OffsetRect(0, dy);
        if (b.top < r.top || b.bottom > r.bottom)
            return false;
        return std::none_of(taken.begin(), taken.end(), [&](const CRect& k) { return cut.IntersectRect(&b, &k); });
    };
    // The preferred side first within a box's height, then the nearest rows either side;
    // nowhere free, at its place inside the diagram.
    const int up = r.top - box.top;
    int shift = std::clamp(0, up, std::max((int)(r.bottom - box.bottom), up));
    bool found = false;
    for (int d = 0; d <= m_m.Hb && !found; ++d)
        if (freeAt(t.prefer * d)) {
            shift = t.prefer * d;
            found = true;
        }
    for (int d = 0; d <= r.Height() && !found; ++d)
        for (int dy : {t.prefer * d, -t.prefer * d})
            if (!found && freeAt(dy)) {
                shift = dy;
                found = true;
            }
    box.OffsetRect(0, shift);
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(t.colour);
    const CPoint at(box.left, t.y + shift);
    for (int k = 0; k < (int)t.lines.size(); ++k)
        if (k != t.liveLine)
            dc->TextOut(at.x, at.y + t.lines[k].second, t.lines[k].first);
    box.InflateRect(1, 1);
    taken.push_back(box);
    return at;
}
