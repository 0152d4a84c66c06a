/*
 * Gives Qt widgets the behaviour of message-driven windows. A CWnd holds its widget in m_hWnd, and
 * WindowOfWidget leads from the widget back to it. SendMessage runs WindowProc, which offers the
 * message to the handlers through OnWndMsg and leaves the rest to DefWindowProc. Drawing goes into
 * m_surface under m_surfaceLock; a WndWidget shows that image itself, other controls through an
 * overlay. Create, Attach or SubclassDlgItem has to bind a widget first, and many methods do
 * nothing until then.
 */
#include "platform/ui/CWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QTextEdit>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/base/Clock.h"
#include "platform/base/Gbk.h"
#include "platform/gdi/IconImage.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/ControlEventFilter.h"
#include "platform/ui/ControlFactory.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScriptState.h"
#include "platform/ui/ScreenPictures.h"
#include "platform/ui/SurfaceOverlay.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/SizingGrip.h"
#include "platform/ui/WindowScrollBar.h"
#include "platform/ui/WndWidget.h"

namespace {

QString Q(LPCTSTR gbk) { return QString::fromStdString(GbkToUtf8(gbk ? gbk : "")); }

// Line ends are first reduced to a single \n and then widened, so a text that already has \r\n
// does not end up with \r\r\n. U+2029 is Qt's paragraph separator and becomes a line end too.
CString FromQ(const QString& s) {
    QString text = s;
    text.replace(QChar(0x2029), QChar('\n'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    return CString(Utf8ToGbk(text.toStdString()));
}

// Without a Qt application there is no other thread to hand work to, so the caller counts as the
// UI thread.
bool OnUiThread() { return !qApp || QThread::currentThread() == qApp->thread(); }

// Paint handlers running now on the UI thread: a window painted at once from inside one waits
// for the next paint instead, as Qt paints no widget inside another's paint.
int g_painting = 0;

} // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// Sends no WM_DESTROY, unlike DestroyWindow. A widget with a parent is left to that parent; a
// top-level one is deleted here, or its menu frame when it has one.
CWnd::~CWnd() {
    // Scripted timers hold a pointer to this object and would fire into it after its end.
    if (UiScriptState* s = SharedScriptState())
        std::erase_if(s->timers, [this](const ScriptedTimer& t) { return t.wnd == this; });
    if (m_hWnd) {
        for (auto& [id, qtId] : m_qtTimers)
            m_hWnd->killTimer(qtId);
        m_qtTimers.clear();
        // ReleaseWidget clears m_hWnd, so the widget and its frame are looked up before it.
        QWidget* w = m_hWnd;
        MenuFrame* frame = MenuFrame::Of(w);
        ReleaseWidget();
        if (frame) {
            frame->Detach();
            delete frame;
        } else if (!w->parentWidget()) {
            delete w;
        }
    }
}

CWnd* CWnd::FromHandle(HWND hwnd) { return WindowOfWidget(hwnd); }

// Ties both directions and installs the event filter. FromHandle, GetDlgItem and GetParent depend
// on the entry from the widget back to this object.
void CWnd::BindWidget(HWND hwnd) {
    m_hWnd = hwnd;
    SetWindowOfWidget(hwnd, this);
    ControlEventFilter::Install(hwnd);
}

void CWnd::ReleaseWidget() {
    if (!m_hWnd)
        return;
    if (m_overlay) {
        m_overlay->Detach();
        m_overlay = nullptr;
    }
    // After SubclassDlgItem the widget's entry names another CWnd. It is cleared only when it
    // still names this one, so the other window keeps its widget.
    if (WindowOfWidget(m_hWnd) == this) {
        SetWindowOfWidget(m_hWnd, nullptr);
        if (auto* w = dynamic_cast<WndWidget*>(m_hWnd))
            w->Detach();
    }
    m_hWnd = nullptr;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    QWidget* parentWidget = parent ? parent->m_hWnd : nullptr;
    QWidget* w = nullptr;
    // A null class name, or one that the factory does not know, gives a plain WndWidget.
    if (className && ControlFactory::IsControlClass(className)) {
        // The item's position and size stay 0 because the rectangle is already in pixels and is
        // applied below.
        DialogItemTemplate item{className, text, id, style, 0, 0, 0, 0};
        w = ControlFactory::Create(item, parentWidget);
    } else {
        w = new WndWidget(this, parentWidget);
        if (!parentWidget || (style & WS_POPUP))
            w->setWindowTitle(Q(text));
    }
    m_style = style;
    m_nID = id;
    // GetDlgItem and RepositionBars find a child by this property, not by m_nID.
    w->setProperty("platform.id", id);
    BindWidget(w);
    const CRect r(rect);
    w->setGeometry(r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0));
    if (style & WS_DISABLED)
        w->setEnabled(false);
    // A child without WS_VISIBLE stays hidden when its parent shows.
    w->setVisible((style & WS_VISIBLE) != 0);
    if (parentWidget && !(style & WS_POPUP) && (style & WS_THICKFRAME) && dynamic_cast<WndWidget*>(w))
        SizingGrip::Install(this);
    // Sent last, so that a WM_CREATE handler finds the widget bound, placed and styled.
    SendMessage(WM_CREATE);
    return TRUE;
}

namespace {

// A combo box's height counts its drop-down list; the closed box is one line high.
int ShownHeight(QWidget* w, int height) {
    // With a template height of 120 and a size hint of 24 the box becomes 24 high.
    if (qobject_cast<QComboBox*>(w))
        return std::min(height, w->sizeHint().height());
    return std::max(height, 0);
}

// Qt's check mark takes more room than the template allows for it: a check box or radio button
// grows to show its text whole.
int ShownWidth(QWidget* w, int width) {
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return std::max(width, w->sizeHint().width());
    return std::max(width, 0);
}

} // namespace

// Makes the controls of a dialog template as children of this window's widget, which has to exist.
// Items are handled in template order, since the radio grouping depends on what came before.
void CWnd::CreateTemplateControls(const DialogTemplate& tmpl) {
    QObject* radioGroup = nullptr;
    int grownRight = 0;
    for (const DialogItemTemplate& item : tmpl.items) {
        QWidget* w = ControlFactory::Create(item, m_hWnd);
        const CRect r = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        w->setGeometry(r.left, r.top, ShownWidth(w, r.Width()), ShownHeight(w, r.Height()));
        if (w->width() > r.Width())
            grownRight = std::max(grownRight, w->geometry().right() + 1);
        w->setProperty("platform.id", item.id);
        w->setProperty("platform.group", (item.style & WS_GROUP) != 0);
        const bool radio = ControlFactory::IsRadio(item);
        // Neighbouring radio buttons share a group. WS_GROUP on one of them starts a new group,
        // and so does any other control in between.
        if (radio && (!radioGroup || (item.style & WS_GROUP)))
            radioGroup = ControlFactory::NewRadioGroup(m_hWnd);
        if (!radio)
            radioGroup = nullptr;
        if (radio)
            ControlFactory::AddToRadioGroup(radioGroup, w);
        // Each control gets a CWnd of its own, so GetDlgItem finds it even when no member object
        // ever subclasses it.
        auto child = std::make_unique<CWnd>();
        child->m_nID = item.id;
        child->m_style = item.style;
        child->BindWidget(w);
        m_templateChildren.push_back(std::move(child));
        w->setVisible((item.style & WS_VISIBLE) != 0);
        w->setEnabled((item.style & WS_DISABLED) == 0);
    }
    // A control grown past the window's edge widens the window, with the templates' margin.
    const int margin = DialogUnitsToPixels(0, 0, 7, 0).Width();
    // With grownRight at 310 and a margin of 11 pixels, a window 300 wide becomes 321 wide. A
    // window embedded as a child keeps its size.
    if (grownRight + margin > m_hWnd->width() && m_hWnd->isWindow())
        m_hWnd->resize(grownRight + margin, m_hWnd->height());
}

// Takes over a control that exists already. The former CWnd keeps its m_hWnd, but the widget's
// entry now leads here, so lookups return this object. BindWidget is not needed, as the event
// filter went in when the control was first bound.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    CWnd* item = parent ? parent->GetDlgItem((int)id) : nullptr;
    if (!item || !item->m_hWnd)
        return FALSE;
    HWND w = item->m_hWnd;
    m_nID = id;
    m_style = item->m_style;
    m_hWnd = w;
    SetWindowOfWidget(w, this);
    return TRUE;
}

