// The study view's oesophageal schematic, and the pieces its anorectal one shares: the sensor
// ladder, the sensor marks, the colour strips and the catheter mid line.
#include <algorithm>
#include <climits>
#include <cmath>

#include "analysis/render/AnatomyShapes.h"
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/render/diagramstate.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CRgn.h"

namespace {

bool On(const BYTE* p) { return p && *p; }

}  // namespace

// Fills without an outline. The polygon closes itself, so callers may repeat the first point or
// leave it out.
void CAnatomyDiagram::FillStudyRegion(CDC* dc, const POINT* points, int count, COLORREF colour)
{
    CRgn region;
    region.CreatePolygonRgn(points, count, ALTERNATE);
    CBrush brush(colour);
    dc->FillRgn(&region, &brush);
}

// Whitens the area on both sides of the tube, from row 0 down to the outlet lines. All four left
// and seven right outlet points must be set before the call, and anything already drawn there is
// lost, so ladder and labels have to come later. The contours stay in the members afterwards.
void CAnatomyDiagram::FillStudyOutside(CDC* dc, int xR)
{
    const CPoint left[7] = {{0, 0},           {m_leftOutlet[0].x, 0}, m_leftOutlet[0], m_leftOutlet[1],
                            m_leftOutlet[2], m_leftOutlet[3],        {0, 0}};
    std::copy(left, left + 7, m_leftContour);
    m_rightContour[0] = CPoint(xR, 0);
    m_rightContour[1] = CPoint(xR, m_rightOutlet[0].y);
    for (int k = 1; k < 7; ++k)
        m_rightContour[k + 1] = m_rightOutlet[k];
    m_rightContour[8] = CPoint(m_rightOutlet[6].x, 0);
    m_rightContour[9] = CPoint(xR, 0);
    // The right contour has ten points: two down the wall, six along the outlet, and two back
    // along row 0 to the start.
    FillStudyRegion(dc, m_leftContour, 7, RGB(255, 255, 255));
    FillStudyRegion(dc, m_rightContour, 10, RGB(255, 255, 255));
}

// Keeps loops over the sensor rows within the table's row count; a negative channel count becomes
// 0, so they do not run.
int CAnatomyDiagram::StudyChannels() const { return std::clamp(m_channelCount, 0, (int)kCloudSensorRowCount); }

// Row 0 sits on m_pressureBottom and greater table rows lie higher on the screen. With the bottom
// at 500, a first row of 10 and a row of 60, the result is 450.
float CAnatomyDiagram::StudySensorRow(int i) const
{
    return (float)m_pressureBottom - (g_viewSensorRows[i] - g_viewSensorRows[0]);
}

