#include "platform/ui/CScrollBar.h"

#include <QAccessible>
#include <QEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/DialogTemplate.h"

namespace {

// Before the bar handles input, its value catches up with a thumb moved by MoveThumb.
class ValueCatchUp : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
            if (auto* b = qobject_cast<QScrollBar*>(watched)) {
                if (!b->isSliderDown() && b->value() != b->sliderPosition()) {
                    const QSignalBlocker block(b);
                    b->setValue(b->sliderPosition());
                }
            }
            break;
        default:
            break;
        }
        return false;
    }
};

// The bar's thumb and position to pos, signals blocked by the caller. Qt's value setter tells
// accessibility clients of every change and looks the bar up in its accessibility cache even
// when there is none, which allocates: without a client only the thumb moves, and the value
// follows before the bar handles input or its range changes.
void MoveThumb(QScrollBar* b, int pos) {
    pos = std::clamp(pos, b->minimum(), b->maximum());
    if (QAccessible::isActive() || b->isSliderDown()) {
        b->setValue(pos);
        return;
    }
    const bool tracking = b->hasTracking();
    b->setTracking(false);  // no slider action, which would tell the parent of the move
    b->setSliderPosition(pos);
    b->setTracking(tracking);
}

// The value caught up with the thumb, before anything that reads it.
void CatchUp(QScrollBar* b) {
    if (b->value() != b->sliderPosition() && !b->isSliderDown()) b->setValue(b->sliderPosition());
}

}  // namespace

void CScrollBar::FollowThumbOnInput(QScrollBar* bar) {
    static ValueCatchUp filter;
    bar->installEventFilter(&filter);
}

QScrollBar* CScrollBar::Bar() const { return qobject_cast<QScrollBar*>(m_hWnd); }

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_SCROLLBAR, "", style | WS_CHILD, rect, parent, id);
}

int CScrollBar::SetScrollPos(int pos, BOOL) {
    QScrollBar* b = Bar();
    if (!b)
        return 0;
    const int previous = b->sliderPosition();
    const QSignalBlocker block(b);
    MoveThumb(b, pos);
    return previous;
}

int CScrollBar::GetScrollPos() const { return Bar() ? Bar()->sliderPosition() : 0; }

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL) {
    if (QScrollBar* b = Bar()) {
        const QSignalBlocker block(b);
        CatchUp(b);
        b->setRange(minPos, maxPos);
    }
}

// The class library's maximum includes the page: Qt's maximum is nMax − nPage + 1.
BOOL CScrollBar::SetScrollInfo(const SCROLLINFO* info, BOOL) {
    QScrollBar* b = Bar();
    if (!b || !info)
        return FALSE;
    const QSignalBlocker block(b);
    SCROLLINFO now{};
    GetScrollInfo(&now);
    if (info->fMask & SIF_RANGE) { now.nMin = info->nMin; now.nMax = info->nMax; }
    if (info->fMask & SIF_PAGE) now.nPage = info->nPage;
    const int page = std::max<int>((int)now.nPage, 1);
    b->setPageStep(page);
    const int maxPos = std::max(now.nMin, now.nMax - page + 1);
    if (b->minimum() != now.nMin || b->maximum() != maxPos) {
        CatchUp(b);
        b->setRange(now.nMin, maxPos);
    }
    if (info->fMask & SIF_POS)
        MoveThumb(b, info->nPos);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
    QScrollBar* b = Bar();
    if (!b || !info)
        return FALSE;
    if (mask & SIF_RANGE) { info->nMin = b->minimum(); info->nMax = b->maximum() + b->pageStep() - 1; }
    if (mask & SIF_PAGE) info->nPage = (UINT)b->pageStep();
    if (mask & SIF_POS) info->nPos = b->sliderPosition();
    if (mask & SIF_TRACKPOS) info->nTrackPos = b->sliderPosition();
    return TRUE;
}
