// The oesophageal drawing of the anatomy diagram, the layer it keeps and the pressure texts
// both drawings print.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "acquisition/device/RecordingSettings.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/shell/ShellGlobals.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/TransparentBlt.h"

namespace {

// Indexed by sensor number modulo 3, so neighbouring sensors differ in colour and a pressure
// matches its ladder label.
const COLORREF kGroupColours[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};
const COLORREF kGuideColour = RGB(205, 205, 205);
const COLORREF kLabelColour = RGB(0, 0, 255);
// The characters the pressure texts use, in atlas order.
const char kAtlasText[] = "0123456789-.(),N ";
// Leaves out the terminating zero, which sizeof counts. m_atlasOffsets needs one entry more than
// this.
constexpr int kAtlasChars = sizeof kAtlasText - 1;

// Sensors outside the switch table count as shown.
bool SensorShown(int i)
{
    return i < 0 || i >= (int)g_sensorShown.size() || g_sensorShown[i];
}

// Each value is folded into the result of those before it, so the order of the values counts as
// well as the values themselves.
uint64_t Mix(uint64_t key, uint64_t value)
{
    return (key ^ value) * 1099511628211ull;
}

} // namespace

// A key of everything the layer shows: the outlines, the shown flags, the sensor switches,
// the depth labels and the display settings, and the pressures' decimals the texts keep room for.
uint64_t CAnatomyDiagram::LayerKey(bool anorectal, float catheterDepth) const
{
    // Whatever the layer painting comes to depend on has to be mixed in here too, or the layer
    // stays stale until Invalidate is called.
    uint64_t key = 1469598103934665603ull;
    for (int o = 0; o < kOutlineCount; ++o)
        for (int k = 0; k < 4; ++k)
            key = Mix(Mix(key, (uint32_t)m_handles[o][k].x), (uint32_t)m_handles[o][k].y);
    for (int line = 0; line < kLineCount; ++line)
        key = Mix(key, m_state.lineShown[line]);
    for (bool shown : g_sensorShown)
        key = Mix(key, shown);
    for (int flag : g_channelShownFlags)
        key = Mix(key, (uint32_t)flag);
    const int count = m_layout.channelCount;
    uint32_t bits = 0;
    // Reads count + 1 entries of each table, so the tables need one more than the channels.
    for (const float* table : {g_displayDepths, g_displayDepths2, g_sensorDepths})
        for (int i = 0; i <= count; ++i) {
            // Takes the bits of the float rather than a rounded value, so even a change too small
            // to alter the printed text repaints the layer.
            std::memcpy(&bits, &table[i], sizeof bits);
            key = Mix(key, bits);
        }
    std::memcpy(&bits, &catheterDepth, sizeof bits);
    // The decimals decide how wide the pressure texts are, and so where landmark texts may stand,
    // although the pressures themselves are not in the layer.
    key = Mix(Mix(Mix(Mix(key, bits), g_evenSensorSpacing), anorectal), (uint32_t)g_pressureDecimals);
    return key | 1;  // 0 is kept for "draw again"
}

void CAnatomyDiagram::FillPolygon(CDC* dc, const POINT* points, int count, CBrush* brush)
{
    CRgn region;
    // When no region can be made, the shape is left out.
    if (region.CreatePolygonRgn(points, count, ALTERNATE))
        dc->FillRgn(&region, brush);
}

void CAnatomyDiagram::FillOutline(CDC* dc, int outline, CBrush* brush)
{
    FillPolygon(dc, m_handles[outline], 4, brush);
}