BOOL CWnd::Attach(HWND hwnd) {
    if (m_hWnd || !hwnd)
        return FALSE;
    BindWidget(hwnd);
    return TRUE;
}

// The widget stays alive and passes to the caller.
HWND CWnd::Detach() {
    HWND w = m_hWnd;
    ReleaseWidget();
    return w;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    SendMessage(WM_DESTROY);
    // The WM_DESTROY handler may itself have destroyed or detached the window; then nothing is
    // left to do.
    if (!m_hWnd)
        return TRUE;
    for (auto& [id, qtId] : m_qtTimers)
        m_hWnd->killTimer(qtId);
    m_qtTimers.clear();
    if (UiScriptState* s = SharedScriptState())
        std::erase_if(s->timers, [this](const ScriptedTimer& t) { return t.wnd == this; });
    QWidget* w = m_hWnd;
    // The descendants' widgets go with this one, so their CWnd objects have to let go of them now
    // or would keep stale pointers.
    for (QWidget* child : w->findChildren<QWidget*>()) {
        CWnd* c = WindowOfWidget(child);
        if (c && c != this)
            c->ReleaseWidget();
    }
    MenuFrame* frame = MenuFrame::Of(w);
    ReleaseWidget();
    // A subclassed control's entry names the subclassing object, so the loop above did not reach
    // its template child. Clearing the pointer keeps that child's destructor from touching the
    // widget.
    for (auto& child : m_templateChildren)
        child->m_hWnd = nullptr;
    m_templateChildren.clear();
    QWidget* top = frame ? static_cast<QWidget*>(frame) : w;
    if (frame)
        frame->Detach();
    top->hide();
    // Deletion waits for the event loop, because this call may come from inside an event handler
    // of the same widget.
    top->deleteLater();
    // Comes last, since an override may delete this object; no member is used after it.
    PostNcDestroy();
    return TRUE;
}

