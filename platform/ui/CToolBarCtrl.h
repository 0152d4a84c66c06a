#pragma once
// The button operations of a tool bar: image lists and button states.
#include "platform/ui/CImageList.h"

class CToolBar;

class CToolBarCtrl {
public:
    explicit CToolBarCtrl(CToolBar* bar) : m_bar(bar) {}
    CImageList* SetImageList(CImageList* list);
    CImageList* SetHotImageList(CImageList* list);
    CImageList* SetDisabledImageList(CImageList* list);
    BOOL EnableButton(int id, BOOL enable = TRUE);
    BOOL CheckButton(int id, BOOL check = TRUE);
    BOOL HideButton(int id, BOOL hide = TRUE);
    BOOL IsButtonEnabled(int id) const;
    BOOL IsButtonHidden(int id) const;
    int GetButtonCount() const;

private:
    CToolBar* m_bar;
};