// Runs as part of the layer painting, so the rectangles that SensorAt tests stay as they were at
// the last paint until the layer is painted again.
void CAnatomyDiagram::DrawEsophagusMarkers(CDC* dc)
{
    CPen pen(PS_SOLID, 1, RGB(80, 80, 80));
    CPen* old = dc->SelectObject(&pen);
    m_markersDrawn = true;
    const int x = m_m.xc;
    for (int i = 0; i < m_layout.channelCount; ++i) {
        const int y = SensorRow(i);
        m_sensorRects[i] = CRect(x - 4, y - 4, x + 4, y + 4);
        if (SensorShown(i)) {
            dc->Ellipse(&m_sensorRects[i]);
        } else {
            // Eight lines fill a square for a hidden sensor; LineTo leaves out its end point, so
            // it spans x - 4 to x + 3.
            for (int k = -4; k < 4; ++k) {
                dc->MoveTo(x - 4, y + k);
                dc->LineTo(x + 4, y + k);
            }
        }
    }
    dc->SelectObject(old);
}

// The sensor ladder: every fifth sensor's line and depth label, in the three group colours.
// A label stands on white, whole over the tube and its walls where the diagram is narrow.
void CAnatomyDiagram::DrawLadderPass(CDC* dc, bool anorectal, float catheterDepth)
{
    const int count = m_layout.channelCount;
    const Measures& m = m_m;
    // The list outlives this call: ShowLadderLabels reads it in later frames that find the layer
    // unchanged.
    m_ladderLabels.clear();
    // Going by group needs one pen per colour; group 0 takes sensors 0, 3, 6 and so on.
    for (int g = 0; g < 3; ++g) {
        CPen pen(PS_DOT, 1, kGroupColours[g]);
        CPen* old = dc->SelectObject(&pen);
        for (int i = g; i < count; i += 3) {
            if (!ChannelListed(i))
                continue;
            const int y = SensorRow(i);
            LadderLabel label{{}, {}, g};
            CPoint at;
            if (!anorectal && (i == 0 || (i + 1) % 5 == 0)) {
                // In opaque mode the gaps of a dotted pen are filled with the background colour,
                // and the label drawn before has left that mode on.
                dc->SetBkMode(TRANSPARENT);
                dc->MoveTo(m.R0 + m.l + m.F - 15, y);
                dc->LineTo(m.X0 + 45, y);
                // Sensor 0 and then 4, 9, 14 and so on get a label, printed as P1, P5, P10, P15.
                label.text.Format("%.1f P%d", g_displayDepths2[i], i + 1);
                at = CPoint(m.X0 - 4, y - 8);
            } else if (anorectal && (count <= 12 || i == 0 || (i + 1) % 5 == 0 || i == 20 || i == 23)) {
                dc->SetBkMode(TRANSPARENT);
                dc->MoveTo(m.R0 + m.l + m.F, y);
                dc->LineTo(m.X0 + 40, y);
                // Anorectal labels count the other way: of 24 sensors, index 0 is P24 and takes
                // the position of index 23.
                label.text.Format("%.1f P%d", AnorectalPosition(count - 1 - i, catheterDepth), count - i);
                at = CPoint(m.X0 - 5, y - 8);
            } else {
                continue;
            }
            const CSize size = dc->GetTextExtent(label.text);
            label.box = CRect(at.x, at.y, at.x + size.cx, at.y + size.cy);
            // The label goes over the line just drawn. It is drawn again at the end of the layer
            // painting, since walls and guide lines follow.
            DrawLadderLabel(dc, label);
            m_ladderLabels.push_back(label);
        }
        dc->SelectObject(old);
        if (g == 0) {
            // Over the pressure column, inside the diagram; right of the oesophageal edges'
            // handles where it would stand in their column (which an edge at the span top
            // reaches) and the diagram leaves room for it there.
            const int width = dc->GetTextExtent("mmHg").cx, right = (int)m_layout.rect.right - width - 3;
            int x = std::min(m.R0 + m.l + m.F + (anorectal ? 40 : 45), right);
            const int handle = m_handles[kUesUpperHandle][0].x, beside = handle + 2 * m.F + 2;
            // With F = 8, a handle at 240 ends its column at 258. A text 30 wide wanted at x = 255
            // would touch it and moves to 258, provided the right limit allows that.
            if (!anorectal && x < beside && x + width + 2 > handle && beside <= right)
                x = beside;
            dc->SetBkMode(TRANSPARENT);
            dc->SetTextColor(RGB(168, 0, 168));
            dc->TextOut(x, 0, "mmHg");
        }
    }
    dc->SetBkMode(TRANSPARENT);
}