// Handlers send further messages while they run, so the current message and the default flag are
// saved and restored around each call. Default() in the outer handler then still sees its own
// message. m_lastDefault keeps the outcome of the call that just ended for its sender.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool savedDefault = m_defaultRequested;
    const MSG savedCurrent = m_current;
    m_defaultRequested = false;
    m_current = MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}};
    const LRESULT r = WindowProc(message, wParam, lParam);
    m_lastDefault = m_defaultRequested;
    m_defaultRequested = savedDefault;
    m_current = savedCurrent;
    return r;
}

// The message is dropped if the widget is gone on delivery or this object holds another one by
// then. Parameters travel as plain values, so a pointer in them has to stay valid until the
// handler runs.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd)
        return FALSE;
    QPointer<QWidget> w(m_hWnd);
    QMetaObject::invokeMethod(m_hWnd, [this, w, message, wParam, lParam] {
        if (w && m_hWnd == w)
            SendMessage(message, wParam, lParam);
    }, Qt::QueuedConnection);
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    SyncModuleClock();
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Tells the sender that the message was left to the default, which is how OnCommand sees
    // whether an owner handled a command.
    m_defaultRequested = true;
    // The window's own scroll bar, left to the default, moves the children.
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam == 0)
        ScrollChildren(this, message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), (short)HIWORD(wParam));
    if (message == WM_CLOSE) {
        // Closing a dialog becomes a cancel command, so its IDCANCEL handler decides what happens;
        // another window is destroyed at once.
        if (IsDialogWindow())
            SendMessage(WM_COMMAND, IDCANCEL, 0);
        else
            DestroyWindow();
    }
    return 0;
}

// Uses the parameters the message arrived with, so changes a handler made to its own copies have
// no effect here.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

void CWnd::OnClose() { Default(); }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Commands and notifications are matched by identifier and code as well, so they take paths of
    // their own; other messages are looked up by number alone.
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
    if (!e)
        return FALSE;
    *result = e->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the identifier and the high word the code: 0x00010064 is code 1 from control
    // 100.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (OnCmdMsg(id, code, 0))
        return TRUE;
    // A command of a menu or an accelerator that this window does not handle goes to its owner.
    CWnd* owner = GetOwner();
    // A control's notification has a nonzero lParam and stays in this window. The owner != this
    // test stops a window that owns itself from sending to itself without end.
    if (lParam == 0 && owner && owner != this)
    {
        owner->SendMessage(WM_COMMAND, wParam, 0);
        // If the owner left the command to the default as well, FALSE sends it on to this window's
        // DefWindowProc, so an unhandled command is reported back along the whole chain.
        return !owner->DefaultRequested();
    }
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header)
        return FALSE;
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_NOTIFY, header->code, (UINT)header->idFrom);
    if (!e)
        return FALSE;
    *result = e->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
    if (!m_hWnd)
        return;
    // The height passes through ShownHeight, so a combo box given the height of its open list
    // still stays one line high.
    TopWidget()->setGeometry(x, y, std::max(width, 0), ShownHeight(TopWidget(), height));
    if (MenuFrame* frame = MenuFrame::Of(m_hWnd))
        frame->LayOut();
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!m_hWnd)
        return FALSE;
    return ::SetWindowPos(TopWidget(), insertAfter ? insertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, flags);
}

// Flags are taken one by one, and negative sizes become 0. Only HWND_TOP changes the stacking
// order; another insertAfter leaves it as it is.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!window)
        return FALSE;
    if (!(flags & SWP_NOMOVE))
        window->move(x, y);
    if (!(flags & SWP_NOSIZE))
        window->resize(std::max(cx, 0), std::max(cy, 0));
    if (flags & SWP_SHOWWINDOW)
        window->show();
    if (flags & SWP_HIDEWINDOW)
        window->hide();
    // Raising leaves the focus where it is.
    if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP)
        window->raise();
    return TRUE;
}

void CWnd::GetClientRect(LPRECT rect) const {
    if (!m_hWnd) {
        *rect = CRect();
        return;
    }
    // Room taken by the window's own scroll bars is not client area: a widget 200 wide with a
    // vertical bar of 17 gives a width of 183.
    const QSize bars = WindowScrollBar::Room(m_hWnd);
    *rect = CRect(0, 0, std::max(m_hWnd->width() - bars.width(), 0), std::max(m_hWnd->height() - bars.height(), 0));
}

