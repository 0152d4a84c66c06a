/*
 * Turns bitmap resources into masked image lists and hands them to the tool bar control, one list
 * per button state. LoadToolBarImages goes through the normal, hot and disabled bitmaps in that
 * order and stops at the first failure. SetToolBarImageList does the work for one state: it loads
 * the bitmap, takes the mask colour from a corner pixel, builds the list and keeps it in m_lists
 * before the control gets it.
 */
#include "analysis/shell/TrueColorToolBar.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ResourceTable.h"

BOOL CTrueColorToolBar::LoadToolBarImages(int buttonWidth, UINT normalId, UINT hotId, UINT disabledId)
{
    if (!SetToolBarImageList(TB_SETIMAGELIST, normalId, buttonWidth))
        return FALSE;
    if (hotId != 0 && !SetToolBarImageList(TB_SETHOTIMAGELIST, hotId, buttonWidth))
        return FALSE;
    if (disabledId != 0)
        return SetToolBarImageList(TB_SETDISABLEDIMAGELIST, disabledId, buttonWidth);
    return TRUE;
}

BOOL CTrueColorToolBar::SetToolBarImageList(UINT message, UINT bitmapId, int buttonWidth)
{
    // The message doubles as the index into m_lists; a value that is neither the normal nor the
    // hot message counts as disabled.
    const int state = message == TB_SETIMAGELIST ? 0 : message == TB_SETHOTIMAGELIST ? 1 : 2;
    CBitmap bitmap;
    BITMAP info{};
    // The button width is tested first because it is the divisor of the image count below.
    if (buttonWidth <= 0 || !LoadBitmapResource(bitmapId, bitmap) || !bitmap.GetBitmap(&info) ||
        info.bmWidth <= 0 || info.bmHeight <= 0)
        return FALSE;
    // The first stored pixel of a bottom-up bitmap is its bottom-left one.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    const COLORREF mask = dc.GetPixel(0, info.bmHeight - 1);
    // The bitmap has to leave the device context before it is added, since a bitmap still selected
    // into one cannot be used by the image list.
    dc.SelectObject(previous);
    CImageList list;
    // A bitmap 160 wide with buttons of 16 gives room for 10 images.
    if (!list.Create(buttonWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, info.bmWidth / buttonWidth, 0) ||
        list.Add(&bitmap, mask) < 0)
        return FALSE;
    // The control is given the address of the member, because the local list ends with this call.
    m_lists[state] = list;
    CToolBarCtrl& control = GetToolBarCtrl();
    if (state == 0)
        control.SetImageList(&m_lists[0]);
    else if (state == 1)
        control.SetHotImageList(&m_lists[1]);
    else
        control.SetDisabledImageList(&m_lists[2]);
    return TRUE;
}
