// The mark bar in the band under the topography: one circle per mark in the colour of its
// kind and state, clicks that scroll to a mark or start the analysis, the arrows and the
// picture strip of the diagram layout, and the stepping from mark to mark.
#include <algorithm>
#include <memory>

#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

struct CircleStyle {
    COLORREF pen;
    COLORREF fill;
    // The default lets most styles be written as two colours; only a kind that gets no circle
    // passes false.
    bool drawn = true;
};

const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);
const COLORREF kDarkGreen = RGB(0, 108, 0);

// The index is checked against the size of the record array before it is read. Types not named
// here fall through to g_esoResults.
bool Manual(int i)
{
    if (g_testType == "ODDIS测压")
        return i < kMarkRecordCount && g_oddiResults[i].m_reviewed;
    if (g_testType == "肛直肠测压")
        return i < kMarkRecordCount && g_anoResults[i].m_reviewed;
    if (g_testType == "结肠测压")
        return i < kColonMarkRecordCount && g_colResults[i].m_reviewed;
    return i < kMarkRecordCount && g_esoResults[i].m_uesAnalysed;
}

// The first matching rule decides, so the order of the tests is the priority of the states. The
// index also reads g_markAnalysisActive unchecked, so callers keep it below MarkRecordLimit.
CircleStyle StyleOf(int i, bool diagram)
{
    const bool active = g_markAnalysisActive[i], manual = Manual(i);
    // The fill for kinds that keep their own outline colour: dark green once the record is flagged
    // and the mark is not active, otherwise white.
    const COLORREF a = manual && !active ? kDarkGreen : kWhite;
    if (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压") {
        if (g_testType == "ODDIS测压" && diagram)
            return {kBlack, kWhite};
        if (active && manual)
            return {kRed, kWhite};
        // All three upper study types take the kind from g_esoResults, whichever array Manual
        // reads.
        const CString kind = i < kMarkRecordCount ? g_esoResults[i].m_markKind : CString();
        const bool rest = kind.Left(13) == "Rest Pressure";
        // Rest marks in the diagram layout are held back from this rule so that they reach their
        // own colours below: magenta when flagged, blue outline when not.
        if (manual && !active && (!diagram || !rest))
            return {kDarkGreen, kDarkGreen};
        if (diagram && rest)
            return manual ? CircleStyle{RGB(255, 0, 255), RGB(255, 0, 255)} : CircleStyle{RGB(0, 0, 255), kWhite};
        return {kBlack, kWhite};
    }
    if (g_testType == "肛直肠测压") {
        // Being active comes before the kind, so even a "Relax" mark, otherwise not drawn, gets a
        // red circle while it is active.
        if (active)
            return {kRed, kWhite};
        const CString kind = i < kMarkRecordCount ? g_anoResults[i].m_kind : CString();
        if (kind.Left(13) == "Rest Pressure")
            return {RGB(0, 255, 0), diagram ? a : kWhite};
        if (kind.Left(5) == "Relax")
            return {kBlack, kWhite, false};
        const struct {
            const char* prefix;
            COLORREF pen;
        } kinds[] = {{"Defecation", RGB(0, 255, 0)},      {"Contraction", RGB(128, 0, 128)},
                     {"Long Contraction", RGB(210, 105, 30)}, {"RAIR", RGB(255, 255, 0)},
                     {"Sensation", RGB(255, 0, 255)}};
        // Kinds are matched by prefix, so numbered ones such as "Sensation1" share a colour. "Long
        // Contraction" does not match "Contraction", because the comparison starts at the first
        // letter.
        for (const auto& k : kinds)
            if (kind.Left((int)CString(k.prefix).GetLength()) == k.prefix)
                return {k.pen, a};
        return {kBlack, kWhite};
    }
    if (g_testType == "结肠测压") {
        if (active)
            return {kRed, kWhite};
        const struct {
            const char* kind;
            COLORREF pen;
        } kinds[] = {{"Rest Pressure", RGB(0, 255, 0)}, {"HAPCs", RGB(128, 0, 128)},   {"LAPCs", RGB(255, 0, 255)},
                     {"晨起反射", RGB(255, 165, 0)},    {"胃结肠反射", RGB(0, 0, 255)}, {"Sleep", RGB(0, 255, 255)},
                     {"Eat", RGB(0, 100, 0)},           {"Get up", RGB(95, 158, 160)},  {"Rest", RGB(0, 139, 139)}};
        // Whole names are compared here, which keeps "Rest" and "Rest Pressure" apart; a prefix
        // test would depend on the table order.
        for (const auto& k : kinds)
            if (g_colResults[i].m_kind == k.kind)
                return {k.pen, a};
    }
    return {kBlack, kWhite};
}

