#include "platform/ui/CProgressCtrl.h"

#include <QProgressBar>

#include "platform/ui/DialogTemplate.h"

namespace {

// Qt's bar repaints at once when its value changes; a window's paint handler sets it, so the
// new value is only marked for the next paint.
void SetValue(QProgressBar* bar, int value) {
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
}

} // namespace

QProgressBar* CProgressCtrl::Bar() const { return qobject_cast<QProgressBar*>(m_hWnd); }

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_PROGRESS, "", style | WS_CHILD, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
    if (QProgressBar* b = Bar())
        b->setRange(lower, upper);
}

int CProgressCtrl::SetPos(int position) {
    QProgressBar* b = Bar();
    if (!b)
        return 0;
    const int previous = b->value();
    SetValue(b, position);
    return previous;
}

int CProgressCtrl::GetPos() const { return Bar() ? Bar()->value() : 0; }

int CProgressCtrl::SetStep(int step) {
    QProgressBar* b = Bar();
    if (!b)
        return 0;
    const int previous = b->property("platform.step").isValid() ? b->property("platform.step").toInt() : 10;
    b->setProperty("platform.step", step);
    return previous;
}

// Past the upper end the bar starts again from the lower end.
int CProgressCtrl::StepIt() {
    QProgressBar* b = Bar();
    if (!b)
        return 0;
    const int previous = b->value();
    const int step = b->property("platform.step").isValid() ? b->property("platform.step").toInt() : 10;
    int next = previous + step;
    if (next > b->maximum())
        next = b->minimum() + (next - b->maximum());
    SetValue(b, next);
    return previous;
}
