/*
 * Inspects the program's live windows and reports what it finds as text lines, command numbers or
 * a hash. The layout checks walk a window's widgets, take those with a "platform.id" property as
 * controls, and compare their rectangles and the ink of their texts with the room they have. The
 * command queries read the actions of menu bars and tool bars, whose data holds the command
 * number. Where checked or greyed states matter, the menus are first told that they are about to
 * show, so that their handlers bring the items up to date.
 */
#include "platform/ui/UiCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QToolBar>
#include <algorithm>

#include "platform/ui/CWnd.h"
#include "platform/ui/TextInk.h"
#include "platform/ui/UiMap.h"

namespace {

// Names a widget in a report by number, class and the first 40 characters of its text, as in 12
// QPushButton "OK"; a dash stands for a missing number.
QString Name(const QWidget* w) {
    const QVariant id = w->property("platform.id");
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        text = c->currentText();
    else if (auto* d = qobject_cast<const QDateTimeEdit*>(w))
        text = d->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        text = e->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(id.isValid() ? QString::number(id.toUInt()) : QStringLiteral("-"), w->metaObject()->className(),
             text.left(40));
}

QString RectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The widget must be `top` itself or lie inside it, as mapTo requires.
QRect InTop(const QWidget* w, const QRect& local, const QWidget* top) {
    return QRect(w->mapTo(top, local.topLeft()), local.size());
}

// Inside a scrolled view, or a window that scrolls its children, a control may lie beyond the
// view's edge.
bool Scrolled(const QWidget* w, const QWidget* top) {
    // The walk ends below `top`, so a scroll style of the top window itself does not count.
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            return true;
        if (const CWnd* wnd = CWnd::FromHandle(const_cast<QWidget*>(p)); wnd && (wnd->GetStyle() & (WS_VSCROLL | WS_HSCROLL)))
            return true;
    }
    return false;
}

// Whether the control is one whose text is judged: a label, a button, a check box, a radio, a
// group box, an edit, a combo box or a date field that Qt paints. Lists and rich edits scroll
// their texts; a control the program paints itself shows what the program draws.
bool TextControl(const QWidget* w) {
    if (const CWnd* wnd = CWnd::FromHandle(const_cast<QWidget*>(w)); wnd && wnd->HasPaintHandler())
        return false;
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QDateTimeEdit*>(w);
}

bool Control(const QWidget* w) { return w->property("platform.id").isValid(); }

// A control's own parts (a combo box's edit field, a date field's) paint with it; controls
// inside it are judged alone.
bool HoldsControls(const QWidget* w) {
    const QList<QWidget*> inside = w->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(), [](const QWidget* c) { return Control(c); });
}

// The characters the control must draw, without spaces; null where they are not known (rich
// text, a password, an empty edit showing its placeholder).
QString ExpectedCharacters(const QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // With AutoText the label guesses the format from the text, so the same guess is made
        // here; tags would otherwise be expected as drawn characters.
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return {};
        text = l->text();
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        // The & that marks a shortcut letter is not drawn: "&Save" becomes "Save", and "&&"
        // becomes a single "&".
        text = QString(b->text()).replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        text = QString(g->title()).replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        text = c->currentText();
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->echoMode() != QLineEdit::Normal)
            return {};
        text = e->text();
    } else if (auto* d = qobject_cast<const QDateTimeEdit*>(w)) {
        text = d->text();
    }
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    // A null string tells the caller to skip the comparison, so a control without text is not
    // judged by its characters.
    return text.isEmpty() ? QString() : text;
}

// An edit field scrolls its text sideways under the caret: only its rows must show whole.
bool EditField(const QWidget* w) {
    auto* c = qobject_cast<const QComboBox*>(w);
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || (c && c->isEditable());
}

