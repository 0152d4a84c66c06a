// The landmarks' texts of both drawings: placed on white where they stand whole, inside the
// diagram and apart from the pressures, the edge handles and each other.
#include <algorithm>
#include <vector>

#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/DisplayState.h"

// Where the landmarks' texts may not stand: the rows of the sensors' pressures (with the room
// of a value of -100); and, covered by no text even where the pressures leave no room, the
// unit's row at the top and the shown edges' handles.
CAnatomyDiagram::TextKeepOuts CAnatomyDiagram::LandmarkKeepOuts(CDC* dc, bool anorectal) const
{
    const Measures& m = m_m;
    const int x = PressureX(anorectal), height = dc->GetTextExtent("0").cy;
    TextKeepOuts k;
    k.taken.emplace_back(m_layout.rect.left, m_layout.rect.top, m_layout.rect.right, height);
    for (int i = 0; i < m_layout.channelCount; ++i) {
        if (!ChannelListed(i))
            continue;
        const int width = std::max(dc->GetTextExtent(PressureRoomText(i, anorectal)).cx, 1);
        k.pressures.emplace_back(x, SensorRow(i) - 8, x + width, SensorRow(i) - 8 + height);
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
        k.taken.push_back(square);
    }
    return k;
}

// The texts on white at their place, pulled inside the diagram's right edge and right of the
// tube, and moved up or down to the nearest rows where they cover nothing kept out; where the
// pressures leave no such rows, over the pressures' rows, still apart from the handles and the
// other texts. An edge's depth stays beside its handle before it goes further. What they cover
// is taken from then on. The place of the first line.
CPoint CAnatomyDiagram::DrawLandmarkTexts(CDC* dc, const LandmarkTexts& t, TextKeepOuts& keep)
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
    auto meets = [](const CRect& b, const std::vector<CRect>& rects) {
        CRect cut;
        return std::any_of(rects.begin(), rects.end(), [&](const CRect& k) { return cut.IntersectRect(&b, &k); });
    };
    // The shifts tried: its place; for an edge's depth the nearest rows still beside its handle,
    // then right under or over the handle (the preferred side first). Then the preferred side
    // within a box's height, then the nearest rows either side.
    std::vector<int> near{0}, far;
    if (!t.beside.IsRectEmpty()) {
        const CRect& h = t.beside;
        for (int d = 1; d < h.Height() + box.Height(); ++d)
            for (int dy : {t.prefer * d, -t.prefer * d})
                if (box.top + dy < h.bottom && box.bottom + dy > h.top)
                    near.push_back(dy);
        for (int side : {t.prefer, -t.prefer})
            near.push_back(side > 0 ? h.bottom + 2 - box.top : h.top - 2 - box.bottom);
    }
    for (int d = 0; d <= m_m.Hb; ++d)
        far.push_back(t.prefer * d);
    for (int d = 0; d <= r.Height(); ++d)
        far.insert(far.end(), {t.prefer * d, -t.prefer * d});
    auto freeAt = [&](int dy, bool overPressures) {
        CRect b = box;
        b.OffsetRect(0, dy);
        return b.top >= r.top && b.bottom <= r.bottom && !meets(b, keep.taken) &&
               (overPressures || !meets(b, keep.pressures));
    };
    std::vector<std::pair<const std::vector<int>*, bool>> rounds{{&near, false}};
    if (!t.beside.IsRectEmpty())
        rounds.emplace_back(&near, true);
    rounds.insert(rounds.end(), {{&far, false}, {&far, true}});
    // Nowhere free, at its place inside the diagram.
    const int up = r.top - box.top;
    int shift = std::clamp(0, up, std::max((int)(r.bottom - box.bottom), up));
    auto firstFree = [&] {
        for (const auto& [shifts, overPressures] : rounds)
            for (int dy : *shifts)
                if (freeAt(dy, overPressures)) {
                    shift = dy;
                    return;
                }
    };
    firstFree();
    box.OffsetRect(0, shift);
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(t.colour);
    const CPoint at(box.left, t.y + shift);
    for (int k = 0; k < (int)t.lines.size(); ++k)
        if (k != t.liveLine)
            dc->TextOut(at.x, at.y + t.lines[k].second, t.lines[k].first);
    box.InflateRect(1, 1);
    keep.taken.push_back(box);
    return at;
}
