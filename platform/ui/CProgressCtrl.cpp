#include "platform/ui/CProgressCtrl.h"

#include <QProgressBar>

#include "platform/ui/DialogTemplate.h"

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
    b->setValue(position);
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
    b->setValue(next);
    return previous;
}