// Where the ink passes the part that shows it, as "the bottom by 1 px".
QString Passes(const QRect& ink, const QRect& shown) {
    QStringList edges;
    const auto add = [&](int by, const char* edge) {
        if (by > 0)
            edges << QStringLiteral("the %1 by %2 px").arg(QLatin1String(edge)).arg(by);
    };
    // QRect's right and bottom are the last pixels inside, so the differences are pixel counts:
    // ink down to row 11 where row 9 is the last shown gives "the bottom by 2 px".
    add(shown.left() - ink.left(), "left");
    add(shown.top() - ink.top(), "top");
    add(ink.right() - shown.right(), "right");
    add(ink.bottom() - shown.bottom(), "bottom");
    // A shown region may have gaps, so lost ink can lie within its bounding box and pass no edge.
    return edges.isEmpty() ? QStringLiteral("the part shown") : edges.join(QStringLiteral(", "));
}

// Judges the place first and then the text: missing characters, ink cut off, and last a cover by a
// sibling. Either of the first two text faults ends the check, so one cause is not reported again
// in another form.
void CheckControl(const QWidget* w, const QWidget* top, QStringList& out) {
    const QRect r = InTop(w, w->rect(), top);
    const QWidget* parent = w->parentWidget();
    if (!Scrolled(w, top)) {
        if (!top->rect().contains(r))
            out << QStringLiteral("%1 %2 lies outside its window").arg(Name(w), RectText(r));
        else if (parent && parent != top && !InTop(parent, parent->rect(), top).contains(r))
            out << QStringLiteral("%1 %2 lies outside its panel %3")
                       .arg(Name(w), RectText(r), RectText(InTop(parent, parent->rect(), top)));
    }
    if (!TextControl(w))
        return;
    // The text is whole when every pixel of its ink lies where the control shows it.
    QRegion ink, visible, cut;
    QRect where;
    QString drawn;
    // Children are painted along only when none of them is a control: a combo box brings the text
    // of its edit field, while a group box leaves out the buttons inside it, which get a check of
    // their own.
    for (const TextInk& t : TextInkOf(*w, !HoldsControls(w))) {
        drawn += t.text;
        ink += t.ink;
        visible += t.ink & t.shown;
        QRegion lost = t.ink - t.shown;
        if (EditField(w)) {
            const QRect shown = t.shown.boundingRect();
            // The strip is as wide as the shown part and reaches about a million pixels up and
            // down. Ink cut off at the left or right drops out of the loss, ink cut off above or
            // below stays in it.
            lost &= QRect(shown.left(), -(1 << 20), shown.width(), 1 << 21);
        }
        // Keeps the shown part of the first text that loses ink, for the message. This must come
        // before the loss is added to `cut`, or the test for the first one would fail.
        if (!lost.isEmpty() && cut.isEmpty())
            where = t.shown.boundingRect();
        cut += lost;
    }
    // Lines that fall outside the control are not drawn at all.
    drawn.remove(QRegularExpression(QStringLiteral("\\s")));
    // Both sides are without blanks, so line breaks and wrapping make no difference, but a
    // shortened text does: "Lon…" is not "Longname".
    if (const QString expected = ExpectedCharacters(w); !expected.isNull() && drawn != expected) {
        out << QStringLiteral("%1 %2 does not show its text whole: it draws \"%3\"").arg(Name(w), RectText(r), drawn);
        return;
    }
    if (!cut.isEmpty()) {
        out << QStringLiteral("%1 %2 does not show its text whole: its ink %3 passes %4")
                   .arg(Name(w), RectText(r), RectText(ink.boundingRect()), Passes(cut.boundingRect(), where));
        return;
    }
    if (visible.isEmpty())
        return;
    const QRect text = visible.boundingRect();
    // A text that another control covers.
    if (!parent)
        return;
    // Siblings' geometry is given in the parent's coordinates, so the text's box is moved there
    // before they are compared.
    const QRect shown = QRect(w->mapTo(parent, text.topLeft()), text.size());
    for (const QObject* o : parent->children()) {
        auto* other = qobject_cast<const QWidget*>(o);
        if (!other || other == w || !other->isVisibleTo(parent) || other->isWindow() ||
            qobject_cast<const QGroupBox*>(other) || !Control(other))
            continue;
        // A sibling that holds the whole control counts as its surroundings, not as a cover. For a
        // control at (10,10 60x20) with its text at (10,10 40x12), a sibling at (40,0 50x50) is
        // reported and one at (0,0 200x100) is not.
        if (other->geometry().intersects(shown) && !other->geometry().contains(w->geometry()))
            out << QStringLiteral("%1 %2: its text is covered by %3 %4")
                       .arg(Name(w), RectText(r), Name(other), RectText(InTop(other, other->rect(), top)));
    }
}