// Leaves the background opaque and its own colours set, so callers restore the mode once their
// labels are done.
void CAnatomyDiagram::DrawLadderLabel(CDC* dc, const LadderLabel& label)
{
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(RGB(255, 255, 255));
    dc->SetTextColor(kGroupColours[label.group]);
    dc->TextOut(label.box.left, label.box.top, label.text);
}

// The depth labels again over what the live parts drew on them: from the layer, left of the
// catheter's column, or drawn again.
void CAnatomyDiagram::ShowLadderLabels(CDC* dc, CDC* layer, int column)
{
    // A copy from the layer needs no font; drawing afresh does, because the layer painting has put
    // the old one back.
    CFont* oldFont = layer ? nullptr : dc->SelectObject(&g_listFont);
    for (const LadderLabel& label : m_ladderLabels) {
        CRect r = label.box;
        // The sensor markers begin 4 pixels left of the column and must survive the copy. With a
        // column at 120, a label from 60 to 130 is copied from 60 to 115.
        r.right = std::min((int)r.right, column - 5);
        if (r.right <= r.left)
            continue;
        if (layer)
            dc->BitBlt(r.left, r.top, r.Width(), r.Height(), layer, r.left, r.top, SRCCOPY);
        else
            DrawLadderLabel(dc, label);
    }
    if (!layer) {
        dc->SelectObject(oldFont);
        dc->SetBkMode(TRANSPARENT);
    }
}

