/*
 * Builds Qt widgets from dialog template items. Create picks a builder by window class, the
 * builder turns style bits into widget settings, and signal handlers turn user actions into
 * notifications through NotifyParent or ScrollParent. The parent window is looked up when a signal
 * fires, not when the control is made, so a notification sent before a window is tied to a parent
 * widget goes nowhere. Radio buttons come out ungrouped; the caller joins them with NewRadioGroup
 * and AddToRadioGroup.
 */
#include "platform/ui/ControlFactory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/base/Clock.h"
#include "platform/base/Gbk.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/ControlEventFilter.h"
#include "platform/ui/ListCtrlWidget.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/RichEditWidget.h"

namespace {

// Class names match without regard to case, as on Windows; neither argument may be null.
bool Is(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

QString Q(const char* gbk) { return QString::fromStdString(GbkToUtf8(gbk ? gbk : "")); }

QWidget* MakeButton(const DialogItemTemplate& item, QWidget* parent) {
    // The button type is a number in the low bits, not a set of flags, so it is masked out and
    // compared whole.
    const DWORD type = item.style & BS_TYPEMASK;
    QWidget* w = nullptr;
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* b = new QCheckBox(Q(item.text), parent);
        QObject::connect(b, &QCheckBox::clicked, b, [b] { NotifyParent(b, BN_CLICKED); });
        w = b;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* b = new QRadioButton(Q(item.text), parent);
        // Qt would otherwise treat all radio buttons under one parent as a single group, and two
        // groups in a dialog would switch each other off.
        b->setAutoExclusive(false);
        QObject::connect(b, &QRadioButton::clicked, b, [b] { NotifyParent(b, BN_CLICKED); });
        w = b;
        break;
    }
    case BS_GROUPBOX:
        w = new QGroupBox(Q(item.text), parent);
        break;
    default: {
        auto* b = new QPushButton(Q(item.text), parent);
        // In a dialog Qt makes push buttons auto-default, so that the focused one answers Enter;
        // with this off, the default comes from BS_DEFPUSHBUTTON.
        b->setAutoDefault(false);
        b->setDefault(type == BS_DEFPUSHBUTTON);
        QObject::connect(b, &QPushButton::clicked, b, [b] { NotifyParent(b, BN_CLICKED); });
        w = b;
        break;
    }
    }
    return w;
}

QWidget* MakeEdit(const DialogItemTemplate& item, QWidget* parent) {
    if (item.style & ES_MULTILINE) {
        auto* e = new QTextEdit(parent);
        e->setAcceptRichText(false);
        // Set before the signal is connected, so the initial text sends no EN_CHANGE.
        e->setPlainText(Q(item.text));
        e->setReadOnly((item.style & ES_READONLY) != 0);
        e->setContextMenuPolicy(Qt::PreventContextMenu);
        // textChanged also fires when the program replaces the text, whereas the single-line edit
        // below uses textEdited, which reports the user's typing alone.
        QObject::connect(e, &QTextEdit::textChanged, e, [e] { NotifyParent(e, EN_CHANGE); });
        return e;
    }
    auto* e = new QLineEdit(Q(item.text), parent);
    e->setReadOnly((item.style & ES_READONLY) != 0);
    if (item.style & ES_PASSWORD)
        e->setEchoMode(QLineEdit::Password);
    if (item.style & ES_RIGHT)
        e->setAlignment(Qt::AlignRight);
    else if (item.style & ES_CENTER)
        e->setAlignment(Qt::AlignHCenter);
    e->setContextMenuPolicy(Qt::PreventContextMenu);
    QObject::connect(e, &QLineEdit::textEdited, e, [e] { NotifyParent(e, EN_CHANGE); });
    return e;
}

QWidget* MakeCombo(const DialogItemTemplate& item, QWidget* parent) {
    auto* c = new QComboBox(parent);
    // The low two bits hold the kind as a number; the simple and drop-down kinds accept typing,
    // the plain list does not.
    const DWORD kind = item.style & 0x3;
    c->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    // Just a mark on the widget; nothing is sorted at this point.
    c->setProperty("platform.sorted", (item.style & CBS_SORT) != 0);
    // activated reports a choice made by the user, even of the item already shown, and stays
    // silent when the program changes the selection.
    QObject::connect(c, &QComboBox::activated, c, [c] { NotifyParent(c, CBN_SELCHANGE); });
    // The line edit exists only in an editable combo box, so setEditable has to come first.
    if (c->isEditable())
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [c] { NotifyParent(c, CBN_EDITCHANGE); });
    return c;
}

QWidget* MakeList(const DialogItemTemplate& item, QWidget* parent) {
    auto* l = new QListWidget(parent);
    l->setProperty("platform.sorted", (item.style & LBS_SORT) != 0);
    // Unlike the combo box's signal, this one also fires when the program moves the current row,
    // or when the row becomes -1 because the list is emptied.
    QObject::connect(l, &QListWidget::currentRowChanged, l, [l] { NotifyParent(l, LBN_SELCHANGE); });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [l] { NotifyParent(l, LBN_DBLCLK); });
    return l;
}

