#pragma once
// The tool bar of the analysis program's windows: its button images come from true-colour
// bitmaps, one each for the normal, hot and disabled states.
#include "platform/ui/CImageList.h"
#include "platform/ui/CToolBar.h"

// The image lists a tool bar takes.
inline constexpr UINT TB_SETIMAGELIST = 0x0430;
inline constexpr UINT TB_SETHOTIMAGELIST = 0x0434;
inline constexpr UINT TB_SETDISABLEDIMAGELIST = 0x0436;

class CTrueColorToolBar : public CToolBar {
public:
    // A hot or disabled id of 0 keeps that state's default images. FALSE at the first bitmap
    // that cannot be loaded; the states after it are left as they were.
    BOOL LoadToolBarImages(int buttonWidth, UINT normalId, UINT hotId, UINT disabledId);
    // The bitmap as a masked 24-bit image list of button-width images (its first stored pixel
    // the mask colour), handed to the tool bar for the state of the message.
    BOOL SetToolBarImageList(UINT message, UINT bitmapId, int buttonWidth);

private:
    CImageList m_lists[3];  // normal, hot, disabled
};
