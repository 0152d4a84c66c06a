/*
 * Builds a status bar from a plain QWidget with one QLabel per pane, kept in m_panes in index
 * order. Create has to come before SetIndicators, which fills the list that the index-based
 * methods check against. Layout turns widths and styles into label positions; it runs after the
 * panes or their settings change and when the widget is resized. Pane texts are GBK for callers
 * and converted on the way to and from Qt.
 */
#include "platform/ui/CStatusBar.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <functional>

#include "platform/base/Gbk.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WndWidget.h"

namespace {

constexpr int kHeight = CStatusBar::kRowHeight;

// Lays the panes out again when the bar's width changes.
class ResizeFilter : public QObject {
public:
    ResizeFilter(QObject* parent, std::function<void()> layout) : QObject(parent), m_layout(std::move(layout)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            m_layout();
        return false;
    }

private:
    std::function<void()> m_layout;
};

} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent || !parent->m_hWnd || m_hWnd)
        return FALSE;
    auto* bar = new QWidget(parent->m_hWnd);
    bar->setProperty("platform.id", id);
    // A bar draws its own face over whatever its window's surface holds there.
    bar->setAutoFillBackground(true);
    // CWnd::RepositionBars docks only children that carry this property; without it the bar would
    // be passed over and its height not taken from the free area.
    bar->setProperty("platform.bar", (style & CBRS_ALIGN_TOP) ? "top" : "bottom");
    bar->resize(parent->m_hWnd->width(), kHeight);
    m_nID = id;
    Attach(bar);
    bar->installEventFilter(new ResizeFilter(bar, [this] { Layout(); }));
    ModifyStyle(0, style);
    bar->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    if (!m_hWnd || (!ids && count > 0))
        return FALSE;
    // The labels are children of the bar's widget, so clearing the list alone would leave the old
    // ones showing under the new.
    for (Pane& p : m_panes)
        delete p.label;
    m_panes.clear();
    BOOL all = TRUE;
    for (int i = 0; i < count; ++i) {
        CString text;
        // An identifier of 0 makes a pane without a text and does not count as missing. A failed
        // load still adds its pane, so indexes keep matching the positions in ids.
        if (ids[i] && !AfxLoadString(ids[i], text))
            all = FALSE;
        auto* label = new QLabel(QString::fromStdString(GbkToUtf8(text.str())), m_hWnd);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->show();
        m_panes.push_back({ids[i], SBPS_NORMAL, 100, label});
    }
    Layout();
    return all;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= (int)m_panes.size())
        return;
    m_panes[(size_t)index].id = id;
    m_panes[(size_t)index].style = style;
    m_panes[(size_t)index].width = width;
    m_panes[(size_t)index].label->setFrameStyle(style & SBPS_NOBORDERS ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
    Layout();
}

// An index out of range leaves the three outputs as the caller set them.
void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    if (index < 0 || index >= (int)m_panes.size())
        return;
    id = m_panes[(size_t)index].id;
    style = m_panes[(size_t)index].style;
    width = m_panes[(size_t)index].width;
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL) {
    if (index < 0 || index >= (int)m_panes.size())
        return FALSE;
    m_panes[(size_t)index].label->setText(QString::fromStdString(GbkToUtf8(text ? text : "")));
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= (int)m_panes.size())
        return CString();
    return CString(Utf8ToGbk(m_panes[(size_t)index].label->text().toStdString()));
}

int CStatusBar::CommandToIndex(UINT id) const {
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return (int)i;
    return -1;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
    if (index < 0 || index >= (int)m_panes.size()) {
        *rect = CRect();
        return;
    }
    // QRect's right and bottom are the last pixels inside, hence the + 1: a label at x 0 with
    // width 100 has right() 99 and gives a right edge of 100.
    const QRect r = m_panes[(size_t)index].label->geometry();
    *rect = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// Layout is not called here; the resize event reaches it through ResizeFilter.
void CStatusBar::SetMinHeight(int height) {
    if (m_hWnd)
        m_hWnd->resize(m_hWnd->width(), std::max(height, kHeight));
}

// Panes from the left at their widths; a stretching pane takes what is left. A pane that would
// pass the bar's right edge starts the next row while the bar has one; otherwise it ends at the
// right edge at the latest, as the control clips it there.
void CStatusBar::Layout() {
    if (!m_hWnd)
        return;
    const int rows = std::max(m_hWnd->height() / kHeight, 1);
    int fixed = 0;
    // Each fixed pane also counts its 2 pixel gap. In a bar 300 wide with fixed panes of 100 and
    // 60, fixed is 164 and a stretching pane gets 136.
    for (const Pane& p : m_panes)
        if (!(p.style & SBPS_STRETCH))
            fixed += p.width + 2;
    int x = 0, row = 0;
    for (const Pane& p : m_panes) {
        const int wanted = (p.style & SBPS_STRETCH) ? std::max(m_hWnd->width() - fixed, 0) : p.width;
        // The x > 0 test keeps a pane wider than the whole bar from leaving an empty row before
        // it.
        if (x > 0 && x + wanted > m_hWnd->width() && row + 1 < rows) {
            x = 0;
            ++row;
        }
        const int width = std::min(wanted, std::max(m_hWnd->width() - x, 0));
        p.label->setGeometry(x, row * kHeight + 2, width, kHeight - 2);
        x += width + 2;
    }
}
