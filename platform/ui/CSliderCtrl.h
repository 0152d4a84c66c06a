#pragma once
// Trackbars; moving the thumb sends WM_HSCROLL or WM_VSCROLL to the parent.
#include "platform/ui/CWnd.h"

class QSlider;

class CSliderCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    // The thumb's position, also while it is being dragged.
    int GetPos() const;
    void SetPos(int position);
    void SetTicFreq(int frequency);
    int SetPageSize(int size);
    int SetLineSize(int size);

private:
    QSlider* Slider() const;
};
