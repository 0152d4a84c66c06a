#include "platform/ui/CScrollBar.h"

#include <QScrollBar>
#include <algorithm>

#include "platform/ui/DialogTemplate.h"

QScrollBar* CScrollBar::Bar() const { return qobject_cast<QScrollBar*>(m_hWnd); }

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_SCROLLBAR, "", style | WS_CHILD, rect, parent, id);
}

int CScrollBar::SetScrollPos(int pos, BOOL) {
    QScrollBar* b = Bar();
    if (!b)
        return 0;
    const int previous = b->value();
    const QSignalBlocker block(b);
    b->setValue(pos);
    return previous;
}

int CScrollBar::GetScrollPos() const { return Bar() ? Bar()->value() : 0; }

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL) {
    if (QScrollBar* b = Bar()) {
        const QSignalBlocker block(b);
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
    b->setRange(now.nMin, std::max(now.nMin, now.nMax - page + 1));
    if (info->fMask & SIF_POS)
        b->setValue(info->nPos);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
    QScrollBar* b = Bar();
    if (!b || !info)
        return FALSE;
    if (mask & SIF_RANGE) { info->nMin = b->minimum(); info->nMax = b->maximum() + b->pageStep() - 1; }
    if (mask & SIF_PAGE) info->nPage = (UINT)b->pageStep();
    if (mask & SIF_POS) info->nPos = b->value();
    if (mask & SIF_TRACKPOS) info->nTrackPos = b->sliderPosition();
    return TRUE;
}