// Scroll bars and trackbars tell their parent what moved them, with the thumb's position.
QWidget* MakeSlider(QAbstractSlider* s) {
    // Read once and captured below, so the slider needs its final orientation before it is passed
    // in.
    const UINT message = s->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    QObject::connect(s, &QAbstractSlider::actionTriggered, s, [s, message](int action) {
        // Stays in force for actions not listed, among them SliderMove, which Qt reports while the
        // thumb is dragged.
        UINT code = SB_THUMBTRACK;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        default: break;
        }
        // Qt emits actionTriggered after moving the slider position but before updating the value,
        // so value() would still give the old place.
        ScrollParent(s, message, code, s->sliderPosition());
    });
    // The end of a drag sends two messages, first the final position and then the end of
    // scrolling.
    QObject::connect(s, &QAbstractSlider::sliderReleased, s, [s, message] {
        ScrollParent(s, message, SB_THUMBPOSITION, s->sliderPosition());
        ScrollParent(s, message, SB_ENDSCROLL, s->sliderPosition());
    });
    return s;
}

// A bitmap static names its bitmap resource as "#id", as a template's ordinal does; it shows
// the bitmap at its own size from the top left corner.
QLabel* MakeBitmapStatic(const DialogItemTemplate& item, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    size_t size = 0;
    // Skips the "#", which MakeStatic has checked: "#130" looks up bitmap 130. If the bitmap is
    // missing or cannot be decoded, the label stays empty.
    const unsigned char* data = ResourceTable::FindBitmap((UINT)std::atoi(item.text + 1), &size);
    QImage image;
    if (data && image.loadFromData(data, (int)size, "BMP"))
        l->setPixmap(QPixmap::fromImage(image));
    return l;
}

QWidget* MakeStatic(const DialogItemTemplate& item, QWidget* parent) {
    // The static's type is a number in the low five bits. A bitmap static whose text lacks the "#"
    // falls through and shows that text.
    if ((item.style & 0x1F) == SS_BITMAP && item.text && item.text[0] == '#')
        return MakeBitmapStatic(item, parent);
    auto* l = new QLabel(Q(item.text), parent);
    const DWORD align = item.style & 0x3;
    l->setAlignment((align == SS_CENTER ? Qt::AlignHCenter : align == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                    Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Needed to tell known classes apart, because Create does not fail on an unknown one but makes a
// text label of it. A null name is not accepted here, though Create takes it as a static.
bool ControlFactory::IsControlClass(const char* c) {
    for (const char* known : {WC_BUTTON, WC_STATIC, WC_EDIT, WC_COMBOBOX, WC_LISTBOX, WC_SCROLLBAR, WC_LISTVIEW,
                              WC_TRACKBAR, WC_PROGRESS, WC_DATETIMEPICK, WC_RICHEDIT20, "RichEdit20W", "RICHEDIT50W"})
        if (Is(c, known))
            return true;
    return false;
}

QWidget* ControlFactory::Create(const DialogItemTemplate& item, QWidget* parent) {
    const char* c = item.windowClass ? item.windowClass : WC_STATIC;
    QWidget* w = nullptr;
    if (Is(c, WC_BUTTON))
        w = MakeButton(item, parent);
    else if (Is(c, WC_EDIT))
        w = MakeEdit(item, parent);
    else if (Is(c, WC_COMBOBOX))
        w = MakeCombo(item, parent);
    else if (Is(c, WC_LISTBOX))
        w = MakeList(item, parent);
    else if (Is(c, WC_SCROLLBAR)) {
        auto* bar = new QScrollBar(item.style & SBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
        CScrollBar::FollowThumbOnInput(bar);
        w = MakeSlider(bar);
    }
    else if (Is(c, WC_LISTVIEW))
        w = new ListCtrlWidget(item.style, parent);
    else if (Is(c, WC_TRACKBAR))
        w = MakeSlider(new QSlider(item.style & TBS_VERT ? Qt::Vertical : Qt::Horizontal, parent));
    else if (Is(c, WC_PROGRESS))
        w = new QProgressBar(parent);
    else if (Is(c, WC_DATETIMEPICK)) {
        // A new picker shows today, as the common control does.
        auto* d = new QDateEdit(QDateTime::fromMSecsSinceEpoch(platform::NowMs()).date(), parent);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Connected once the date is in place, so the starting date sends nothing. The header
        // lives on the stack for the length of the call, so a handler must not keep its address.
        QObject::connect(d, &QDateEdit::dateChanged, d, [d] {
            NMHDR header{};
            header.code = DTN_DATETIMECHANGE;
            NotifyParent(d, &header);
        });
        w = d;
    } else if (Is(c, WC_RICHEDIT20) || Is(c, "RichEdit20W") || Is(c, "RICHEDIT50W"))
        w = new RichEditWidget(item.style, parent);
    else
        w = MakeStatic(item, parent);
    // Records the class as the template spells it, so later comparisons have to ignore case too.
    w->setProperty("platform.class", QString::fromLatin1(c));
    return w;
}

// The class has to be checked along with the type, since the same low style bits mean something
// else for other classes.
bool ControlFactory::IsRadio(const DialogItemTemplate& item) {
    const DWORD type = item.style & BS_TYPEMASK;
    return item.windowClass && Is(item.windowClass, WC_BUTTON) && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// The parent owns the group and deletes it along with itself.
QObject* ControlFactory::NewRadioGroup(QWidget* parent) {
    auto* g = new QButtonGroup(parent);
    g->setExclusive(true);
    return g;
}

// The group makes its buttons exclusive although their own auto-exclusive setting is off. An
// argument of another type is ignored without notice.
void ControlFactory::AddToRadioGroup(QObject* group, QWidget* button) {
    if (auto* g = qobject_cast<QButtonGroup*>(group))
        if (auto* b = qobject_cast<QAbstractButton*>(button))
            g->addButton(b);
}