// Collects the faults of one window: its frame against the work area, its tool-bar buttons against
// their bar, then each control.
QStringList Faults(const QWidget* top, const QRect& area) {
    QStringList out;
    const QRect g = top->frameGeometry();
    if (!area.contains(g))
        out << QStringLiteral("the window %1 lies outside the work area %2").arg(RectText(g), RectText(area));
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        // The search also finds the widgets of dialogs owned by this window; those belong to
        // another window and are passed over. isVisibleTo asks whether a widget would show if
        // `top` did, so a window can be judged while it is still hidden.
        if (w->window() != top || !w->isVisibleTo(top))
            continue;
        if (auto* bar = qobject_cast<const QToolBar*>(w)) {
            const QRect barRect = InTop(bar, bar->rect(), top);
            for (QAction* a : bar->actions()) {
                const QWidget* b = bar->widgetForAction(a);
                if (!b || a->isSeparator() || !b->isVisibleTo(top))
                    continue;
                const QRect r = InTop(b, b->rect(), top);
                if (!barRect.contains(r) || !top->rect().contains(r))
                    out << QStringLiteral("tool-bar button %1 %2 lies outside its bar %3 or window")
                               .arg(a->data().toUInt())
                               .arg(RectText(r), RectText(barRect));
            }
        }
        if (Control(w))
            CheckControl(w, top, out);
    }
    return out;
}

QRect Area(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Puts the window's title and, if it has one, its template number before each fault, as in
// "Options" 130: and then the fault, so that lines from several windows can be told apart.
std::vector<std::string> Lines(const QWidget* top, const QStringList& faults) {
    std::vector<std::string> lines;
    const QVariant tmpl = top->property("platform.template");
    const QString window = QStringLiteral("\"%1\"%2")
                               .arg(top->windowTitle(), tmpl.isValid() ? " " + QString::number(tmpl.toUInt()) : "");
    for (const QString& f : faults)
        lines.push_back((window + ": " + f).toStdString());
    return lines;
}

// Writes two digits for each action, checked and then enabled, so a checked but greyed item gives
// "10". The items of a submenu follow directly after the digits of the item that opens it.
void Checks(QByteArray& out, const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        out += a->isChecked() ? '1' : '0';
        out += a->isEnabled() ? '1' : '0';
        if (a->menu())
            Checks(out, a->menu()->actions());
    }
}

} // namespace

std::vector<std::string> LayoutFaults(const CWnd& window, const CRect& workArea) {
    if (!window.m_hWnd)
        return {};
    // The whole top-level window is judged, even when the one passed in is only a panel inside it.
    const QWidget* top = window.m_hWnd->window();
    return Lines(top, Faults(top, Area(workArea)));
}

std::vector<std::string> LayoutFaultsOfShownWindows(const CRect& workArea) {
    std::vector<std::string> lines;
    // Open menus and the drop-down list of a combo box are top-level widgets too, but not windows
    // to judge. The list's class is private to Qt, so it is recognised by name instead of by a
    // cast.
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !qobject_cast<const QMenu*>(top) && !top->inherits("QComboBoxPrivateContainer"))
            for (std::string& line : Lines(top, Faults(top, Area(workArea))))
                lines.push_back(std::move(line));
    return lines;
}

namespace {

// Lists the commands depth first, each at the place where it is first met: 5, 0, 7, 5 gives 5, 7.
// An item that opens a menu stands only for that menu's contents, and 0 means no command. As `out`
// is passed on from bar to bar, a command in both a menu and a tool bar appears once.
void Commands(std::vector<UINT>& out, const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (a->menu())
            Commands(out, a->menu()->actions());
        else if (a->data().toUInt() && std::find(out.begin(), out.end(), a->data().toUInt()) == out.end())
            out.push_back(a->data().toUInt());
    }
}

} // namespace

