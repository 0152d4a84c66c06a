#include "platform/ui/UiCheck.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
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
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>
#include <algorithm>

#include "platform/ui/CWnd.h"
#include "platform/ui/UiMap.h"

namespace {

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
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(id.isValid() ? QString::number(id.toUInt()) : QStringLiteral("-"), w->metaObject()->className(),
             text.left(40));
}

QString RectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect InTop(const QWidget* w, const QRect& local, const QWidget* top) {
    return QRect(w->mapTo(top, local.topLeft()), local.size());
}

// Inside a scrolled view, or a window that scrolls its children, a control may lie beyond the
// view's edge.
bool Scrolled(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            return true;
        if (const CWnd* wnd = CWnd::FromHandle(const_cast<QWidget*>(p)); wnd && (wnd->GetStyle() & (WS_VSCROLL | WS_HSCROLL)))
            return true;
    }
    return false;
}

// The height the text's ink takes below the top of its first line, for n lines.
int InkHeight(const QFontMetrics& fm, const QString& text, int lines) {
    const QRect ink = fm.tightBoundingRect(text);
    return (lines - 1) * fm.lineSpacing() + fm.ascent() + std::max(ink.bottom(), 0) + 1;
}

// The rectangle the text of a control takes, in the control; empty when it has no text.
QRect TextRect(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
            return {};
        const QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int flags = (int)l->alignment() | (l->wordWrap() ? Qt::TextWordWrap : 0);
        QRect need = fm.boundingRect(QRect(box.left(), box.top(), box.width(), 1 << 20), flags, l->text());
        const int lines = std::max(1, (need.height() + fm.lineSpacing() / 2) / std::max(fm.lineSpacing(), 1));
        need.setHeight(InkHeight(fm, l->text(), lines));
        if (l->alignment() & Qt::AlignVCenter)
            need.moveTop(box.top() + (box.height() - need.height()) / 2);
        return need;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty())
            return {};
        const QSize hint = b->sizeHint();
        const int h = fm.tightBoundingRect(b->text()).height();
        return QRect(0, (w->height() - h) / 2, hint.width(), h);
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        if (b->text().isEmpty() || !b->icon().isNull())
            return {};
        const int width = fm.horizontalAdvance(b->text()) + 6;
        const int h = fm.tightBoundingRect(b->text()).height();
        return QRect((w->width() - width) / 2, (w->height() - h) / 2, width, h);
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty())
            return {};
        return QRect(0, 0, fm.horizontalAdvance(g->title()) + 16, fm.height());
    }
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w)) {
        // The date in the edit field beside the button, with the field's margins.
        const QWidget* field = d->findChild<QLineEdit*>();
        const int button = field ? w->width() - field->width() : 20;
        return QRect(0, 0, fm.horizontalAdvance(d->text()) + 6 + button, std::min(fm.height(), w->height()));
    }
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->currentText().isEmpty() || c->isEditable())
            return {};
        return QRect(0, 0, fm.horizontalAdvance(c->currentText()) + 24, std::min(c->sizeHint().height(), w->height()));
    }
    return {};
}

bool Control(const QWidget* w) { return w->property("platform.id").isValid(); }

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
    const QRect text = TextRect(w);
    if (text.isEmpty())
        return;
    if (!w->rect().contains(text)) {
        out << QStringLiteral("%1 %2 does not show its text whole: it needs %3x%4 (%5 px on one line)")
                   .arg(Name(w), RectText(r))
                   .arg(text.right() + 1 - std::min(text.left(), 0))
                   .arg(text.bottom() + 1 - std::min(text.top(), 0))
                   .arg(w->fontMetrics().horizontalAdvance(Name(w).section('"', 1, 1)));
        return;
    }
    // A text that another control covers.
    if (!parent)
        return;
    const QRect shown = QRect(w->mapTo(parent, text.topLeft()), text.size());
    for (const QObject* o : parent->children()) {
        auto* other = qobject_cast<const QWidget*>(o);
        if (!other || other == w || !other->isVisibleTo(parent) || other->isWindow() ||
            qobject_cast<const QGroupBox*>(other) || !Control(other))
            continue;
        if (other->geometry().intersects(shown) && !other->geometry().contains(w->geometry()))
            out << QStringLiteral("%1 %2: its text is covered by %3 %4")
                       .arg(Name(w), RectText(r), Name(other), RectText(InTop(other, other->rect(), top)));
    }
}

QStringList Faults(const QWidget* top, const QRect& area) {
    QStringList out;
    const QRect g = top->frameGeometry();
    if (!area.contains(g))
        out << QStringLiteral("the window %1 lies outside the work area %2").arg(RectText(g), RectText(area));
    for (const QWidget* w : top->findChildren<QWidget*>()) {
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

std::vector<std::string> Lines(const QWidget* top, const QStringList& faults) {
    std::vector<std::string> lines;
    const QVariant tmpl = top->property("platform.template");
    const QString window = QStringLiteral("\"%1\"%2")
                               .arg(top->windowTitle(), tmpl.isValid() ? " " + QString::number(tmpl.toUInt()) : "");
    for (const QString& f : faults)
        lines.push_back((window + ": " + f).toStdString());
    return lines;
}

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
    const QWidget* top = window.m_hWnd->window();
    return Lines(top, Faults(top, Area(workArea)));
}

std::vector<std::string> LayoutFaultsOfShownWindows(const CRect& workArea) {
    std::vector<std::string> lines;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !qobject_cast<const QMenu*>(top) && !top->inherits("QComboBoxPrivateContainer"))
            for (std::string& line : Lines(top, Faults(top, Area(workArea))))
                lines.push_back(std::move(line));
    return lines;
}

namespace {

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
    for (const QToolBar* bar : top->findChildren<QToolBar*>())
        if (bar->window() == top && bar->isVisibleTo(top))
            Commands(out, bar->actions());
    return out;
}

namespace {

void RefreshMenus(const QWidget* top) {
    for (const QMenuBar* bar : top->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (QMenu* popup = a->menu())
                Q_EMIT popup->aboutToShow();
}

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
            if (a->isEnabled() && bar->isVisibleTo(top) && button && button->isVisibleTo(top) && button->isEnabled())
                return true;
        }
    return !shown;
}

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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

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
        hash.addData(checks);
        const QImage image = top->grab().toImage();
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    return hash.result().toHex().toStdString();
}
