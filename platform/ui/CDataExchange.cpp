/*
 * Copies values between a dialog's controls and variables, in the direction m_bSaveAndValidate
 * gives: true reads the controls, false fills them. The exchange functions for text, numbers,
 * buttons and lists find their control through PrepareCtrl, which also notes its ID, so that Fail
 * can put the focus there. Fail leaves by an exception: the exchanges after it do not run, while
 * values stored before it stay stored.
 */
#include "platform/ui/CDataExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <cstdio>
#include <cstdlib>

#include "platform/base/Gbk.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/MessageBox.h"

namespace {

QWidget* Widget(CDataExchange* dx, int id) {
    CWnd* w = dx->PrepareCtrl(id);
    return w ? w->m_hWnd : nullptr;
}

CString Text(CDataExchange* dx, int id) {
    CString s;
    if (CWnd* w = dx->PrepareCtrl(id))
        w->GetWindowText(s);
    return s;
}

void SetText(CDataExchange* dx, int id, const CString& s) {
    if (CWnd* w = dx->PrepareCtrl(id))
        w->SetWindowText(s);
}

// Formats the value when loading; when saving, parses the text and stores it only if it passes. A
// missing control reads as empty text when saving and so fails too.
template <typename T, typename Parse>
void Number(CDataExchange* dx, int id, T& value, const char* format, Parse parse, const char* prompt) {
    if (!dx->m_bSaveAndValidate) {
        CString s;
        s.Format(format, value);
        SetText(dx, id, s);
        return;
    }
    CString s = Text(dx, id);
    s.Trim();
    char* end = nullptr;
    const auto v = parse(s.GetString(), &end);
    // The parse must use up the whole text: "12" leaves end at the terminator and passes, "12a"
    // leaves it at the "a" and is refused. Empty text needs its own test, as its end is at the
    // terminator too.
    if (s.IsEmpty() || !end || *end) {
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = (T)v;
}

// The fixed base 10 reads "010" as ten, not as octal.
long long ParseInteger(const char* s, char** end) { return std::strtoll(s, end, 10); }
double ParseReal(const char* s, char** end) { return std::strtod(s, end); }

const char* const kIntegerPrompt = "请输入一个整数。";
const char* const kNumberPrompt = "请输入一个数字。";

} // namespace

void CDataExchange::Fail() {
    if (CWnd* w = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(m_idLastControl) : nullptr)
        w->SetFocus();
    throw CUserException();
}

CWnd* CDataExchange::PrepareCtrl(int id) {
    // Noted before the lookup, so Fail never points at the control of an earlier exchange.
    m_idLastControl = id;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // An attached control is left alone, so the exchange can run many times over the same members.
    if (!control.m_hWnd)
        control.SubclassDlgItem((UINT)id, dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    if (dx->m_bSaveAndValidate)
        value = Text(dx, id);
    else
        SetText(dx, id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { Number(dx, id, value, "%d", ParseInteger, kIntegerPrompt); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { Number(dx, id, value, "%u", ParseInteger, kIntegerPrompt); }
void DDX_Text(CDataExchange* dx, int id, long& value) { Number(dx, id, value, "%ld", ParseInteger, kIntegerPrompt); }
void DDX_Text(CDataExchange* dx, int id, float& value) { Number(dx, id, value, "%.6g", ParseReal, kNumberPrompt); }
void DDX_Text(CDataExchange* dx, int id, double& value) { Number(dx, id, value, "%.15g", ParseReal, kNumberPrompt); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
    // A missing control, or one of another type, leaves the value unchanged.
    auto* b = qobject_cast<QAbstractButton*>(Widget(dx, id));
    if (!b)
        return;
    if (dx->m_bSaveAndValidate)
        value = b->isChecked() ? 1 : 0;
    else
        b->setChecked(value != 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    QWidget* first = Widget(dx, id);
    if (!first || !first->parentWidget())
        return;
    // The group is read from the order of the parent's children: it starts at the first button and
    // ends before the next widget that is no radio button or that carries the group property. With
    // buttons A, B and C, where C starts a new group, a checked B gives 1 and C is not looked at.
    const QObjectList& siblings = first->parentWidget()->children();
    int index = -1;
    bool inGroup = false;
    int found = -1;
    for (QObject* o : siblings) {
        // Children that are not widgets, such as layouts, do not end the group.
        if (!o->isWidgetType())
            continue;
        auto* radio = qobject_cast<QRadioButton*>(o);
        if (o == first)
            inGroup = true;
        else if (inGroup && (!radio || radio->property("platform.group").toBool()))
            break;
        if (!inGroup || !radio)
            continue;
        ++index;
        if (dx->m_bSaveAndValidate) {
            if (radio->isChecked())
                found = index;
        } else {
            radio->setChecked(index == value);
        }
    }
    if (dx->m_bSaveAndValidate)
        value = found;
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    auto* c = qobject_cast<QComboBox*>(Widget(dx, id));
    if (!c)
        return;
    if (dx->m_bSaveAndValidate)
        index = c->currentIndex();
    else
        c->setCurrentIndex(index);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    auto* c = qobject_cast<QComboBox*>(Widget(dx, id));
    if (!c)
        return;
    if (dx->m_bSaveAndValidate) {
        value = Text(dx, id);
        return;
    }
    const QString s = QString::fromStdString(GbkToUtf8(value.str()));
    // Takes the first item that begins with the value: "ab" finds "abc", and an editable box then
    // shows the full "abc". Without a match an editable box shows the value itself, and a plain
    // list keeps its selection.
    const int i = c->findText(s, Qt::MatchStartsWith);
    if (c->isEditable())
        c->setEditText(i >= 0 ? c->itemText(i) : s);
    else if (i >= 0)
        c->setCurrentIndex(i);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
    auto* l = qobject_cast<QListWidget*>(Widget(dx, id));
    if (!l)
        return;
    if (dx->m_bSaveAndValidate)
        index = l->currentRow();
    else
        l->setCurrentRow(index);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
    // Call this right after the exchange of the same control: it tests the variable already
    // stored, and Fail focuses the control prepared last.
    if (dx->m_bSaveAndValidate && value.GetLength() > maxChars) {
        CString prompt;
        prompt.Format("请输入不超过 %d 个字符。", maxChars);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        dx->Fail();
    }
}