// Walls and white areas come first, then ladder and markers, landmark lines, guides, texts and
// finally circles and depth labels. Later steps cover earlier ones, so moving a step changes what
// stays readable.
void CAnatomyDiagram::PaintEsophagusLayer(CDC* dc)
{
    const Measures& m = m_m;
    const CRect& r = m_layout.rect;
    dc->FillSolidRect(&r, kDiagramBackground);
    CFont* oldFont = dc->SelectObject(&g_listFont);

    CBrush wall(kWallColour);
    for (int o : {kUesLeftWall, kUesRightWall, kLesLeftWall, kLesRightWall})
        FillOutline(dc, o, &wall);

    // The stomach below the LES and the white outside left and right of the tube.
    const int yl = m_handles[kLesLeftWall][0].y, yr = m_handles[kLesRightWall][0].y;
    const int t = m.A / 3, d = (r.right - m.R0) / 6;
    const POINT left[4] = {{m.L, yl}, {m.L - t, yl + 15}, {m.L - 2 * t, yl + 25}, {(int)r.left - 1, yl + 30}};
    const int rightRows[7] = {yr, yr + 2, yr, yr - 8, yr - 14, yr - 16, yr - 8};
    POINT right[7];
    // The last point is set to the edge because d is rounded down: 100 pixels give d = 16, and 6 *
    // 16 would leave a gap of 4.
    for (int k = 0; k < 7; ++k)
        right[k] = {k == 6 ? (int)r.right : m.R0 + k * d, rightRows[k]};
    POINT outsideLeft[7] = {{0, 0}, {m.L, 0}};
    std::copy(left, left + 4, outsideLeft + 2);
    outsideLeft[6] = {0, 0};
    POINT outsideRight[10] = {{m.R0, 0}};
    std::copy(right, right + 7, outsideRight + 1);
    outsideRight[8] = {(int)r.right, 0};
    outsideRight[9] = {m.R0, 0};
    CBrush white(RGB(255, 255, 255));
    FillPolygon(dc, outsideLeft, 7, &white);
    FillPolygon(dc, outsideRight, 10, &white);

    DrawLadderPass(dc, false, 0.0f);
    DrawEsophagusMarkers(dc);

    // The landmarks' texts go on after all their lines, where they stand whole (below).
    std::vector<LandmarkTexts> texts;
    CPen black(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&black);
    CBrush red(RGB(255, 0, 0));
    CBrush* oldBrush = dc->SelectObject(&red);
    const int W = m_layout.windowWidth, H = m_layout.windowHeight, F = m.F;
    // Each edge's depth keeps to the outside of its sphincter when it has to move.
    const struct { int line, handle, prefer; float depth; } edges[4] = {
        {kLineUesUpper, kUesUpperHandle, -1, m_uesUpperCm}, {kLineUesLower, kUesLowerHandle, 1, m_uesLowerCm},
        {kLineLesLower, kLesLowerHandle, 1, m_lesLowerCm}, {kLineLesUpper, kLesUpperHandle, -1, m_lesUpperCm}};
    for (const auto& e : edges) {
        if (!Shown(e.line))
            continue;
        // The depth right of its circle.
        const int hx = m_handles[e.handle][0].x, row = EdgeRow(e.line);
        CString text;
        text.Format("%.2f", e.depth);
        // Keeps the text at least 3 pixels clear of the circle. With W = 1024, hx = 200 and F = 8
        // the choice is between 215 and 219, so 219 is taken.
        texts.push_back({std::max(hx + W * 2 / 1024 + F + 5, hx + 2 * F + 3), row - H * 7 / 768, RGB(255, 0, 0),
                         e.prefer, -1, {{text, 0}}, CRect(hx, row - F, hx + 2 * F, row + F)});
    }

    const struct { int line, outline, prefer; const char* name; } boxes[5] = {{kLineLes, kLesBox, 1, "LES"},
                                                                             {kLineUes, kUesBox, -1, "UES"},
                                                                             {kLinePip, kPipBox, 1, "PIP"},
                                                                             {kLineGas, kGasBox, 1, "GAS"},
                                                                             {kLineTz, kTzBox, -1, "TZ"}};
    const int below = H * 4 / 768;  // a name's row under its box's top
    for (const auto& b : boxes) {
        if (!Shown(b.line))
            continue;
        const CPoint* p = m_handles[b.outline];
        const int bl = p[0].x, top = BoxTop(b.outline);
        dc->MoveTo(bl + 20, p[3].y);
        dc->LineTo(bl + 20, p[0].y);
        const bool sphincter = b.outline == kLesBox || b.outline == kUesBox;
        CString text;
        // The sphincters print their length, lower edge minus upper, where the other landmarks
        // print the depth of their box's centre.
        if (b.outline == kLesBox)
            text.Format("%.2f", m_lesLowerCm - m_lesUpperCm);
        else if (b.outline == kUesBox)
            text.Format("%.2f", m_uesLowerCm - m_uesUpperCm);
        else
            text.Format("%.2f", BoxCentreDepth(b.outline));
        // The value's offset makes it start half a box height under the box top, level with the
        // guide line drawn below.
        texts.push_back({(sphincter ? W * 10 / 1024 : W * 5 / 1024) + bl + 20, below + top, kLabelColour, b.prefer,
                         -1, {{b.name, 0}, {text, m.Hb / 2 - below}}, {}});
    }
    dc->SelectObject(oldPen);

    CPen guide(PS_SOLID, 1, kGuideColour);
    oldPen = dc->SelectObject(&guide);
    for (const auto& b : boxes) {
        if (!Shown(b.line))
            continue;
        const int c = BoxTop(b.outline) + m.Hb / 2;
        dc->MoveTo(m_handles[b.outline][0].x + 20, c);
        dc->LineTo(r.left + 20, c);
    }
    for (const auto& e : edges) {
        if (!Shown(e.line))
            continue;
        dc->MoveTo(m_handles[e.handle][0].x, EdgeRow(e.line));
        dc->LineTo(r.left, EdgeRow(e.line));
    }
    dc->SelectObject(oldPen);

    TextKeepOuts keep = LandmarkKeepOuts(dc, false);
    for (const LandmarkTexts& t : texts)
        DrawLandmarkTexts(dc, t, keep);
    // The edges' circles over every line and text, where a press grabs them.
    dc->SelectObject(&black);
    // The red brush is still selected from above and fills the circles.
    for (const auto& e : edges) {
        if (!Shown(e.line))
            continue;
        const int hx = m_handles[e.handle][0].x, row = EdgeRow(e.line);
        dc->Ellipse(hx, row - F, hx + 2 * F, row + F);
    }
    dc->SelectObject(oldBrush);
    // The old pen has to be back before black goes out of scope, since a selected pen cannot be
    // deleted.
    dc->SelectObject(oldPen);
    // The depth labels whole over the guide lines drawn after them.
    for (const LadderLabel& label : m_ladderLabels)
        DrawLadderLabel(dc, label);
    dc->SetBkMode(TRANSPARENT);
    dc->SelectObject(oldFont);
    dc->SetTextColor(RGB(0, 0, 0));
}