void CWnd::GetWindowRect(LPRECT rect) const {
    if (!m_hWnd) {
        *rect = CRect();
        return;
    }
    QWidget* top = TopWidget();
    // The origin is the widget's own corner in screen coordinates, so a title bar drawn by the
    // system lies outside the rectangle.
    const QPoint origin = top->mapToGlobal(QPoint(0, 0));
    *rect = CRect(origin.x(), origin.y(), origin.x() + top->width(), origin.y() + top->height());
}

void CWnd::ClientToScreen(LPPOINT point) const {
    if (!m_hWnd) return;
    const QPoint p = m_hWnd->mapToGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

// Both corners are converted on their own. Without a widget the points, and so the rectangle, stay
// unchanged.
void CWnd::ClientToScreen(LPRECT rect) const {
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = CRect(a, b);
}

void CWnd::ScreenToClient(LPPOINT point) const {
    if (!m_hWnd) return;
    const QPoint p = m_hWnd->mapFromGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ScreenToClient(LPRECT rect) const {
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = CRect(a, b);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    if (!m_hWnd)
        return;
    CWnd* owner = alternateOwner ? alternateOwner : GetParent();
    CRect area;
    if (owner && owner->m_hWnd)
        owner->GetWindowRect(&area);
    else
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    CRect me;
    GetWindowRect(&me);
    // Half the spare room goes on each side: a window 300 wide over an area from 0 to 800 starts
    // at 250. One larger than the area gets a negative offset and sticks out on both sides.
    const QPoint topLeft(area.left + (area.Width() - me.Width()) / 2, area.top + (area.Height() - me.Height()) / 2);
    QWidget* top = TopWidget();
    // Qt places a child relative to its parent, so the screen position is mapped back for one; a
    // top-level window takes it directly.
    top->move(top->isWindow() || !top->parentWidget() ? topLeft : top->parentWidget()->mapFromGlobal(topLeft));
}

BOOL CWnd::ShowWindow(int command) {
    if (!m_hWnd)
        return FALSE;
    QWidget* top = TopWidget();
    // The result is the visibility before the call, not whether the call worked.
    const BOOL wasVisible = top->isVisible();
    // The style's visible bit follows, as it does for a hidden parent's child.
    m_style = command == SW_HIDE ? (m_style & ~WS_VISIBLE) : (m_style | WS_VISIBLE);
    switch (command) {
    case SW_HIDE:
        top->hide();
        break;
    case SW_SHOWMAXIMIZED: {
        // A top-level window is sized to the work area and then shown as a normal window; a child
        // is only shown.
        if (top->isWindow()) {
            CRect area;
            SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
            top->setGeometry(area.left, area.top, area.Width(), area.Height());
        }
        top->show();
        break;
    }
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        top->showMinimized();
        break;
    default:
        top->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_hWnd && m_hWnd->isVisible() && TopWidget()->isVisible(); }

BOOL CWnd::EnableWindow(BOOL enable) {
    if (!m_hWnd)
        return FALSE;
    // isEnabled is also false while a parent is disabled, so the result can be TRUE for a window
    // that was never disabled itself.
    const BOOL wasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_hWnd && m_hWnd->isEnabled(); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    // Bits are removed before others are added, so a bit named in both ends up set.
    m_style = (m_style & ~remove) | add;
    // A window of its own that becomes a child sits inside its owner's client area.
    if (m_hWnd && (add & WS_CHILD) && m_hWnd->isWindow() && m_hWnd->parentWidget() && !MenuFrame::Of(m_hWnd)) {
        // setParent hides the widget, so its visibility is read before and put back after.
        const bool visible = m_hWnd->isVisible();
        m_hWnd->setParent(m_hWnd->parentWidget(), Qt::Widget);
        m_hWnd->setVisible(visible);
    }
    if (m_hWnd && ((remove | add) & WS_VISIBLE))
        m_hWnd->setVisible((m_style & WS_VISIBLE) != 0);
    return TRUE;
}

void CWnd::SetWindowText(LPCTSTR text) {
    if (!m_hWnd)
        return;
    // Hides what was drawn over the control, which would otherwise cover the new text.
    ControlRepainted();
    const QString s = Q(text);
    // The widget's kind decides where the text goes. A child that matches none of the cases keeps
    // it in a property, from which GetWindowText reads it back.
    if (auto* b = qobject_cast<QAbstractButton*>(m_hWnd)) b->setText(s);
    else if (auto* l = qobject_cast<QLabel*>(m_hWnd)) l->setText(s);
    else if (auto* e = qobject_cast<QLineEdit*>(m_hWnd)) e->setText(s);
    else if (auto* t = qobject_cast<QTextEdit*>(m_hWnd)) t->setPlainText(s);
    else if (auto* c = qobject_cast<QComboBox*>(m_hWnd); c && c->isEditable()) c->setEditText(s);
    else if (TopWidget()->isWindow()) TopWidget()->setWindowTitle(s);
    else m_hWnd->setProperty("platform.text", s);
}

void CWnd::GetWindowText(CString& text) const {
    text.Empty();
    if (!m_hWnd)
        return;
    QString s;
    if (auto* b = qobject_cast<QAbstractButton*>(m_hWnd)) s = b->text();
    else if (auto* l = qobject_cast<QLabel*>(m_hWnd)) s = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(m_hWnd)) s = e->text();
    else if (auto* t = qobject_cast<QTextEdit*>(m_hWnd)) s = t->toPlainText();
    else if (auto* c = qobject_cast<QComboBox*>(m_hWnd)) s = c->currentText();
    else if (TopWidget()->isWindow()) s = TopWidget()->windowTitle();
    else s = m_hWnd->property("platform.text").toString();
    text = FromQ(s);
}

int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
    if (!buffer || maxCount <= 0)
        return 0;
    CString text;
    GetWindowText(text);
    // maxCount includes the terminator: a text of 10 bytes with maxCount 8 gives 7 bytes, a 0 and
    // the result 7.
    const int n = std::min(text.GetLength(), maxCount - 1);
    std::copy_n(text.GetString(), n, buffer);
    buffer[n] = 0;
    return n;
}

// Counts the bytes of the converted text, in which each line end takes two.
int CWnd::GetWindowTextLength() const {
    CString text;
    GetWindowText(text);
    return text.GetLength();
}

CWnd* CWnd::ChildWindow(HWND hwnd) const { return hwnd ? WindowOfWidget(hwnd) : nullptr; }

// Looks only at direct children and skips windows of their own as well as widgets with no CWnd. Of
// several children with the same identifier the first in child order is returned.
CWnd* CWnd::GetDlgItem(int id) const {
    if (!m_hWnd)
        return nullptr;
    for (QObject* o : m_hWnd->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && w->property("platform.id").toInt() == id && WindowOfWidget(w))
            return WindowOfWidget(w);
    }
    return nullptr;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* w = GetDlgItem(id))
        w->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    if (CWnd* w = GetDlgItem(id))
        w->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    CString s;
    if (isSigned)
        s.Format("%d", (int)value);
    else
        s.Format("%u", value);
    SetDlgItemText(id, s);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    CString s;
    GetDlgItemText(id, s);
    s.Trim();
    char* end = nullptr;
    // The whole trimmed text has to be a number: 12 gives 12, but 12a stops at the a and gives 0.
    // As 0 can also be a real value, translated tells the two apart. A signed -1 comes back as
    // 0xFFFFFFFF.
    const long long v = isSigned ? std::strtoll(s, &end, 10) : (long long)std::strtoull(s, &end, 10);
    const bool ok = !s.IsEmpty() && end && *end == 0;
    if (translated)
        *translated = ok;
    return ok ? (UINT)v : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* w = GetDlgItem(id))
        if (auto* b = qobject_cast<QAbstractButton*>(w->m_hWnd))
            b->setChecked(check != 0);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd* w = GetDlgItem(id);
    auto* b = w ? qobject_cast<QAbstractButton*>(w->m_hWnd) : nullptr;
    return b && b->isChecked() ? 1 : 0;
}