// Runs once per colour, taking every third row, so that each pen is created once. With placed set,
// texts are queued by AddLabel and may be shifted; otherwise they are written at once. The device
// context must already hold the final font, because the columns are placed by measured text
// widths.
void CAnatomyDiagram::DrawStudyLadder(CDC* dc, bool everyLabel, bool allValues, bool placed)
{
    static const COLORREF colours[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};
    const int n = StudyChannels(), h = m_handleHalf;
    const int xLine = m_pUpperRightBulge[0].x + m_handleSpacing + h;
    int xLabel = m_rightX - U(45), xValue = xLabel - 30;
    if (placed) {
        // Where the landmarks' texts reach into the value column (a narrow diagram), the values
        // and the channel names stand right of the label column.
        xValue = std::max(xValue, StudyLabelsRight(dc) + kTextGap);
        // If m_rightX is 300 and U(45) is 45, the columns start at 255 for names and 225 for
        // values. Landmark texts that push the values to 244 move the names to 272, unless "P36"
        // would then cross the pane's right side; in that case the names stop at the last x where
        // it fits.
        xLabel = std::min(std::max(xLabel, xValue + 28), (int)m_rect.right - dc->GetTextExtent("P36").cx);
        m_valueColumnX = std::min(xValue, xLabel);
    }
    // The move argument matters only for placed texts; a direct TextOut ignores it.
    auto write = [&](int x, int y, const CString& text, int move) {
        if (placed)
            AddLabel(dc, x, y, text, move);
        else
            dc->TextOut(x, y, text);
    };
    CString text;
    for (int k = 0; k < 3; ++k) {
        CPen pen(PS_DOT, 1, colours[k]);
        CPen* oldPen = dc->SelectObject(&pen);
        dc->SetTextColor(colours[k]);
        if (k == 1)
            write(xLine + 15, 0, "mmHg", 0);
        for (int i = k; i < n; i += 3) {
            // Visibility and value flags count from the opposite end to the rows, while pressures
            // and depths go by row. With 22 channels, row 3 checks flag 18 but prints
            // m_channelValues[3].
            const int channel = n - 1 - i;
            if (channel < (int)g_channelVisible.size() && !g_channelVisible[channel])
                continue;
            const float yS = StudySensorRow(i);
            const int y = (int)yS, yt = (int)(yS - 8.0f);
            // Without everyLabel, rows 0, 5, 10 and so on are named, which gives P1, P6, P11.
            if (i % 5 == 0 || everyLabel) {
                text.Format("P%d", i + 1);
                write(xLabel, yt, text, 1);
                // The label meant is the one write has just queued, so nothing may be added
                // between the two statements.
                if (placed)
                    m_labels.back().rowOnly = true;  // where a landmark's text stands, a row up or down
                dc->MoveTo(xLine, y);
                dc->LineTo(m_originX + 20, y);
                text.Format("%.1f", g_displayDepths2[i]);
                write(m_originX, yt, text, 0);
            }
            // Without a flag array and without allValues no pressure is written at all.
            if (allValues || (m_pValueFlags && m_pValueFlags[channel])) {
                // Reads 0 until the owner has supplied a value array.
                text.Format("%d", m_channelValues ? m_channelValues[i] : 0);
                write(xValue, yt, text, 1);
                if (placed)
                    m_labels.back().floor = xValue - 2;  // a value keeps its row, right of its column
            }
        }
        dc->SelectObject(oldPen);
    }
}

// Marks each sensor with a small grey block in the tube. Unlike the ladder it does not check
// g_channelVisible, so hidden channels keep their marks when all is set or their value flag is on.
void CAnatomyDiagram::DrawStudySensorMarks(CDC* dc, bool all)
{
    CPen grey(PS_SOLID, 1, RGB(80, 80, 80));
    CPen* oldPen = dc->SelectObject(&grey);
    const int n = StudyChannels(), x0 = LeftWallX() + m_wallWidth + m_stripWidth + 7;
    for (int i = 0; i < n; ++i) {
        if (!all && !(m_pValueFlags && m_pValueFlags[n - 1 - i]))
            continue;
        const float yS = StudySensorRow(i);
        // Eight lines of ten pixels make the block: a sensor at row 450 covers 446 to 453. LineTo
        // leaves out its end point, hence the width of ten for x0 + 10.
        for (int d = -4; d <= 3; ++d) {
            dc->MoveTo(x0, (int)(yS + (float)d));
            dc->LineTo(x0 + 10, (int)(yS + (float)d));
        }
    }
    dc->SelectObject(oldPen);
}