// The newest value of every channel, a hidden sensor counting 0.
void CAnatomyDiagram::PrepareChannelValues()
{
    // A channel without a newest value counts 0 as well. m_channelValues must hold channelCount
    // entries.
    for (int i = 0; i < m_layout.channelCount; ++i)
        m_channelValues[i] = !SensorShown(i) ? 0 : i < (int)g_channelNewest.size() ? g_channelNewest[i] : 0;
}

// The key is computed after UpdateLandmarks, so a dragged landmark changes it and repaints the
// layer in the same draw. The live parts lie between BeginLive and EndLive, which record where
// they drew for the next frame.
void CAnatomyDiagram::DrawEsophagus(CDC* dc, CDC* layer)
{
    UpdateLandmarks(false);
    PrepareChannelValues();
    CDC* still = layer ? layer : dc;
    const uint64_t key = LayerKey(false, 0.0f);
    if (key != m_layerKey || !layer) {
        PaintEsophagusLayer(still);
        m_layerKey = layer ? key : 0;
    }
    BeginLive(dc, layer, key);
    DrawPressures(dc, false);

    if (g_hrmDisplay.pressureColourBand)
        DrawBand(dc);
    DrawCatheterLine(dc, m_m.xc, true);
    // Reads the curve points before BuildPressureCurve below replaces them, so the first draw has
    // no rings.
    if (g_hrmDisplay.esophagealView3D)
        DrawRings(dc);
    if (g_hrmDisplay.pressureCurves) {
        // Pressures from -10 to 100 mmHg span the catheter's distance to the tube's inner face.
        const float k = (float)(m_m.xc - (m_m.X0 + m_m.A + m_m.Bi) - 1) / 100.0f;
        // With the catheter 51 pixels from the inner face k is 0.5: 50 becomes 25, 120 is held at
        // 50 and -40 at -5. The values are overwritten in place, which is why PrepareChannelValues
        // runs on each draw.
        for (int& v : m_channelValues)
            v = v >= 100 ? (int)(100 * k) : v < -10 ? (int)(-10 * k) : (int)((float)v * k);
        BuildPressureCurve(m_channelValues.data(), m_rows, m_layout.channelCount, 1);
        // The limits count from 0 here, while the anorectal drawing passes the span's own rows.
        DrawCurve(dc, m_m.xc, 0, m_layout.spanBottom - m_layout.spanTop);
    }
    ShowLadderLabels(dc, layer, m_m.xc);
    EndLive(dc, layer, key);
}