// Relies on the group's identifiers being consecutive; numbers in between without a button are
// skipped.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId);
}

CWnd* CWnd::GetParent() const {
    if (!m_hWnd)
        return nullptr;
    // Widgets that belong to no CWnd, or still to this one, are stepped over until another window
    // is found.
    for (QWidget* w = m_hWnd->parentWidget(); w; w = w->parentWidget())
        if (CWnd* p = WindowOfWidget(w); p && p != this)
            return p;
    return nullptr;
}

CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    if (m_hWnd)
        m_hWnd->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() {
    // The focus may sit on an inner widget of a control, such as the edit line of a combo box, so
    // the search climbs to the nearest widget with a CWnd.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (CWnd* c = WindowOfWidget(w))
            return c;
    return nullptr;
}

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    if (!m_hWnd)
        return;
    // Without erasing, what was drawn over a control stays under its next paint.
    if (erase && OnUiThread())
        ControlRepainted();
    // A null QRect stands for the whole window. It comes from a null pointer, but also from a
    // rectangle that is 0 by 0.
    const QRect area = rect ? QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
                            : QRect();
    if (OnUiThread()) {
        area.isNull() ? m_hWnd->update() : m_hWnd->update(area);
        return;
    }
    // Widgets may be updated only on the UI thread, so the request is queued there; the QPointer
    // drops it if the widget has gone meanwhile.
    QPointer<QWidget> w(m_hWnd);
    QMetaObject::invokeMethod(m_hWnd, [w, area] {
        if (w) area.isNull() ? w->update() : w->update(area);
    }, Qt::QueuedConnection);
}