void FillTriangle(CDC& dc, const POINT* points)
{
    CRgn region;
    region.CreatePolygonRgn(points, 3, ALTERNATE);
    CBrush black(kBlack);
    dc.FillRgn(&region, &black);
}

// A thumbnail of a w x h picture at (x, y), each pixel the mean of its source box.
void DrawThumbnail(CDC* dc, CDC* source, int w, int h, int x, int y)
{
    const int tw = scloud::kThumbWidth, th = scloud::kThumbHeight;
    for (int ty = 0; ty < th; ++ty) {
        // The lower bound of one row, and of one column below, gives each target pixel at least
        // one source pixel. Pictures smaller than the thumbnail are thus enlarged, and n never
        // stays 0 in the division.
        const int y0 = ty * h / th, y1 = std::max((ty + 1) * h / th, y0 + 1);
        for (int tx = 0; tx < tw; ++tx) {
            const int x0 = tx * w / tw, x1 = std::max((tx + 1) * w / tw, x0 + 1);
            // At most 4 x 4 samples of the box keep a large picture quick.
            const int sx = std::max((x1 - x0) / 4, 1), sy = std::max((y1 - y0) / 4, 1);
            // n counts the samples actually taken, as the whole-number step makes them vary: a box
            // 10 wide has step 2 and gives 5 per row, one 8 wide gives 4.
            int r = 0, g = 0, b = 0, n = 0;
            for (int py = y0; py < y1; py += sy)
                for (int px = x0; px < x1; px += sx) {
                    const COLORREF c = source->GetPixel(px, py);
                    r += GetRValue(c);
                    g += GetGValue(c);
                    b += GetBValue(c);
                    ++n;
                }
            dc->SetPixel(x + tx, y + ty, RGB(r / n, g / n, b / n));
        }
    }
}

}  // namespace

// Converts the scroll position from pixels to samples: a scroll of 300 with 1200 samples over 600
// pixels gives 600. The mark stepping and the choice of picture both measure from this sample.
int scloud::FirstShownSample() const
{
    return m_plotWidth > 0 ? (int)((double)m_scrollPos * m_windowLength / m_plotWidth) : 0;
}

