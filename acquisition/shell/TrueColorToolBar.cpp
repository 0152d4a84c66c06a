#include "acquisition/shell/TrueColorToolBar.h"

#include <QImage>

#include "platform/gdi/CBitmap.h"
#include "platform/ui/ResourceTable.h"

BOOL CTrueColorToolBar::LoadImageList(int buttonWidth, UINT bitmapId, CImageList& list)
{
    CBitmap bitmap;
    if (buttonWidth <= 0 || !LoadBitmapResource(bitmapId, bitmap) || !bitmap.GetImage() ||
        bitmap.GetImage()->isNull())
        return FALSE;
    const QImage& image = *bitmap.GetImage();
    const QRgb first = image.pixel(0, 0);
    const COLORREF mask = RGB(qRed(first), qGreen(first), qBlue(first));
    list.DeleteImageList();
    const int count = image.width() / buttonWidth;
    return list.Create(buttonWidth, image.height(), ILC_COLOR24 | ILC_MASK, count, 1) &&
           list.Add(&bitmap, mask) >= 0;
}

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
