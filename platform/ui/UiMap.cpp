/*
 * Keeps a text file in step with what the application shows, so that another process can look up
 * where to click. Two timers lead to Write: one repeats, the other is started by the event filter
 * soon after a window changes. Write takes the text from Describe and replaces the file only when
 * that text differs from the last one stored. Describe gives each visible top-level window its own
 * line, then lets MenuItems, Rows or Controls add the lines of its contents, depending on the sort
 * of window.
 */
#include "platform/ui/UiMap.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QSaveFile>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>

namespace {

// Tabs and line breaks would split a record, so they become blanks. Every ampersand goes, not only
// the one that marks a shortcut: "Save && Exit" comes out with two blanks between the words. The
// cut to 200 characters comes last.
QString Clean(QString text) {
    text.replace(QChar('\t'), QChar(' '));
    text.replace(QChar('\r'), QChar(' '));
    text.replace(QChar('\n'), QChar(' '));
    text.replace(QChar(0x2029), QChar(' '));
    text.remove(QChar('&'));
    return text.left(200);
}

// The order of the tests matters: check boxes and radio buttons are abstract buttons too, so they
// must be asked for before the general button. A widget that matches nothing is named by its Qt
// class.
QString Kind(const QWidget* w) {
    if (qobject_cast<const QCheckBox*>(w))
        return "check";
    if (qobject_cast<const QRadioButton*>(w))
        return "radio";
    if (qobject_cast<const QAbstractButton*>(w))
        return "button";
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return "edit";
    if (qobject_cast<const QComboBox*>(w))
        return "combo";
    if (qobject_cast<const QTreeWidget*>(w))
        return "list";
    if (qobject_cast<const QListWidget*>(w))
        return "listbox";
    if (qobject_cast<const QLabel*>(w))
        return "static";
    if (qobject_cast<const QToolBar*>(w))
        return "toolbar";
    if (w->property("platform.grip").isValid())
        return "grip-" + w->property("platform.grip").toString();
    if (w->property("platform.windowbar").isValid())
        return w->property("platform.windowbar").toInt() == 0 ? "hscroll" : "vscroll";
    return w->metaObject()->className();
}

QString Text(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return w->windowTitle();
}

// The text is filled in last because arg() replaces the lowest marker left in the string; a "%1"
// inside a control's text would otherwise be taken for a marker by a later call.
QString Line(const QString& id, const QString& kind, bool enabled, const QRect& r, const QString& text) {
    return QStringLiteral("C\t%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
        .arg(id, kind)
        .arg(enabled ? 1 : 0)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(Clean(text));
}

// The rectangle of a child relative to its top-level window.
QRect InWindow(const QWidget* w, const QRect& local, const QWidget* top) {
    // Only the corner is mapped, the size stays. mapTo needs top to be w itself or one of its
    // ancestors.
    return QRect(w->mapTo(top, local.topLeft()), local.size());
}

// Menu bars and menus each have their own actionGeometry, so the caller passes the lookup as rect,
// in the coordinates of owner. An item with an empty rectangle has no place to click and is left
// out. An action without a number in its data gets the ID 0.
void MenuItems(QString& out, const QList<QAction*>& actions, const QWidget* owner, const QWidget* top,
               const std::function<QRect(QAction*)>& rect) {
    for (QAction* a : actions) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QRect r = rect(a);
        if (r.isEmpty())
            continue;
        const bool sub = a->menu() != nullptr;
        out += Line(QString::number(a->data().toUInt()), sub ? "submenu" : "menuitem", a->isEnabled(),
                    InWindow(owner, r, top), a->text());
    }
}

// The visible rows of a list control or list box, each as one line ("row3", "item3").
void Rows(QString& out, const QString& id, const char* kind, const QAbstractItemView* list, const QWidget* top) {
    // visualRect answers in viewport coordinates, so rows are tested and clipped against this
    // rectangle. With a viewport 100 high, a row at y 90 with height 20 is listed with height 10,
    // which keeps its centre clickable.
    const QRect view = list->viewport()->rect();
    const QAbstractItemModel* model = list->model();
    // The index is the model's row, not the place on screen: a list scrolled down may start with
    // row12. Only rows at the root are walked, not children of tree items.
    for (int i = 0; i < model->rowCount(); ++i) {
        QRect r;
        for (int c = 0; c < model->columnCount(); ++c)
            r |= list->visualRect(model->index(i, c));
        if (r.isEmpty() || !view.intersects(r))
            continue;
        // The text joins the cells of all columns, including those scrolled out of sight.
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(i, c).data().toString();
        out += Line(id, kind + QString::number(i), true, InWindow(list->viewport(), r & view, top), cells.join('|'));
    }
}

void Controls(QString& out, const QWidget* top) {
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        // findChildren also finds dialogs and popups owned by this window; they are top-level
        // windows themselves and get their own lines in Describe.
        if (!w->isVisible() || w->window() != top)
            continue;
        if (auto* bar = qobject_cast<const QMenuBar*>(w)) {
            MenuItems(out, bar->actions(), bar, top, [bar](QAction* a) { return bar->actionGeometry(a); });
            continue;
        }
        // There is no continue after the buttons: a tool bar that carries an ID gets a line for
        // itself further down as well.
        if (auto* bar = qobject_cast<const QToolBar*>(w)) {
            for (QAction* a : bar->actions()) {
                QWidget* b = bar->widgetForAction(a);
                if (a->isSeparator() || !b || !b->isVisible())
                    continue;
                out += Line(QString::number(a->data().toUInt()), "tool", a->isEnabled(), InWindow(b, b->rect(), top),
                            a->toolTip());
            }
        }
        const QVariant id = w->property("platform.id");
        if (!id.isValid()) {
            // The buttons, texts and fields of the layer's own boxes (message boxes, common
            // dialogs); a field is listed even while empty.
            const bool field = qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w);
            const bool box = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w);
            // The edit field inside an editable combo box is skipped, as the combo box's line
            // already carries its text. Likewise, buttons directly on a tool bar were listed above
            // as "tool".
            if (field && !qobject_cast<const QComboBox*>(w->parentWidget()))
                out += Line("-", Kind(w), w->isEnabled(), InWindow(w, w->rect(), top), Text(w));
            else if (box && !qobject_cast<const QToolBar*>(w->parentWidget()) && !Text(w).isEmpty())
                out += Line("-", Kind(w), w->isEnabled(), InWindow(w, w->rect(), top), Text(w));
            continue;
        }
        const QString ids = QString::number(id.toUInt());
        out += Line(ids, Kind(w), w->isEnabled(), InWindow(w, w->rect(), top), Text(w));
        if (qobject_cast<const QTreeWidget*>(w))
            Rows(out, ids, "row", static_cast<const QAbstractItemView*>(w), top);
        else if (qobject_cast<const QListWidget*>(w))
            Rows(out, ids, "item", static_cast<const QAbstractItemView*>(w), top);
    }
}

} // namespace

