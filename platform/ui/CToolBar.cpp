/*
 * Runs a tool bar on a QToolBar whose actions carry command identifiers. LoadToolBar reads the
 * template, has SetButtons build the actions and then fills the normal image list from the bitmap;
 * UpdateIcons deals the images out to the actions in order. A click goes to the owner as
 * WM_COMMAND. For a tool tip the event filter turns Qt's request into a WM_NOTIFY to the owner,
 * with the command's string resource as the fallback.
 */
#include "platform/ui/CToolBar.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>
#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/ControlEventFilter.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/ToolTipWindow.h"

namespace {

// Asks the owner for a button's tool tip when Qt wants to show one.
class ToolTipFilter : public QObject {
public:
    explicit ToolTipFilter(CToolBar* bar) : QObject(bar->Bar()), m_bar(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* button = qobject_cast<QToolButton*>(watched);
        if (!button || !button->defaultAction())
            return false;
        const int index = m_bar->CommandToIndex(button->defaultAction()->data().toUInt());
        const CString text = m_bar->GetToolTipText(index);
        auto* help = static_cast<QHelpEvent*>(event);
        m_bar->TipWindow()->ShowAt(help->globalPos(), QString::fromStdString(GbkToUtf8(text.str())));
        // Consuming the event keeps Qt from showing a tip of its own as well.
        return true;
    }

private:
    CToolBar* m_bar;
};

} // namespace

UINT ToolTipToolId(const NMHDR* header) {
    // The header is the first member of the request, so this cast holds only for headers that come
    // from a tool-tip notification.
    const auto* request = reinterpret_cast<const TOOLTIPTEXT*>(header);
    if (!(request->uFlags & TTF_IDISHWND))
        return (UINT)header->idFrom;
    CWnd* tool = CWnd::FromHandle(reinterpret_cast<HWND>(header->idFrom));
    return tool ? (UINT)tool->GetDlgCtrlID() : 0;
}

CToolBar::CToolBar() : m_ctrl(this) {}

QToolBar* CToolBar::Bar() const { return qobject_cast<QToolBar*>(m_hWnd); }

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateEx(parent, 0, style, CRect(), id); }

BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect, UINT id) {
    if (!parent || !parent->m_hWnd || m_hWnd)
        return FALSE;
    auto* bar = new QToolBar(parent->m_hWnd);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setProperty("platform.id", id);
    // A bar draws its own face over whatever its window's surface holds there.
    bar->setAutoFillBackground(true);
    bar->setProperty("platform.bar", (style & CBRS_ALIGN_BOTTOM) ? "bottom" : "top");
    m_nID = id;
    Attach(bar);
    SetOwner(parent);
    ModifyStyle(0, style);
    bar->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    const ToolBarTemplate* t = ResourceTable::FindToolBar(resourceId);
    if (!t || !Bar())
        return FALSE;
    // The size has to be set before SetButtons, which fixes each button at it: images of 16 by 15
    // give buttons of 23 by 21.
    m_buttonSize = CSize(t->buttonWidth + 7, t->buttonHeight + 6);
    if (!SetButtons(t->commands.data(), (int)t->commands.size()))
        return FALSE;
    CBitmap bitmap;
    // A missing bitmap is no failure: the buttons work without pictures and the result is still
    // TRUE.
    if (LoadBitmapResource(resourceId, bitmap)) {
        m_resourceImages.Create(t->buttonWidth, t->buttonHeight, ILC_COLOR24 | ILC_MASK, 0, 0);
        m_resourceImages.Add(&bitmap, RGB(192, 192, 192));
        m_images[0] = &m_resourceImages;
        UpdateIcons();
    }
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    QToolBar* bar = Bar();
    if (!bar || (!ids && count > 0))
        return FALSE;
    bar->clear();
    m_ids.assign(ids, ids + count);
    for (UINT id : m_ids) {
        // A 0 becomes a separator but keeps its place in m_ids, so indexes count separators.
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(QString());
        a->setData(id);
        // The bar as context object ends the connection with the widget. The owner is looked up at
        // the click, so a later SetOwner takes effect, and an lParam of 0 lets CWnd::OnCommand
        // pass the command on to further owners.
        QObject::connect(a, &QAction::triggered, bar, [this, id] {
            if (CWnd* owner = GetOwner())
                owner->SendMessage(WM_COMMAND, id, 0);
        });
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
            button->setFixedSize(m_buttonSize.cx, m_buttonSize.cy);
            button->installEventFilter(new ToolTipFilter(this));
            TipWindow()->Follow(button);
        }
    }
    UpdateIcons();
    return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
    m_buttonSize = CSize(button);
    if (QToolBar* bar = Bar())
        bar->setIconSize(QSize(image.cx, image.cy));
}

QAction* CToolBar::ActionOf(UINT id) const {
    if (!Bar())
        return nullptr;
    // A separator's empty data reads as 0, so without the test a search for 0 would find one.
    for (QAction* a : Bar()->actions())
        if (!a->isSeparator() && a->data().toUInt() == id)
            return a;
    return nullptr;
}

UINT CToolBar::GetItemID(int index) const { return index >= 0 && index < (int)m_ids.size() ? m_ids[(size_t)index] : 0; }

int CToolBar::CommandToIndex(UINT id) const {
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return (int)i;
    return -1;
}

CString CToolBar::GetToolTipText(int index) const {
    const UINT id = GetItemID(index);
    CWnd* owner = GetOwner();
    if (!id || !owner || !m_hWnd)
        return CString();
    TOOLTIPTEXT request{};
    request.hdr.hwndFrom = TipWindow();
    request.hdr.idFrom = id;
    request.hdr.code = TTN_NEEDTEXTA;
    owner->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&request));
    // A text pointer set by the owner wins over the buffer in the request.
    if (request.lpszText)
        return CString(request.lpszText);
    // An owner that handled the request but left the buffer empty gets an empty text, not the
    // string resource. strnlen bounds the length, as a full buffer may have no terminator.
    if (request.szText[0] || !owner->DefaultRequested())
        return CString(request.szText, (int)strnlen(request.szText, sizeof(request.szText)));
    // Nobody answered: the command's string resource.
    return LoadToolTipText(id);
}

ToolTipWindow* CToolBar::TipWindow() const {
    // Made on first use. The QPointer turns null when the bar's widget deletes the window, so a
    // bar created later gets a new one.
    if (!m_tip && Bar())
        m_tip = new ToolTipWindow(Bar());
    return m_tip;
}

void CToolBar::UpdateIcons() {
    QToolBar* bar = Bar();
    if (!bar || !m_images[0])
        return;
    bar->setIconSize(QSize(m_images[0]->Width(), m_images[0]->Height()));
    // Images are numbered without separators: for the commands A, 0, B the button A takes image 0
    // and B image 1.
    int image = 0;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            continue;
        QIcon icon;
        const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Active, QIcon::Disabled};
        // A list that is absent or too short adds nothing for its mode, and Qt then derives that
        // look from the pictures the icon has.
        for (int k = 0; k < 3; ++k)
            if (m_images[k] && image < m_images[k]->GetImageCount())
                icon.addPixmap(QPixmap::fromImage(m_images[k]->Image(image)), modes[k]);
        a->setIcon(icon);
        ++image;
    }
}
