/*
 * Turns bitmap resources into masked image lists and hands them to the tool bar control for its
 * normal, hot and disabled button states. LoadImages builds each list through LoadImageList and
 * attaches it only once it is complete. The lists are members because the control keeps using them
 * while it draws, so they must live as long as the bar.
 */
#include "acquisition/shell/TrueColorToolBar.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ResourceTable.h"

// The mask colour is the bitmap's bottom-left pixel.
BOOL CTrueColorToolBar::LoadImageList(int buttonWidth, UINT bitmapId, CImageList& list)
{
    CBitmap bitmap;
    BITMAP info{};
    if (buttonWidth <= 0 || !LoadBitmapResource(bitmapId, bitmap) || !bitmap.GetBitmap(&info) ||
        info.bmWidth <= 0 || info.bmHeight <= 0)
        return FALSE;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    // The pixel has to be read while the bitmap is selected; the bitmap is then deselected before
    // the image list takes it.
    const COLORREF mask = dc.GetPixel(0, info.bmHeight - 1);
    dc.SelectObject(previous);
    list.DeleteImageList();
    // Whole buttons only: a bitmap 100 wide with buttons of 16 gives 6 images.
    const int count = info.bmWidth / buttonWidth;
    return list.Create(buttonWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, count, 1) && list.Add(&bitmap, mask) >= 0;
}

// Stops at the first failure, so images attached before it stay in use even though the result is
// FALSE.
BOOL CTrueColorToolBar::LoadImages(int buttonWidth, UINT normalId, UINT hotId, UINT disabledId)
{
    if (!LoadImageList(buttonWidth, normalId, m_normalImages))
        return FALSE;
    GetToolBarCtrl().SetImageList(&m_normalImages);
    if (hotId != 0) {
        if (!LoadImageList(buttonWidth, hotId, m_hotImages))
            return FALSE;
        GetToolBarCtrl().SetHotImageList(&m_hotImages);
    }
    if (disabledId != 0) {
        if (!LoadImageList(buttonWidth, disabledId, m_disabledImages))
            return FALSE;
        GetToolBarCtrl().SetDisabledImageList(&m_disabledImages);
    }
    return TRUE;
}
