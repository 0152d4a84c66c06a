/*
 * Drives a QSlider through trackbar calls. Slider() casts the bound widget anew on each call, so
 * with no widget, or one of another kind, setters do nothing and getters give 0. Changes to the
 * range or position made from code run under a QSignalBlocker, so the slider's own signals stay
 * silent while they happen.
 */
#include "platform/ui/CSliderCtrl.h"

#include <QSlider>

#include "platform/ui/DialogTemplate.h"

QSlider* CSliderCtrl::Slider() const { return qobject_cast<QSlider*>(m_hWnd); }

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TRACKBAR, "", style | WS_CHILD, rect, parent, id);
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL) {
    if (QSlider* s = Slider()) {
        const QSignalBlocker block(s);
        s->setRange(minimum, maximum);
    }
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { SetRange(minimum, GetRangeMax(), redraw); }
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { SetRange(GetRangeMin(), maximum, redraw); }
int CSliderCtrl::GetRangeMin() const { return Slider() ? Slider()->minimum() : 0; }
int CSliderCtrl::GetRangeMax() const { return Slider() ? Slider()->maximum() : 0; }
int CSliderCtrl::GetPos() const { return Slider() ? Slider()->sliderPosition() : 0; }

void CSliderCtrl::SetPos(int position) {
    if (QSlider* s = Slider()) {
        const QSignalBlocker block(s);
        s->setValue(position);
        // setValue clamps to the range, so the thumb follows value() and not the argument: with a
        // range of 0 to 10, SetPos(15) puts both at 10.
        s->setSliderPosition(s->value());
    }
}

void CSliderCtrl::SetTicFreq(int frequency) {
    if (QSlider* s = Slider()) {
        s->setTickInterval(frequency);
        s->setTickPosition(QSlider::TicksBelow);
    }
}

int CSliderCtrl::SetPageSize(int size) {
    QSlider* s = Slider();
    if (!s)
        return 0;
    const int previous = s->pageStep();
    s->setPageStep(size);
    return previous;
}

int CSliderCtrl::SetLineSize(int size) {
    QSlider* s = Slider();
    if (!s)
        return 0;
    const int previous = s->singleStep();
    s->setSingleStep(size);
    return previous;
}