// Builds one strip in the m_pixels buffer, one colour per row, and copies it to both sides of the
// lumen. The colour array must hold m_imageHeight entries, and whatever m_pixels held in those
// rows is overwritten. Without colours or a buffer nothing is drawn.
void CAnatomyDiagram::DrawStudyStrips(CDC* dc, const COLORREF* colours)
{
    if (!colours || m_imageHeight <= 0 || m_pixels.empty())
        return;
    for (int r = 0; r < m_imageHeight; ++r) {
        BYTE* row = m_pixels.data() + (size_t)r * m_rowStride;
        for (int x = 0; x < m_stripWidth; ++x)
            PutDibPixel(row + 3 * x, colours[r]);
    }
    BITMAPINFO info;
    FillPaneBitmapInfo(info, m_stripWidth, m_imageHeight, m_rowStride);
    const int x = LeftWallX() + m_stripOffset;
    // The second copy starts one strip and one lumen width further right, so the lumen lies
    // exactly between the two.
    for (int left : {x, x + m_lumenWidth + m_stripWidth})
        SetDIBitsToDevice(dc->GetSafeHdc(), left, TubeTop(), m_stripWidth, m_imageHeight, 0, 0, 0, m_imageHeight,
                          m_pixels.data(), &info, DIB_RGB_COLORS);
}

// Gives the right end of the sphincter texts. The ladder's value column and the PIP marker are
// both kept clear of it, so the offset U(10) + 20 has to match the one DrawEsophagus uses for the
// LES and UES labels. Widths depend on the font selected in dc.
int CAnatomyDiagram::StudyLabelsRight(CDC* dc) const
{
    const int width = std::max(dc->GetTextExtent("UES").cx, dc->GetTextExtent("00.0").cx);
    return m_pLesBox[0].x + U(10) + 20 + width;
}

// Shared by the mid line, the profile curve and its scale, which therefore stay aligned. Margin
// 60, wall 10, strip 8 and lumen 41 give 103.5, cut to 103.
int CAnatomyDiagram::StudyMidX() const
{
    return (int)(m_marginLeft + m_wallWidth + m_stripWidth + 0.5 * m_lumenWidth + 5.0);
}

