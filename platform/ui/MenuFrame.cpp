/*
 * Puts a menu bar over a window's existing widget by slipping a new top-level frame around it. The
 * constructor moves the widget into the frame, SetMenu fills the bar, and resizeEvent shares the
 * height between the two. Menu choices and the close button go back to the CWnd as messages.
 * Handlers test m_wnd when they run, because Detach may have cleared it since they were connected.
 */
#include "platform/ui/MenuFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

#include "platform/base/Gbk.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"

MenuFrame::MenuFrame(CWnd* wnd) : QWidget(wnd->m_hWnd->parentWidget()), m_wnd(wnd), m_client(wnd->m_hWnd) {
    // Place and visibility are read before setParent, which hides the widget and makes its
    // position relative to the frame.
    const bool visible = m_client->isVisible();
    const QRect geometry = m_client->geometry();
    setWindowFlags(m_client->windowFlags());
    setWindowModality(m_client->windowModality());
    setWindowTitle(m_client->windowTitle());
    setWindowIcon(m_client->windowIcon());
    m_bar = new QMenuBar(this);
    m_client->setParent(this, Qt::Widget);
    // Lets Of() find the frame from the client widget alone.
    m_client->setProperty("platform.menuFrame", QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    setGeometry(geometry);
    // A reparented widget stays hidden until shown; it appears on screen only together with the
    // frame.
    m_client->show();
    setVisible(visible);
}

MenuFrame* MenuFrame::Of(const QWidget* client) {
    if (!client)
        return nullptr;
    const QVariant v = client->property("platform.menuFrame");
    return v.isValid() ? reinterpret_cast<MenuFrame*>(v.value<quintptr>()) : nullptr;
}

int MenuFrame::BarHeight() const { return m_bar->sizeHint().height(); }

// The window keeps its size and the client gives the bar its height, as a menu set on a
// window does: a window sized to the work area stays inside it.
void MenuFrame::SetMenu(CMenu* menu) {
    m_bar->clear();
    // Stands in for a null menu, so SetMenu(nullptr) leaves an empty bar.
    static const std::vector<CMenu::Item> none;
    for (const CMenu::Item& item : menu ? menu->Items() : none) {
        const QString text = QString::fromStdString(GbkToUtf8(item.text.str()));
        if (item.popup) {
            QMenu* popup = m_bar->addMenu(text);
            // An inactive popup stays in the bar and cannot be opened.
            popup->menuAction()->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            // Kept as a bare pointer by the handler below, so the CMenu has to outlive this bar
            // entry.
            CMenu* source = item.popup.get();
            // States are read when the popup opens, after the window had its WM_INITMENUPOPUP.
            connect(popup, &QMenu::aboutToShow, popup, [this, popup, source] {
                if (m_wnd)
                    m_wnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(source), 0);
                source->FillQMenu(*popup);
            });
            source->FillQMenu(*popup);
            // Connected to the popup and not to its actions, so it goes on working after FillQMenu
            // has run again. An action whose data is 0 sends no command.
            connect(popup, &QMenu::triggered, popup, [this](QAction* a) {
                if (m_wnd && a->data().toUInt())
                    m_wnd->SendMessage(WM_COMMAND, a->data().toUInt(), 0);
            });
        } else if (!(item.flags & MF_SEPARATOR)) {
            QAction* a = m_bar->addAction(text);
            const UINT id = item.id;
            a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            connect(a, &QAction::triggered, a, [this, id] {
                if (m_wnd)
                    m_wnd->SendMessage(WM_COMMAND, id, 0);
            });
        }
    }
    // The bar's height may have changed with its entries; the event argument is unused, so null is
    // fine.
    resizeEvent(nullptr);
}

void MenuFrame::resizeEvent(QResizeEvent*) {
    const int bar = BarHeight();
    m_bar->setGeometry(0, 0, width(), bar);
    // With a height of 600 and a bar of 22 the client gets 578; a frame lower than its bar gives 0
    // instead of a negative height.
    m_client->setGeometry(0, bar, width(), std::max(height() - bar, 0));
}

void MenuFrame::closeEvent(QCloseEvent* event) {
    // Qt must not hide the frame by itself; whether the window closes is left to its WM_CLOSE
    // handling.
    event->ignore();
    if (m_wnd)
        m_wnd->SendMessage(WM_CLOSE);
}