void CWnd::UpdateWindow() {
    if (m_hWnd && m_hWnd->isVisible())
        g_painting ? m_hWnd->update() : m_hWnd->repaint();
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
    if (!m_hWnd)
        return 0;
    // Setting a timer under an identifier in use replaces the old one.
    KillTimer(id);
    // While a script is active its own list holds the timers, each with a due time: at a clock of
    // 5000 an elapse of 200 is due at 5200. Unless the script sets the clock by hand, it is first
    // brought up to the present. An elapse of 0 counts as 1.
    if (UiScriptState* s = ActiveScript()) {
        if (!s->manualClock)
            UiScript::SetClock(platform::NowMs());
        s->timers.push_back({this, id, elapse, s->clockMs + std::max<UINT>(elapse, 1)});
        return id;
    }
    m_qtTimers[id] = m_hWnd->startTimer((int)std::max<UINT>(elapse, 1));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    bool found = false;
    // Both places are searched, since the timer may have been set before a script became active.
    if (UiScriptState* s = SharedScriptState())
        found = std::erase_if(s->timers, [this, id](const ScriptedTimer& t) { return t.wnd == this && t.id == id; }) > 0;
    auto it = m_qtTimers.find(id);
    if (it != m_qtTimers.end()) {
        if (m_hWnd)
            m_hWnd->killTimer(it->second);
        m_qtTimers.erase(it);
        found = true;
    }
    return found;
}

// Docks the bars whose identifiers lie from first to last, taking each one's height off the free
// area. With an area 400 high, a top bar of 30 and a bottom bar of 20, the rows from 30 to 380
// remain. Bars on the same side stack in child order, the first one outermost.
void CWnd::RepositionBars(UINT first, UINT last, UINT idLeftOver, UINT flags, LPRECT leftOver, LPCRECT client) {
    if (!m_hWnd)
        return;
    CRect free;
    if (client)
        free = *client;
    else
        GetClientRect(&free);
    const bool query = (flags & 1) != 0;  // reposQuery
    for (QObject* o : m_hWnd->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isVisibleTo also accepts bars whose parent is not on the screen yet, so a layout made
        // before the first showing is right.
        if (!w || w->isWindow() || !w->isVisibleTo(m_hWnd))
            continue;
        const UINT id = w->property("platform.id").toUInt();
        const QString side = w->property("platform.bar").toString();
        if (id < first || id > last || side.isEmpty())
            continue;
        // The present height counts too, so a bar made taller than its size hint keeps that
        // height.
        const int height = std::max(w->sizeHint().height(), w->height());
        if (side == u"top") {
            if (!query)
                w->setGeometry(free.left, free.top, free.Width(), height);
            free.top += height;
        } else {
            if (!query)
                w->setGeometry(free.left, free.bottom - height, free.Width(), height);
            free.bottom -= height;
        }
    }
    // A query moves nothing and only reports the remaining area.
    if (query) {
        if (leftOver)
            *leftOver = free;
        return;
    }
    if (idLeftOver)
        if (CWnd* rest = GetDlgItem((int)idLeftOver))
            rest->MoveWindow(&free);
}

BOOL CWnd::SetMenu(CMenu* menu) {
    // The menu is remembered even when the window cannot show it. A frame is made only for a
    // top-level window and at its first menu; once there it stays, also when the menu is set to
    // null.
    m_menu = menu;
    if (!m_hWnd || (!m_hWnd->isWindow() && !MenuFrame::Of(m_hWnd)))
        return m_hWnd != nullptr;
    MenuFrame* frame = MenuFrame::Of(m_hWnd);
    if (!frame && menu)
        frame = new MenuFrame(this);
    if (frame)
        frame->SetMenu(menu);
    return TRUE;
}

void CWnd::DrawMenuBar() {
    if (MenuFrame* frame = MenuFrame::Of(m_hWnd))
        frame->SetMenu(m_menu);
}

// With a menu, the frame stands for the window on the outside: position, title, icon and showing
// go through here, while client coordinates and painting stay with m_hWnd.
QWidget* CWnd::TopWidget() const {
    MenuFrame* frame = MenuFrame::Of(m_hWnd);
    return frame ? static_cast<QWidget*>(frame) : m_hWnd;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) { return ShowMessageBox(this, text, caption, type); }