// The application object owns the map, and the map owns its timers. The repeating timer catches
// changes that eventFilter does not react to, such as a new label text or a scrolled list.
UiMap::UiMap(const QString& file) : QObject(qApp), m_file(file), m_timer(new QTimer(this)), m_soon(new QTimer(this)) {
    connect(m_timer, &QTimer::timeout, this, [this] { Write(); });
    m_timer->start(300);
    m_soon->setSingleShot(true);
    connect(m_soon, &QTimer::timeout, this, [this] { Write(); });
    // A filter on the application object sees the events of the widgets without being installed on
    // each one.
    qApp->installEventFilter(this);
}

void UiMap::StartFromEnvironment() {
    // An empty value counts as unset. The application must exist before this is called, otherwise
    // no map is started.
    const char* file = std::getenv("MANOMETRY_UI_MAP");
    if (file && *file && qApp)
        new UiMap(QString::fromLocal8Bit(file));
}

bool UiMap::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::WindowTitleChange:
    case QEvent::EnabledChange:
        // A running timer is not restarted, so a long drag cannot keep putting off the write:
        // events at 0, 10 and 25 ms give one write about 30 ms after the first.
        if (!m_soon->isActive())
            m_soon->start(30);
        break;
    default:
        break;
    }
    // The event is only observed; the base class lets it go on to its receiver.
    return QObject::eventFilter(watched, event);
}

QString UiMap::Describe() {
    QString out;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        // A window without a native handle yet has no ID to report. internalWinId below, unlike
        // winId, does not create one, so describing leaves the windows as they are.
        if (!top->isVisible() || !top->testAttribute(Qt::WA_WState_Created))
            continue;
        // The geometry leaves out the window frame, and control lines count from the same corner.
        // A window at 100,50 with a control at 10,20 puts that control at 110,70 on screen.
        const QRect g = top->geometry();
        const bool tip = top->windowType() == Qt::ToolTip && qobject_cast<const QLabel*>(top);
        // A message box is usually modal too, so it is tested before isModal. The combo box popup
        // is a private Qt class and can be recognized only by its name.
        const char* kind = qobject_cast<const QMenu*>(top) || top->inherits("QComboBoxPrivateContainer") ? "menu"
                           : tip                                   ? "tip"
                           : qobject_cast<const QMessageBox*>(top) ? "box"
                           : top->isModal()                        ? "modal"
                                                                   : "window";
        out += QStringLiteral("W\t%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                   .arg(top->internalWinId())
                   .arg(g.x())
                   .arg(g.y())
                   .arg(g.width())
                   .arg(g.height())
                   .arg(kind, Clean(top->windowTitle()));
        if (tip)
            out += Line("-", "static", true, top->rect(), Text(top));
        else if (auto* menu = qobject_cast<const QMenu*>(top))
            MenuItems(out, menu->actions(), menu, top, [menu](QAction* a) { return menu->actionGeometry(a); });
        else if (top->inherits("QComboBoxPrivateContainer"))
            for (const QAbstractItemView* view : top->findChildren<QAbstractItemView*>())
                Rows(out, "-", "item", view, top);
        else
            Controls(out, top);
    }
    return out;
}

void UiMap::Write() {
    // A benchmark pauses the map once it has found what it clicks, so that only the program is measured.
    if (QFileInfo::exists(m_file + QStringLiteral(".pause")))
        return;
    const QString text = Describe();
    // While no window has been shown, both texts are empty and no file is created.
    if (text == m_written)
        return;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a reader finds
    // either the old map or the new one, not half of one.
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text.toUtf8());
    // The text is remembered only after a successful commit; after a failure the next timer tries
    // again.
    if (file.commit())
        m_written = text;
}
