// Thumbnails, selection and scrolling of the picture window.
#include <algorithm>

#include "libraries/picturereport/BitmapSelReport.h"
#include "platform/gdi/CImage.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/MessageBox.h"

// The number k picks a patient picture and, while it is below g_pictureCount, also the caption
// handed to this call, so later pictures are drawn without one. Positions are relative to
// m_pictureArea; as scrolling moves that whole window, no scroll offset is applied here.
void BitmapSelReport::DrawThumbnail(int k, CBitmap& bitmap, int left, int top, int width, int height) {
    CDC* dc = m_pictureArea.GetDC();
    if (!dc)
        return;
    if (bitmap.GetSafeHandle()) {
        CImage image;
        image.Attach(bitmap);
        image.Draw(*dc, CRect(left, top, left + width, top + height));
        // The image only borrows the handle. Without Detach its destructor would delete the
        // bitmap, and the next repaint would have nothing to draw.
        image.Detach();
    }
    if (k < g_pictureCount) {
        CFont font;
        font.CreatePointFont(80, "Times New Roman", dc);
        CFont* old = dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        // The caption stands 18 units above the picture, so the grid has to leave that much room
        // over each row.
        dc->TextOut(left, top - 18, PictureDescription(k));
        dc->SelectObject(old);
    }
    // The frame comes after the picture so that it lies on top, and the null brush keeps its
    // inside from being filled.
    for (const pictureslot& slot : g_selectionSlots)
        if (slot.selected == 1 && slot.index == k) {
            CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
            CPen* oldPen = dc->SelectObject(&pen);
            CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
            dc->Rectangle(slot.rect.left + 1, slot.rect.top + 1, slot.rect.right - 1, slot.rect.bottom - 1);
            // Pen and brush are put back before the local pen is destroyed, as GDI does not delete
            // an object still selected.
            dc->SelectObject(oldPen);
            dc->SelectObject(oldBrush);
        }
    m_pictureArea.ReleaseDC(dc);
}

void BitmapSelReport::DrawThumbnails() {
    for (int k = 0; k < g_patientPictureCount; ++k)
        DrawThumbnail(k, m_thumbnails[k], g_cellRects[k].left, g_cellRects[k].top, 250, 250);
}

void BitmapSelReport::OnPaint() {
    // Creating the paint DC validates the window; without it WM_PAINT would keep coming. The
    // drawing itself goes through the picture area's own DC.
    CPaintDC dc(this);
    DrawThumbnails();
}

LRESULT BitmapSelReport::OnShowWindowMessage(WPARAM, LPARAM) {
    Default();
    DrawThumbnails();
    return 0;
}

void BitmapSelReport::OnLButtonDown(UINT flags, CPoint point) {
    // The area is shifted up by the scroll offset, so adding it turns a dialog point into an area
    // point: a click at y 100 with offset 300 is tested at y 400.
    const CPoint hit(point.x, point.y + g_scrollOffset);
    for (int k = 0; k < g_patientPictureCount; ++k) {
        const CRect& cell = g_cellRects[k];
        if (!(cell.left < hit.x && hit.x < cell.right && cell.top < hit.y && hit.y < cell.bottom))
            continue;
        // A click toggles the picture: a held place is freed, otherwise the first free place is
        // taken. If places 0, 1 and 2 are held and 1 is freed, the next picture goes into 1, so
        // places do not follow the order of clicks.
        auto held = std::find_if(std::begin(g_selectionSlots), std::end(g_selectionSlots),
                                 [k](const pictureslot& s) { return s.selected == 1 && s.index == k; });
        if (held != std::end(g_selectionSlots)) {
            held->selected = 0;
            held->index = -1;
        } else {
            auto free = std::find_if(std::begin(g_selectionSlots), std::end(g_selectionSlots),
                                     [](const pictureslot& s) { return s.selected == 0; });
            if (free == std::end(g_selectionSlots)) {
                MessageBox("最多只能选择10张图片！", "提示信息", MB_YESNO);
            } else {
                free->selected = 1;
                free->index = k;
                free->rect = cell;
                g_lastSelectedPicture = g_patientPictures[k];
            }
        }
        // A frame lies inside its cell, so the thumbnail drawn again covers a freed one.
        DrawThumbnails();
    }
    // Wheel messages go to the window with the focus.
    SetFocus();
    CDialog::OnLButtonDown(flags, point);
}

void BitmapSelReport::OnRButtonDown(UINT flags, CPoint point) { CDialog::OnRButtonDown(flags, point); }

void BitmapSelReport::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    g_viewHeight = cy;
    // An area 2000 high in a client height of 600 gives a maximum of 1400 and a page of 70; an
    // area that fits gives 0.
    g_scrollMax = std::max(m_pictureAreaRect.Height() - cy, 0);
    g_scrollPage = (g_scrollMax / 10) / 2;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = g_scrollMax;
    info.nPage = (UINT)g_scrollPage;
    info.nPos = 0;
    SetScrollInfo(SB_VERT, &info);
}

// A positive delta scrolls down. Nothing is clamped here, so the caller has to keep the new
// position between 0 and g_scrollMax. Hit testing relies on g_scrollOffset matching the moved
// window.
void BitmapSelReport::ScrollBy(int delta) {
    g_scrollPos += delta;
    SetScrollPos(SB_VERT, g_scrollPos);
    m_pictureArea.MoveWindow(0, -g_scrollPos, m_pictureAreaRect.Width(), m_pictureAreaRect.Height());
    g_scrollOffset = g_scrollPos;
}

void BitmapSelReport::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    const int range = m_pictureAreaRect.Height() - g_viewHeight;
    const int p = g_scrollPos;
    auto up = [&](int step) {
        if (p > 0)
            ScrollBy(-std::min(step, p));
    };
    // Steps are cut at the end: with a range of 1400 a line is 14, but at 1395 only 5 are moved. A
    // negative range, when the area fits, makes this do nothing.
    auto down = [&](int step) {
        if (p < range)
            ScrollBy(std::min(step, range - p));
    };
    switch (code) {
    case SB_LINEUP: up(range / 100); break;
    case SB_LINEDOWN: down(range / 100); break;
    case SB_PAGEUP: up(range / 10); break;
    case SB_PAGEDOWN: down(range / 10); break;
    case SB_THUMBPOSITION:
        // The bar stops a page short of its maximum, so positions near its end count as the end.
        // With maximum 1400 and page 70 the thumb reaches 1331, and from 1328 on the view goes to
        // 1400.
        ScrollBy(((int)position >= g_scrollMax - g_scrollPage - 2 ? g_scrollMax : (int)position) - p);
        break;
    case SB_THUMBTRACK: ScrollBy((int)position - p); break;
    case SB_TOP: ScrollBy(-p); break;
    case SB_BOTTOM: ScrollBy(g_scrollMax - p); break;
    default: return;
    }
    CDialog::OnVScroll(code, position, bar);
}

BOOL BitmapSelReport::OnMouseWheel(UINT flags, short delta, CPoint point) {
    if (delta < 0) {
        if (g_scrollPos < g_scrollMax)
            ScrollBy(std::min(10, g_scrollMax - g_scrollPos));
        else
            g_scrollPos = g_scrollOffset = g_scrollMax;
    } else {
        if (g_scrollPos > 0)
            ScrollBy(-std::min(10, g_scrollPos));
        else
            g_scrollPos = g_scrollOffset = 0;
    }
    return CDialog::OnMouseWheel(flags, delta, point);
}