void CAnatomyDiagram::BeginLive(CDC* dc, CDC* layer, uint64_t key)
{
    m_live.clear();
    // Without a layer the still parts were just painted into the picture itself, so there is
    // nothing to copy or record.
    if (!layer)
        return;
    const CRect whole(0, 0, m_layout.rect.Width(), m_layout.rect.Height());
    const LiveDrawn* before = nullptr;
    // A record fits when the picture and the layer both still have the surface keys noted after
    // that draw and the layer's content key is the same. Two records let two pictures drawn in
    // turn each find their own.
    for (const LiveDrawn& d : m_drawn)
        if (d.key != 0 && d.key == dc->SurfaceKey() && d.layerKey == key && d.layerSurface == layer->SurfaceKey())
            before = &d;
    if (!before) {
        dc->BitBlt(whole.left, whole.top, whole.Width(), whole.Height(), layer, 0, 0, SRCCOPY);
    } else {
        CRect r;
        // Wiping the places the earlier live parts touched is enough, since the rest of the
        // picture still equals the layer.
        for (const CRect& t : before->touched)
            if (r.IntersectRect(&t, &whole))
                dc->BitBlt(r.left, r.top, r.Width(), r.Height(), layer, r.left, r.top, SRCCOPY);
    }
    // Starts after the copying, so the restored areas are not counted as drawn.
    dc->RecordTouched(&m_live);
}

void CAnatomyDiagram::EndLive(CDC* dc, CDC* layer, uint64_t key)
{
    dc->RecordTouched(nullptr);
    // The newest record moves to second place and the oldest is overwritten.
    std::swap(m_drawn[0], m_drawn[1]);
    LiveDrawn& now = m_drawn[0];
    // Hands the list over without copying it; the old list that comes back is emptied by the next
    // BeginLive.
    now.touched.swap(m_live);
    // Key 0 marks a draw without a layer, which BeginLive and ChangedSince both refuse to match.
    now.key = layer ? dc->SurfaceKey() : 0;
    now.layerKey = key;
    now.layerSurface = layer ? layer->SurfaceKey() : 0;
}

bool CAnatomyDiagram::ChangedSince(unsigned long long shown, CRect* box) const
{
    const LiveDrawn& now = m_drawn[0];
    const LiveDrawn& before = m_drawn[1];
    // On a failed match the box is left as it was, so callers must test the result before using
    // it.
    if (now.key == 0 || before.key == 0 || before.key != shown || before.layerKey != now.layerKey ||
        before.layerSurface != now.layerSurface)
        return false;
    box->SetRectEmpty();
    // Both draws count: places the earlier one touched may be back to the layer, and places the
    // newer one touched hold new content.
    for (const LiveDrawn* d : {&now, &before})
        for (const CRect& r : d->touched)
            box->UnionRect(box, &r);
    return true;
}

int CAnatomyDiagram::AtlasFor(CDC* like, COLORREF background)
{
    for (int k = 0; k < m_atlasesMade; ++k)
        if (m_atlasBackground[k] == background)
            return k;
    if (m_atlasesMade == kAtlasCount)
        return -1;
    // Measured once for all backgrounds. Entry k is the width of the first k characters, so
    // neighbouring entries give where a character starts and how wide it is, and the last entry is
    // the full width.
    if (m_atlasesMade == 0) {
        CDC measure;
        measure.CreateCompatibleDC(like);
        CFont* oldFont = measure.SelectObject(&g_listFont);
        for (int k = 0; k <= kAtlasChars; ++k)
            m_atlasOffsets[k] = measure.GetTextExtent(kAtlasText, k).cx;
        m_atlasHeight = std::max((int)measure.GetTextExtent(kAtlasText, kAtlasChars).cy, 1);
        measure.SelectObject(oldFont);
    }
    CBackBuffer& atlas = m_atlas[m_atlasesMade];
    // One row per group colour. On failure the count stays as it is, so a later call tries again
    // while the caller draws plain text.
    if (!atlas.Create(like, std::max(m_atlasOffsets[kAtlasChars], 1), 3 * m_atlasHeight, (int)background))
        return -1;
    CFont* oldFont = atlas.dc.SelectObject(&g_listFont);
    atlas.dc.SetBkMode(TRANSPARENT);
    for (int g = 0; g < 3; ++g) {
        atlas.dc.SetTextColor(kGroupColours[g]);
        atlas.dc.TextOut(0, g * m_atlasHeight, kAtlasText, kAtlasChars);
    }
    atlas.dc.SelectObject(oldFont);
    m_atlasBackground[m_atlasesMade] = background;
    return m_atlasesMade++;
}