void CAnatomyDiagram::DrawStudyMidLine(CDC* dc, int style)
{
    CPen pen(style, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    const int n = StudyChannels(), xc = StudyMidX(), B = m_pressureBottom;
    dc->MoveTo(xc, B);
    // Ends at the topmost sensor's row; without channels the line has no length.
    dc->LineTo(xc, n > 0 ? (int)(B - (g_viewSensorRows[n - 1] - g_viewSensorRows[0])) : B);
    dc->SelectObject(oldPen);
}

// Strokes the curve that BuildProfileCurve made last, so that call has to come first. The limits
// are narrowed by one row at each end.
void CAnatomyDiagram::DrawStudyProfile(CDC* dc, int low, int high)
{
    CPen purple(PS_SOLID, 2, RGB(168, 0, 168));
    CPen* oldPen = dc->SelectObject(&purple);
    const int xc = StudyMidX();
    StrokeProfileCurve(dc, xc, 1, 0, low + 1, high - 1);
    dc->SelectObject(oldPen);
}

// Gives the tube a solid look by stacking ellipses whose width follows the profile. It first
// spreads the curve into one x per row, then draws a ring for each row from the tube's top
// downwards.
void CAnatomyDiagram::DrawStudyRings(CDC* dc, const COLORREF* colours, int left, int right)
{
    const int dh = m_pressureBottom - m_pressureTop, B = m_pressureBottom;
    std::vector<CPoint> rings;  // one point per row the curve covers
    const CPoint* c = m_curvePoints.data();
    // The last two curve points are left out, so a curve of fewer than four gives no rings.
    // Collection stops at 1000 rows.
    for (int i = 1; i <= m_curvePointCount - 3 && rings.size() < 1000; ++i) {
        if (c[i].y < 0 || c[i].y > dh)
            continue;
        const int dy = std::abs(c[i].y - c[i - 1].y), dx = c[i].x - c[i - 1].x;
        // Interpolates between two curve points: x going from 0 to 10 over five rows gives 0, 2,
        // 4, 6, 8, and the end point comes with the next segment. Points on the same row skip the
        // loop, so dx is never divided by zero.
        for (int k = 0; k < dy && rings.size() < 1000; ++k)
            rings.emplace_back(c[i - 1].x + k * dx / dy, c[i - 1].y + k);
    }
    const int m = (int)rings.size();
    for (int j = 0; j < m && colours; ++j) {
        const int y = TubeTop() + j;
        if (y >= B)
            break;
        // Colours count upwards from the pressure bottom: row B - 1 takes entry 0. The break above
        // keeps the index from going negative.
        const COLORREF colour = colours[B - 1 - y];
        CPen pen(PS_SOLID, 1, colour);
        CBrush brush(colour);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        // The profile is read backwards, so its last rows land at the top. A higher pressure
        // narrows the ring from both sides: between 100 and 200, an offset of 20 gives 120 to 180.
        // Each ring is 25 rows high and partly covers the one above.
        dc->Ellipse(left + rings[m - 1 - j].x, y - 10, right - rings[m - 1 - j].x, y + 15);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
}

// Draws tissue first, then ladder, landmarks, guide lines, strips and profile. Texts are only
// queued along the way and written near the end. The valueFlags pointer is kept in a member for
// the ladder and the sensor marks; null means no pressures and no marks.
void CAnatomyDiagram::DrawEsophagus(CDC* dc, CDC*, diagramstate* st, int* valueFlags)
{
    if (!dc || !st || !Shape(0))
        return;
    m_pValueFlags = valueFlags;
    // The owner's newest values, from the first call on.
    if (st->channelValues)
        m_channelValues = st->channelValues;
    // The texts are placed last, each clear of those before it.
    ClearLabels();
    dc->FillSolidRect(&m_rect, RGB(252, 200, 200));
    // Has to be selected before the ladder, since StudyLabelsRight and the label columns measure
    // text in this font.
    if (g_listFont.GetSafeHandle())
        dc->SelectObject(&g_listFont);
    dc->SetBkMode(TRANSPARENT);
    MoveSphincters(st);
    CPoint *UR = m_pUpperRightBulge, *LL = m_pLowerLeftBulge, *LR = m_pLowerRightBulge;
    const COLORREF blue = RGB(45, 97, 174);
    for (const CPoint* s : {m_pUpperLeftBulge, UR, LL, LR})
        FillStudyRegion(dc, s, 4, blue);

    // The stomach outlets below the lower sphincter, the walls up to the tube's top.
    const int leftDy[3] = {15, 10, 5}, rightDy[6] = {2, -2, -8, -6, -2, 8};
    // Only the heights are set here; the x positions are already in the members. From 400 the left
    // outlet runs 400, 415, 425, 430.
    m_leftOutlet[0].y = LL[0].y;
    for (int k = 1; k < 4; ++k)
        m_leftOutlet[k].y = m_leftOutlet[k - 1].y + leftDy[k - 1];
    // From 400 the right outlet runs 400, 402, 400, 392, 386, 384, 392.
    m_rightOutlet[0].y = LR[0].y;
    for (int k = 1; k < 7; ++k)
        m_rightOutlet[k].y = m_rightOutlet[k - 1].y + rightDy[k - 1];
    const int yTop = TubeTop();
    {
        CPen outline(PS_SOLID, 4, blue);
        CPen* oldPen = dc->SelectObject(&outline);
        dc->Polyline(m_leftOutlet, 4);
        dc->Polyline(m_rightOutlet, 7);
        dc->MoveTo(m_leftAnchor.x, LL[0].y);
        dc->LineTo(m_leftAnchor.x, yTop);
        dc->MoveTo(m_rightAnchor.x, LR[0].y);
        dc->LineTo(m_rightAnchor.x, yTop);
        dc->SelectObject(oldPen);
    }
    // Comes after the outline because the white reaches the middle of the right wall's stroke and
    // trims its outer half.
    FillStudyOutside(dc, m_rightAnchor.x);

    DrawStudyLadder(dc, false, false, true);
    DrawStudySensorMarks(dc, false);

    CPen black(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&black);
    MoveStudyHandles(st, false);
    ReadStudyEdges();
    const int h = m_handleHalf, hx = UR[0].x + m_handleSpacing, lx = LR[0].x + m_handleSpacing;
    CString text;
    {
        CBrush red(RGB(255, 0, 0));
        CBrush* oldBrush = dc->SelectObject(&red);
        dc->SetTextColor(RGB(255, 0, 0));
        // Positions and depths are copied when this table is built, so the handles must be moved
        // and the edges read before it.
        const struct {
            const BYTE* shown;
            int x, y;
            float depth;
        } edges[4] = {{st->showUesUpper, hx, UR[1].y, m_uesUpperDepth},
                      {st->showUesLower, hx, UR[2].y, m_uesLowerDepth},
                      {st->showLesLower, lx, LR[1].y, m_lesLowerDepth},
                      {st->showLesUpper, lx, LR[2].y, m_lesUpperDepth}};
        for (const auto& e : edges)
            if (On(e.shown)) {
                dc->Ellipse(e.x, e.y - h, e.x + 2 * h, e.y + h);
                text.Format("%.1f", e.depth);
                AddLabel(dc, e.x + U(2) + h + 5, e.y - V(7), text, 1);
                KeepBesideHandle();
            }
        dc->SelectObject(oldBrush);
    }
    MoveStudyMarkers(st, false);

    const int mh = m_markerHeight, bh = m_boxHeight;
    CPoint *ues = m_pUesBox, *les = m_pLesBox, *pip = m_pPipMarker, *gas = m_pGasMarker, *tz = m_pTzMarker;
    dc->SetTextColor(RGB(0, 0, 255));
    // Where the sphincters' texts would meet the PIP marker's (a narrow pane), the marker stands
    // right of them, its bracket a space away.
    const int pipX = std::max((int)pip[0].x, StudyLabelsRight(dc) + kTextGap - 20);
    // The bracket stands 20 pixels right of the marker's own x, which is why 20 was taken off.
    // Texts ending at 180 with a gap of 6 put the marker at 166 or beyond and its bracket at 186.
    anatomy::SetX(pip, pipX, pipX + m_markerWidth);
    // A box's bracket: its left side 20 pixels to the right, kept off by the others' texts.
    auto side = [&](const CPoint* box, int owner) {
        dc->MoveTo(box[3].x + 20, box[3].y);
        dc->LineTo(box[0].x + 20, box[0].y);
        // The LES box starts at its bottom corner and the other boxes at their top, so the ends
        // are sorted before they form a rectangle.
        const int top = std::min(box[0].y, box[3].y), bottom = std::max(box[0].y, box[3].y);
        m_labelLines.push_back({CRect(box[0].x + 19, top, box[0].x + 21, bottom + 1), owner});
    };
    // A name with its value below it. The markers' texts stay on their markers, their values
    // below their names; the sphincters' texts, placed after them, give way to the left.
    auto label = [&](int x, int y, const char* name, float value, int owner, bool sphincter) {
        // Name first, then value: KeepUnderPrevious ties the second label to the one queued just
        // before it.
        AddLabel(dc, x, y + V(4), name, sphincter ? -1 : 0, owner);
        text.Format("%.1f", value);
        AddLabel(dc, x, y + mh / 2, text, sphincter ? -1 : kLabelDown, owner);
        KeepUnderPrevious();
    };
    const struct {
        const BYTE* shown;
        CPoint* marker;
        const char* name;
        float depth;
        int owner;
    } markers[3] = {{st->showPip, pip, "PIP", OnDepthAxis(g_pipPosition) ? g_pipPosition : m_pipDefault, kOwnPip},
                    {st->showGas, gas, "GAS", m_gasDepth, kOwnGas},
                    {st->showTz, tz, "TZ", OnDepthAxis(g_tzPosition) ? g_tzPosition : m_tzDefault, kOwnTz}};
    // A TZ or PIP the study lacks (off the axis) reads the depth the diagram gave its marker.
    for (const auto& m : markers)
        if (On(m.shown)) {
            side(m.marker, m.owner);
            label(m.marker[0].x + U(5) + 20, m.marker[0].y, m.name, m.depth, m.owner, false);
        }
    if (On(st->showLes)) {
        side(les, kOwnLes);
        // The LES text starts from corner 3, the top of that box, and shows the sphincter's
        // length: 44.5 minus 41.0 gives 3.5.
        label(les[0].x + U(10) + 20, les[3].y, "LES", m_lesLowerDepth - m_lesUpperDepth, kOwnLes, true);
    }
    if (On(st->showUes)) {
        side(ues, kOwnUes);
        label(ues[0].x + U(10) + 20, ues[0].y, "UES", m_uesLowerDepth - m_uesUpperDepth, kOwnUes, true);
    }
    dc->SetTextColor(RGB(0, 0, 0));

    CPen guide(PS_SOLID, 1, RGB(205, 205, 205));
    dc->SelectObject(&guide);
    const struct {
        const BYTE* shown;
        int x, y, toX;
    } guides[9] = {{st->showLes, les[0].x + 20, les[0].y - bh / 2, m_rect.left + 20},
                   {st->showUes, ues[0].x + 20, ues[0].y + bh / 2, m_rect.left + 20},
                   {st->showPip, pip[0].x + 20, pip[0].y + mh / 2, m_rect.left + 20},
                   {st->showGas, gas[0].x + 20, gas[0].y + bh / 2, m_rect.left + 20},
                   {st->showTz, tz[0].x + 20, tz[0].y + bh / 2, m_rect.left + 20},
                   {st->showUesLower, hx, UR[2].y, m_rect.left},
                   {st->showUesUpper, hx, UR[1].y, m_rect.left},
                   {st->showLesUpper, lx, LR[2].y, m_rect.left},
                   {st->showLesLower, lx, LR[1].y, m_rect.left}};
    // Box and marker lines stop 20 pixels inside the pane, while those of the sphincter edges run
    // to its left side.
    for (const auto& g : guides)
        if (On(g.shown)) {
            dc->MoveTo(g.x, g.y);
            dc->LineTo(g.toX, g.y);
        }
    // Restores the pen that was selected before black, so neither black nor guide is still in use
    // when it is destroyed.
    dc->SelectObject(oldPen);
    StudyPipBand(st);

    if (g_hrmDisplay.pressureColourBand)
        DrawStudyStrips(dc, st->colorBuffer);
    DrawStudyMidLine(dc, PS_DOT);
    // The profile: 100 mmHg spans half the tube. The owner's values stay as they are.
    const int n = StudyChannels(), xc = StudyMidX();
    // These are the outer sides of the two strips, matching where DrawStudyStrips puts them; the
    // rings span the same width.
    const int stripLeft = LeftWallX() + m_stripOffset, stripRight = stripLeft + 2 * m_stripWidth + m_lumenWidth;
    const float scale = (float)(xc - stripLeft - 1) / 100.0f;
    m_profileValues.resize(n);
    // With the mid line at 141 and the strip at 60 the scale is 0.8: 50 mmHg becomes 40 pixels,
    // 150 is capped at 100 and gives 80, and -30 is raised to -10 and gives -8.
    for (int i = 0; i < n; ++i)
        m_profileValues[i] = (int)((float)std::clamp(m_channelValues[i], -10, 100) * scale);
    // Must precede the rings, which read the finished curve points.
    BuildProfileCurve(m_profileValues.data(), m_imageHeight, n, true);
    if (g_hrmDisplay.view3D)
        DrawStudyRings(dc, st->colorBuffer, stripLeft, stripRight);
    // Follows the rings, whose filled ellipses would otherwise hide the curve.
    if (g_hrmDisplay.pressureCurve)
        DrawStudyProfile(dc, 0, m_pressureBottom - m_pressureTop);
    // The queued texts are written after all drawing, so strips, rings and guide lines cannot
    // cover them.
    WriteLabels(dc);
    ClearDragOffsets(st);
}