// Paints the bar into m_dcBand and carries out a recorded press on the way, since the circle
// positions are known only here. The result is then copied to the screen and the picture strip
// follows.
void scloud::DrawMarks()
{
    if (!m_displayReady)
        return;
    CWnd* band = Control(IDC_BAND);
    if (!band)
        return;
    m_scrollFull.ShowWindow(m_diagramShown ? SW_HIDE : SW_SHOW);
    m_scrollDiagram.ShowWindow(m_diagramShown ? SW_SHOW : SW_HIDE);
    m_playPanel.ShowWindow(m_diagramShown ? SW_SHOW : SW_HIDE);
    CRect bandRect;
    band->GetClientRect(&bandRect);
    const float B = m_diagramShown ? (float)(bandRect.Width() - m_legendClientRect.Width() - m_diagramRect.Width() - 2)
                                   : (float)(bandRect.Width() - m_legendClientRect.Width());
    if (B <= 0 || !m_dcBand.GetSafeHdc())
        return;
    CDC& dc = m_dcBand;
    // Kept because the loop clears m_markBarClick on a hit, while UpdateCurrentPicture still has
    // to know at the end that this pass began with a click.
    const bool clicked = m_markBarClick;
    dc.FillSolidRect(0, 0, bandRect.Width(), 100, kWhite);
    CPen frame(PS_SOLID, 2, kBlack);
    CBrush white(kWhite);
    CPen* oldPen = dc.SelectObject(&frame);
    CBrush* oldBrush = dc.SelectObject(&white);
    dc.Rectangle(0, 0, (int)B, 19);

    bool drawBar = true;
    if (m_diagramShown) {
        const POINT back[3] = {{0, 10}, {10, 0}, {10, 18}};
        const POINT forward[3] = {{(int)(B - 2), 10}, {(int)(B - 12), 0}, {(int)(B - 12), 18}};
        FillTriangle(dc, back);
        FillTriangle(dc, forward);
        // OnLButtonDown sets m_markBarRedraw; clearing it after acting stops later repaints from
        // stepping again. The outer 12 pixels at each end are the arrows. In the strip a slot is
        // 74 pixels wide: x = 160 with m_pictureFirst = 3 gives 2 + 3 = 5, limited to the last
        // mark.
        if (m_markBarRedraw) {
            const int x = m_markBarPoint.x - m_legendClientRect.right;
            bool acted = true;
            if (x > 0 && x <= 12)
                StepMarkBackward();
            else if (x > B - 12 && x < B)
                StepMarkForward();
            else if (m_markBarAction == 1500 && !g_marks.empty())
                ScrollToMark(1, std::clamp(x / 74 + m_pictureFirst, 0, (int)g_marks.size() - 1));
            else
                acted = false;
            if (acted) {
                m_markBarAction = 500;
                m_markBarRedraw = 0;
                // Leaves out the circles and the copy of the bar for this pass; the picture strip
                // is still brought up to date.
                drawBar = false;
            }
        }
    }
    if (drawBar && m_sampleCount > 0) {
        const int clickX = m_markBarPoint.x - m_legendClientRect.right;
        // Marks beyond the record limit are not drawn, because StyleOf reads arrays indexed by
        // mark number.
        const int count = std::min((int)g_marks.size(), MarkRecordLimit());
        for (int i = 0; i < count; ++i) {
            const markitem& mark = g_marks[i];
            if (!mark.m_inUse)
                continue;
            // The bar spans the whole study, not the shown window: sample 6000 of 12000 on a bar
            // 800 wide sits at 400, with its circle from 392 to 408, cut off at the bar's ends.
            const int x = (int)((double)mark.m_sample * B / m_sampleCount);
            const int left = std::max(x - 8, 0), right = std::min(x + 8, (int)B);
            // Clearing the flag on the first hit lets only one of several overlapping circles
            // answer. The test comes before the style check, so a mark without a circle can still
            // be clicked.
            if (m_markBarClick && left < clickX && clickX <= right) {
                CPen red(PS_SOLID, 1, kRed);
                dc.SelectObject(&red);
                dc.Rectangle(left - 3, -2, right + 3, 23);
                m_markBarClick = false;
                // Until the study is analysed, a click on a mark starts the analysis instead of
                // scrolling, opening the diagram layout first if needed. This path returns without
                // copying the bar, so it has to restore the pen and brush itself.
                if (!g_analysed) {
                    if (!m_diagramShown)
                        OnShowHideDiagram();
                    OnAutoAnalysis();
                    g_analysed = true;
                    dc.SelectObject(oldPen);
                    dc.SelectObject(oldBrush);
                    return;
                }
                if (m_markBarAction == 1000) {
                    ScrollToMark(1, i);
                    // The value 500 marks the press as used, so the next repaint does not scroll
                    // again.
                    m_markBarAction = 500;
                }
            }
            const CircleStyle style = StyleOf(i, m_diagramShown);
            if (!style.drawn)
                continue;
            CPen pen(PS_SOLID, 2, style.pen);
            CBrush fill(style.fill);
            dc.SelectObject(&pen);
            dc.SelectObject(&fill);
            dc.Ellipse(left, 1, right, 17);
        }
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    CDC* screen = band->GetDC();
    if (drawBar) {
        const int width = m_diagramShown ? m_scrollRect.right - m_diagramRect.Width() - m_scrollRect.left
                                         : bandRect.Width() - m_scrollRect.left;
        // In the diagram layout the copy is 79 rows high and reaches over the picture strip's
        // area, so the strip has to be painted after it.
        screen->BitBlt(m_scrollRect.left, 21, width, m_diagramShown ? 79 : 19, &dc, 0, 0, SRCCOPY);
    }
    const int offset = UpdateCurrentPicture(clicked);
    CreateLabelBitmaps(screen, m_pictureCurrent, offset);
    band->ReleaseDC(screen);
}

// The feature-picture strip under the bar: numbered thumbnails, the current one framed red;
// white while there are no pictures.
void scloud::CreateLabelBitmaps(CDC* dc, int current, int offset)
{
    const int left = m_leftMargin;
    const int right = m_diagramShown ? m_leftMargin + m_screenWidth * 700 / 1024 : m_scrollRect.right;
    dc->FillSolidRect(left, 41, right - left, 59, kWhite);
    if (m_pictureCount <= 0 || m_pictureFirst < 0 || m_pictureFirst >= m_pictureCount)
        return;
    // A slot is a 72 pixel picture and a 2 pixel gap; the added 2 is for the gap the last slot
    // does not need. A width of 700 gives 702 / 74 = 9 slots.
    const int slotCount = (right - left + 2) / 74;
    // Scrolls just far enough to keep the current picture in the last slot: with 9 slots, picture
    // 11 makes 3 the first, while pictures 0 to 8 leave it at 0. DrawMarks uses the same
    // m_pictureFirst to find the picture under a click.
    m_pictureFirst = current > slotCount - 1 ? current - slotCount + 1 : 0;
    CFont numbers;
    numbers.CreatePointFont(80, "Times New Roman", dc);
    CFont* oldFont = dc->SelectObject(&numbers);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    for (int i = 0; i < m_pictureCount && left + 72 + 74 * i <= right; ++i) {
        const int x = left + 74 * i;
        const int k = m_pictureFirst + i;
        // A slot past the last picture, or whose picture is null, stays white.
        if (i < m_pictureCount - m_pictureFirst && k < (int)m_featurePictures.size() && m_featurePictures[k]) {
            CDC source;
            source.CreateCompatibleDC(dc);
            CBitmap* old = source.SelectObject(Thumbnail(k, dc));
            dc->BitBlt(x, 41, kThumbWidth, kThumbHeight, &source, 0, 0, SRCCOPY);
            // The bitmap belongs to the thumbnail cache and can be selected into only one device
            // context at a time, so it is released before source goes away.
            source.SelectObject(old);
            CString number;
            number.Format("%d", k + 1);
            dc->TextOut(x, 61, number);
        }
        // The offset moves the red frame left past marks that are not in use: current 5 with
        // offset 1 and first picture 0 frames slot 4.
        if (current >= 0 && current - offset - m_pictureFirst == i) {
            CPen red(PS_SOLID, 2, kRed);
            CPen* old = dc->SelectObject(&red);
            const POINT box[5] = {{x, 41}, {x + 72, 41}, {x + 72, 101}, {x, 101}, {x, 41}};
            dc->Polyline(box, 5);
            dc->SelectObject(old);
        }
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

// The strip's copy of picture k, made when first asked for.
CBitmap* scloud::Thumbnail(int k, CDC* dc)
{
    // The cache is dropped only when the number of pictures changes; code that replaces a picture
    // and keeps the count has to clear m_pictureThumbnails itself.
    if (m_pictureThumbnails.size() != m_featurePictures.size()) {
        m_pictureThumbnails.clear();
        m_pictureThumbnails.resize(m_featurePictures.size());
    }
    std::unique_ptr<CBitmap>& thumbnail = m_pictureThumbnails[k];
    if (!thumbnail) {
        // Picture k must exist; CreateLabelBitmaps checks that before asking.
        CBitmap& picture = *m_featurePictures[k];
        BITMAP info{};
        picture.GetBitmap(&info);
        thumbnail = std::make_unique<CBitmap>();
        // Made compatible with dc and not with target, because a new memory context holds a
        // monochrome bitmap and would give a monochrome copy.
        thumbnail->CreateCompatibleBitmap(dc, kThumbWidth, kThumbHeight);
        CDC source, target;
        source.CreateCompatibleDC(dc);
        target.CreateCompatibleDC(dc);
        CBitmap* oldSource = source.SelectObject(&picture);
        CBitmap* oldTarget = target.SelectObject(thumbnail.get());
        // An empty picture leaves this white background as its thumbnail.
        target.FillSolidRect(0, 0, kThumbWidth, kThumbHeight, kWhite);
        if (info.bmWidth > 0 && info.bmHeight > 0)
            DrawThumbnail(&target, &source, info.bmWidth, info.bmHeight, 0, 0);
        source.SelectObject(oldSource);
        target.SelectObject(oldTarget);
    }
    return thumbnail.get();
}

// The picture of the first mark after the first shown sample; the offset counts the marks
// without their valid flag at or before it. The full-width layout keeps the current picture.
int scloud::UpdateCurrentPicture(bool clicked)
{
    if (!m_diagramShown)
        return 0;
    const int F = FirstShownSample();
    // These two types choose from g_featureMarkSamples, look at m_markBarClick rather than the
    // argument, and have no offset.
    if (g_testType == "肛直肠测压" || g_testType == "结肠测压") {
        if (m_pictureCount > 0 && m_markBarClick)
            for (int j = 0; j < m_pictureCount && j < kMarkRecordCount; ++j)
                if (g_featureMarkSamples[j] > F) {
                    m_pictureCurrent = j;
                    break;
                }
        return 0;
    }
    // With F = 500 and marks at 100 (not in use), 300 and 700, the offset becomes 1 and the
    // current picture 2, so the frame lands in slot 1. Without a click the picture stays and the
    // offset is 0.
    int offset = 0;
    if (!g_marks.empty() && clicked)
        for (size_t i = 0; i < g_marks.size(); ++i) {
            const markitem& mark = g_marks[i];
            if (mark.m_sample > F && mark.m_inUse) {
                m_pictureCurrent = (int)i;
                break;
            }
            if (!mark.m_inUse && mark.m_sample <= F)
                ++offset;
        }
    return offset;
}

// Finds the first feature sample after the left edge and returns its neighbour, held inside the
// list. With samples 100, 500, 900 and the edge at 300 that is index 1, so forward gives 2 and
// backward 0. If none lies after the edge, start is returned.
int scloud::FindMarkIndex(int start, int count, bool forward) const
{
    if (start > count - 1 || start < 0)
        return 0;
    const int F = FirstShownSample();
    int result = start;
    for (int j = 0; j < count && j < kMarkRecordCount; ++j)
        if (g_featureMarkSamples[j] > F) {
            result = forward ? std::min(j + 1, count - 1) : std::max(j - 1, 0);
            break;
        }
    return result >= 0 && result < count ? result : 0;
}

void scloud::StepMarkBackward()
{
    if (g_testType == "肛直肠测压" || g_testType == "结肠测压") {
        ScrollToMark(1, FindMarkIndex(0, m_pictureCount, false));
        return;
    }
    const int n = std::min((int)g_marks.size(), MarkRecordLimit());
    if (n <= 0)
        return;
    const int F = FirstShownSample();
    int index = 0;
    // Neighbouring entries are compared, so the search relies on the marks being in sample order.
    // With marks at 100, 500 and 900, an edge at 600 gives index 1 and an edge at 1000 the last
    // mark; before the first mark it is 0.
    for (int i = 0; i + 1 < n; ++i) {
        const markitem &a = g_marks[i], &b = g_marks[i + 1];
        if (!a.m_inUse || !b.m_inUse)
            continue;
        if (F < g_marks[0].m_sample) {
            index = 0;
            break;
        }
        if (a.m_sample < F && F < b.m_sample) {
            index = i;
            break;
        }
        if (g_marks[n - 1].m_sample < F) {
            index = n - 1;
            break;
        }
    }
    ScrollToMark(1, index);
}

void scloud::StepMarkForward()
{
    if (g_testType == "肛直肠测压") {
        ScrollToMark(1, FindMarkIndex(0, m_pictureCount, true));
        return;
    }
    const int n = std::min((int)g_marks.size(), MarkRecordLimit());
    if (n <= 0)
        return;
    const int F = FirstShownSample();
    // The latest sample in use, leaving out the final mark; an edge beyond it goes straight to
    // that final mark.
    int last = 0;
    for (int i = 0; i + 1 < n; ++i)
        if (g_marks[i].m_inUse)
            last = std::max(last, g_marks[i].m_sample);
    int index = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const markitem &a = g_marks[i], &b = g_marks[i + 1];
        if (!a.m_inUse)
            continue;
        if (last < F) {
            index = n - 1;
            break;
        }
        if (b.m_inUse && a.m_sample < F && F < b.m_sample) {
            // Aims one past the mark that follows the edge: with marks at 100, 500 and 900 and the
            // edge at 300, i is 0 and the target is 2. Near the end i + 2 can pass the list, which
            // the limit in the last line catches.
            index = i + 2;
            break;
        }
        // A mark more than 200 samples ahead is itself the target; a nearer one is passed over for
        // the next. From edge 0, a first mark at 300 gives index 0 and one at 100 gives index 1.
        if (a.m_sample - F > 200) {
            index = i;
            break;
        }
        if (F < a.m_sample) {
            index = i + 1;
            break;
        }
    }
    ScrollToMark(1, std::min(index, n - 1));
}

// Nothing moves before the feature pictures are built, nor with more than 100 of them.
void scloud::StepMark(int direction)
{
    if (m_pictureCount < 0 || m_pictureCount > 100)
        return;
    if (direction > 0)
        StepMarkForward();
    else
        StepMarkBackward();
    CWnd* band = Control(IDC_BAND);
    if (!band)
        return;
    // For the upper types each step chooses the picture again; for the other two it changes only
    // while a mark bar click is pending. This comes after the step because the choice is made from
    // the scroll position.
    const bool upper = g_testType != "肛直肠测压" && g_testType != "结肠测压";
    const int offset = UpdateCurrentPicture(upper || m_markBarClick);
    CDC* screen = band->GetDC();
    CreateLabelBitmaps(screen, m_pictureCurrent, offset);
    band->ReleaseDC(screen);
}