std::vector<UINT> ShownCommands(const CWnd& window) {
    std::vector<UINT> out;
    if (!window.m_hWnd)
        return out;
    const QWidget* top = window.m_hWnd->window();
    for (const QMenuBar* bar : top->findChildren<QMenuBar*>())
        Commands(out, bar->actions());
    // A tool bar that is hidden, or that floats as a window of its own, adds nothing.
    for (const QToolBar* bar : top->findChildren<QToolBar*>())
        if (bar->window() == top && bar->isVisibleTo(top))
            Commands(out, bar->actions());
    return out;
}

namespace {

// Runs the handlers that bring menu items up to date without opening the popups. Only the popups
// directly on the menu bar get the signal from here, not the submenus below them.
void RefreshMenus(const QWidget* top) {
    for (const QMenuBar* bar : top->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (QMenu* popup = a->menu())
                Q_EMIT popup->aboutToShow();
}

// Searches depth first for the command's item. If a menu on the way to it is greyed, that menu is
// returned instead, the outermost one if there are several, because an enabled item under a greyed
// menu cannot be reached. A caller thus needs to ask only the returned action whether it is
// enabled.
const QAction* FindAction(const QList<QAction*>& actions, UINT id) {
    for (const QAction* a : actions) {
        if (a->menu()) {
            if (const QAction* found = FindAction(a->menu()->actions(), id))
                return a->isEnabled() ? found : a;
        } else if (!a->isSeparator() && a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

} // namespace

// One usable place is enough: the first enabled menu item or clickable button settles the answer.
// The menus are refreshed before any state is read.
bool CommandEnabled(const CWnd& window, UINT id) {
    if (!window.m_hWnd)
        return true;
    const QWidget* top = window.m_hWnd->window();
    RefreshMenus(top);
    bool shown = false;
    for (const QMenuBar* bar : top->findChildren<QMenuBar*>())
        if (const QAction* a = FindAction(bar->actions(), id)) {
            shown = true;
            if (a->isEnabled())
                return true;
        }
    for (const QToolBar* bar : top->findChildren<QToolBar*>())
        if (const QAction* a = FindAction(bar->actions(), id)) {
            shown = true;
            const QWidget* button = bar->widgetForAction(const_cast<QAction*>(a));
            // An enabled action is not enough here; its button must also show on a bar that shows,
            // and be enabled itself.
            if (a->isEnabled() && bar->isVisibleTo(top) && button && button->isVisibleTo(top) && button->isEnabled())
                return true;
        }
    // A command that no menu or tool bar holds counts as enabled, since nothing greys it; one that
    // was found but could be used nowhere does not.
    return !shown;
}

// Searches the widgets inside the window at any depth, not the window itself. The number must not
// be 0, because a widget without the property reads as 0 and would match.
CWnd* FindPanel(const CWnd& window, UINT templateId) {
    if (!window.m_hWnd)
        return nullptr;
    for (QWidget* w : window.m_hWnd->findChildren<QWidget*>())
        if (w->property("platform.template").toUInt() == templateId)
            if (CWnd* panel = CWnd::FromHandle(w))
                return panel;
    return nullptr;
}

void ProcessPendingEvents() {
    // processEvents can leave objects given to deleteLater waiting, so they are deleted here
    // first. Pointers to such objects are invalid after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Hashes the interface map's description and then, for each visible top-level window, the states
// of its actions and its pixels. A difference in any of these changes the result.
std::string ShownStateFingerprint() {
    QApplication::setCursorFlashTime(0);  // no blinking caret in the pixels
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(UiMap::Describe().toUtf8());
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QByteArray checks;
        // The menus' checks and greyed items as their popups would show them now.
        RefreshMenus(top);
        for (const QMenuBar* bar : top->findChildren<QMenuBar*>())
            Checks(checks, bar->actions());
        for (const QToolBar* bar : top->findChildren<QToolBar*>())
            Checks(checks, bar->actions());
        // Items of closed menus are not in the window's picture, so their states go into the hash
        // separately.
        hash.addData(checks);
        // The window is painted anew into a picture rather than read off the screen, so other
        // windows lying over it do not matter.
        const QImage image = top->grab().toImage();
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    return hash.result().toHex().toStdString();
}
