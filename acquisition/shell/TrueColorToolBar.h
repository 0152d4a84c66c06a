#pragma once
// A tool bar whose buttons take their true-colour images from bitmap resources.
#include "platform/ui/CImageList.h"
#include "platform/ui/CToolBar.h"

class CTrueColorToolBar : public CToolBar {
public:
    // Each bitmap (hot and disabled only when not 0) becomes an image list of the button
    // width and the bitmap's height, its bottom-left pixel the mask colour. FALSE when a bitmap
    // cannot be loaded or a list made.
    BOOL LoadImages(int buttonWidth, UINT normalId, UINT hotId, UINT disabledId);

private:
    BOOL LoadImageList(int buttonWidth, UINT bitmapId, CImageList& list);

    CImageList m_normalImages;
    CImageList m_hotImages;
    CImageList m_disabledImages;
};