BOOL CWnd::SetScrollInfo(int bar, const SCROLLINFO* info, BOOL) {
    if (!info || (bar != SB_HORZ && bar != SB_VERT))
        return FALSE;
    SCROLLINFO& s = m_scroll[bar];
    if (info->fMask & SIF_RANGE) { s.nMin = info->nMin; s.nMax = info->nMax; }
    if (info->fMask & SIF_PAGE) s.nPage = info->nPage;
    if (info->fMask & SIF_POS) s.nPos = info->nPos;
    if (info->fMask & SIF_TRACKPOS) s.nTrackPos = info->nTrackPos;
    // The last position leaves a full page in view: a range of 0 to 99 with a page of 10 ends at
    // 90. A page of 0 acts like 1, and a range turned round gives nMin, so the clamp below has
    // valid bounds.
    const int maxPos = std::max(s.nMin, s.nMax - std::max<int>((int)s.nPage - 1, 0));
    s.nPos = std::clamp(s.nPos, s.nMin, maxPos);
    // The values are kept without a visible bar as well; ShowScrollBar hands them over when one
    // appears.
    if (WindowScrollBar* shown = WindowScrollBar::Of(this, bar, false))
        shown->Show(s);
    return TRUE;
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) {
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != (UINT)b && bar != (UINT)SB_BOTH)
            continue;
        // When hiding, a bar that was never made is not created just for that; then only the style
        // bit changes.
        WindowScrollBar* shown = WindowScrollBar::Of(this, b, show);
        m_style = show ? m_style | (b == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)
                       : m_style & ~(b == SB_HORZ ? WS_HSCROLL : WS_VSCROLL);
        if (!shown)
            continue;
        shown->Show(m_scroll[b]);
        shown->setVisible(show != FALSE);
        // The other bar leaves the corner free.
        if (WindowScrollBar* other = WindowScrollBar::Of(this, b == SB_HORZ ? SB_VERT : SB_HORZ, false))
            other->Show(m_scroll[b == SB_HORZ ? SB_VERT : SB_HORZ]);
    }
}

void CWnd::ScrollWindow(int dx, int dy) {
    if (!m_hWnd)
        return;
    // Child widgets are moved, but not the window's scroll bars and its sizing grip, which belong
    // to the frame and not to the scrolled content.
    for (QObject* child : m_hWnd->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && !dynamic_cast<WindowScrollBar*>(w) && !w->property("platform.grip").isValid())
            w->move(w->pos() + QPoint(dx, dy));
    }
    m_hWnd->update();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    // Slot 1 is the big icon and slot 0 the small one. Pictures of both go into one QIcon, from
    // which Qt picks by size. The caller gets the previous handle back, and nothing is freed here.
    HICON& slot = m_icons[bigIcon ? 1 : 0];
    HICON previous = slot;
    slot = icon;
    if (m_hWnd) {
        QIcon shown;
        for (HICON each : m_icons)
            if (each)
                for (const QImage& picture : static_cast<const IconImage*>(each)->Pictures())
                    shown.addPixmap(QPixmap::fromImage(picture));
        TopWidget()->setWindowIcon(shown);
    }
    return previous;
}

BOOL CWnd::IsIconic() const { return m_hWnd && TopWidget()->isMinimized(); }

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
    if (!info || (bar != SB_HORZ && bar != SB_VERT))
        return FALSE;
    const SCROLLINFO& s = m_scroll[bar];
    // Fields not named in the mask keep what the caller had in them.
    if (mask & SIF_RANGE) { info->nMin = s.nMin; info->nMax = s.nMax; }
    if (mask & SIF_PAGE) info->nPage = s.nPage;
    if (mask & SIF_POS) info->nPos = s.nPos;
    if (mask & SIF_TRACKPOS) info->nTrackPos = s.nTrackPos;
    return TRUE;
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) {
    const int old = GetScrollPos(bar);
    // Only SIF_POS is set, so the zeros for range and page are ignored. SetScrollInfo clamps the
    // position to the stored range.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(bar, &info, redraw);
    return old;
}

int CWnd::GetScrollPos(int bar) const { return bar == SB_HORZ || bar == SB_VERT ? m_scroll[bar].nPos : 0; }

void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(bar, &info, redraw);
}

void CWnd::GetScrollRange(int bar, int* minPos, int* maxPos) const {
    // Starts at zero, so a bar number that is neither horizontal nor vertical gives a range of 0
    // to 0.
    SCROLLINFO info{};
    GetScrollInfo(bar, &info, SIF_RANGE);
    if (minPos) *minPos = info.nMin;
    if (maxPos) *maxPos = info.nMax;
}

void CWnd::PaintFromQt(QWidget* target) {
    // The paint handler and the showing hold the surface against drawing from other threads.
    std::lock_guard<std::recursive_mutex> lock(m_surfaceLock);
    if (HasPaintHandler()) {
        // The surface has to match the widget's size before the WM_PAINT handler draws on it; only
        // then is it copied to the screen. PrepareSurface takes the same lock again, which works
        // because it is recursive.
        PrepareSurface();
        // While this count is above 0, UpdateWindow asks for a later paint instead of painting at
        // once.
        ++g_painting;
        SendMessage(WM_PAINT);
        --g_painting;
    }
    QPainter painter(target);
    if (m_surface->isNull())
        painter.fillRect(target->rect(), target->palette().color(QPalette::Window));
    else
        painter.drawImage(0, 0, *m_surface);
}