// A pressure text in the group's colour, copied glyph by glyph from the atlas drawn on the
// background it stands on; what the glyph leaves of the background shows through.
void CAnatomyDiagram::DrawAtlasText(CDC* dc, int x, int y, const char* text, int group)
{
    const int n = (int)std::strlen(text);
    // The background is taken from the pixel at the text's top left corner, so the text should
    // stand on one colour. A character outside the atlas sends the whole text to the plain drawing
    // below.
    const int atlas = std::strspn(text, kAtlasText) == (size_t)n ? AtlasFor(dc, dc->GetPixel(x, y)) : -1;
    if (atlas < 0) {
        CFont* oldFont = dc->SelectObject(&g_listFont);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(kGroupColours[group]);
        dc->TextOut(x, y, text, n);
        dc->SelectObject(oldFont);
        return;
    }
    for (int k = 0; k < n; ++k) {
        // strchr finds a match here, as strspn has already checked the whole text.
        const int c = (int)(std::strchr(kAtlasText, text[k]) - kAtlasText);
        const int w = m_atlasOffsets[c + 1] - m_atlasOffsets[c];
        // A space only moves on by its width.
        if (text[k] != ' ')
            TransparentBlt(dc, x, y, w, m_atlasHeight, &m_atlas[atlas].dc, m_atlasOffsets[c], group * m_atlasHeight, w,
                           m_atlasHeight, m_atlasBackground[atlas]);
        x += w;
    }
}

int CAnatomyDiagram::PressureX(bool anorectal) const
{
    const Measures& m = m_m;
    if (anorectal)
        return m.R0 + m.l + m.F;
    // Right of the tube and of the ladder lines' ends, where the diagram is narrow; closer to
    // them where the column right of the pressures would be too narrow for an edge's depth.
    const int clear = std::max(m.R0, m.R0 + m.l + m.F - 15);
    const int x = std::max((int)m_layout.rect.right - m_layout.windowWidth * 45 / 1024 - 35, clear + 4);
    // With right = 300, W = 1024 and clear = 153, x is 300 - 45 - 35 = 220. A depth text of 45 and
    // pressure room of 40 give column = 212, which wins; the last line keeps at least 2 pixels
    // from clear.
    const int column = (int)m_layout.rect.right - 3 - m_depthTextWidth - m_handleRoomWidth;
    return std::max(std::min(x, column), clear + 2);
}

CString CAnatomyDiagram::EsophagealPressureText(float value) const
{
    char format[16];
    // Builds the format first, so 1 decimal gives "%.1f". The clamp keeps the precision to one
    // digit and the format inside its buffer.
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(g_pressureDecimals, 0, 6));
    CString text;
    text.Format(format, value);
    return text;
}

// The room a sensor's pressure keeps in its row: a value of -100.
CString CAnatomyDiagram::PressureRoomText(int i, bool anorectal) const
{
    return anorectal ? AnorectalPressureText(i, -100.0f) : EsophagealPressureText(-100.0f);
}

void CAnatomyDiagram::DrawPressures(CDC* dc, bool anorectal)
{
    const int count = m_layout.channelCount, x = PressureX(anorectal);
    for (int i = 0; i < count; ++i) {
        if (!ChannelListed(i))
            continue;
        const int newest = i < (int)g_channelNewest.size() ? g_channelNewest[i] : 0;
        // Subtracts the channel's water pressure difference, for the first 100 channels only, so a
        // larger index does not reach into that table.
        const float value = (float)(newest - (i < 100 ? g_waterPressureDiff[i] : 0));
        const CString text = anorectal ? AnorectalPressureText(i, value) : EsophagealPressureText(value);
        // Starts 8 rows above the sensor's row, as the ladder labels do, so both stand level.
        DrawAtlasText(dc, x, SensorRow(i) - 8, text, i % 3);
    }
}