const std::shared_ptr<QImage>& CWnd::PrepareSurface() {
    std::lock_guard<std::recursive_mutex> lock(m_surfaceLock);
    const QSize size = m_hWnd ? m_hWnd->size() : QSize(0, 0);
    if (m_surface->size() != size) {
        QImage resized(size, QImage::Format_RGB32);
        // grab renders widgets and so runs only on the UI thread; from another thread the new
        // surface starts with the background colour instead.
        if (m_hWnd && !dynamic_cast<WndWidget*>(m_hWnd) && OnUiThread())
            resized = m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32);  // a control's own look
        else
            resized.fill(m_hWnd ? m_hWnd->palette().color(QPalette::Window) : QColor(Qt::white));
        // Earlier drawing is kept at the top left corner, so growing a window from 100 to 150 wide
        // leaves the first 100 columns as they were.
        if (!m_surface->isNull()) {
            QPainter p(&resized);
            p.drawImage(0, 0, *m_surface);
        }
        *m_surface = resized;
    }
    return m_surface;
}

void CWnd::SurfaceDrawn() { ShowSurface(QRegion()); }

void CWnd::SurfaceDrawn(const std::vector<CRect>& changed) {
    QRegion area;
    for (const CRect& r : changed)
        if (r.left < r.right && r.top < r.bottom)
            area += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Without this test a list of empty rectangles would repaint everything, because ShowSurface
    // takes an empty region as the whole surface.
    if (!area.isEmpty())
        ShowSurface(area);
}

// An empty area shows the whole surface.
void CWnd::ShowSurface(const QRegion& area) {
    if (!m_hWnd)
        return;
    if (!OnUiThread()) {
        // The overlay of a control drawn from a render thread is made and shown on the UI thread.
        QPointer<QWidget> w(m_hWnd);
        QMetaObject::invokeMethod(m_hWnd, [w, area] {
            // The window is looked up again from the widget on delivery, so nothing is called for
            // one that has been released in the meantime.
            if (CWnd* wnd = w ? WindowOfWidget(w) : nullptr)
                wnd->ShowSurface(area);
        }, Qt::QueuedConnection);
        return;
    }
    if (!dynamic_cast<WndWidget*>(m_hWnd)) {
        // Once its surface lay in shared memory, the overlay puts it on the screen itself.
        const bool direct = ScreenPictures::Holds(*m_surface);
        // Whether an overlay is direct is set when it is made, so one made before the surface
        // moved to shared memory is replaced.
        if (m_overlay && direct && !m_overlay->Direct()) {
            m_overlay->Detach();
            m_overlay->hide();
            m_overlay->deleteLater();
            m_overlay = nullptr;
        }
        if (!m_overlay)
            m_overlay = new SurfaceOverlay(this, m_hWnd, direct);
        m_overlay->setGeometry(m_hWnd->rect());
        m_overlay->show();
        m_overlay->raise();
    }
    area.isEmpty() ? m_hWnd->update() : m_hWnd->update(area);
    if (m_overlay)
        area.isEmpty() ? m_overlay->update() : m_overlay->update(area);
}

// The overlay is hidden, not deleted, and ShowSurface brings it back at the next drawing.
void CWnd::ControlRepainted() {
    if (m_overlay && m_overlay->isVisible())
        m_overlay->hide();
}

// The context stays owned by this window and has to go back through ReleaseDC. It is held by
// unique_ptr, so its address stays valid while m_dcs grows.
CDC* CWnd::GetDC() {
    if (!m_hWnd)
        return nullptr;
    std::unique_ptr<CDC> dc;
    if (m_spareDcs.empty()) {
        dc = std::make_unique<CDC>();
    } else {
        dc = std::move(m_spareDcs.back());
        m_spareDcs.pop_back();
    }
    dc->AttachSurface(PrepareSurface());
    m_dcs.push_back(std::move(dc));
    return m_dcs.back().get();
}

int CWnd::ReleaseDC(CDC* dc) {
    // A context that this window did not hand out, or one already returned, is not found and gives
    // 0.
    auto it = std::find_if(m_dcs.begin(), m_dcs.end(), [dc](const std::unique_ptr<CDC>& d) { return d.get() == dc; });
    if (it == m_dcs.end())
        return 0;
    // A released context starts again from the defaults, as a new one would.
    CDC* released = it->get();
    // Destroying and rebuilding in place resets the state but keeps the memory, which GetDC then
    // reuses from the spare list.
    std::destroy_at(released);
    std::construct_at(released);
    m_spareDcs.push_back(std::move(*it));
    m_dcs.erase(it);
    // Drawing becomes visible here, when the context is returned.
    SurfaceDrawn();
    return 1;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    // A failed validation leaves DoDataExchange by throwing CUserException, so fields handled
    // before it have already been exchanged when FALSE is returned.
    try {
        DoDataExchange(&dx);
    } catch (CUserException&) {
        return FALSE;
    }
    return TRUE;
}
