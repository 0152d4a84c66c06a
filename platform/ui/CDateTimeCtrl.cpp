/*
 * Carries dates and times between a QDateTimeEdit and CTime, to the second. When the window is not
 * such an editor, reading gives GDT_NONE and the setters give FALSE.
 */
#include "platform/ui/CDateTimeCtrl.h"

#include <QDateTimeEdit>

#include "platform/base/Gbk.h"
#include "platform/ui/DialogTemplate.h"

QDateTimeEdit* CDateTimeCtrl::Editor() const { return qobject_cast<QDateTimeEdit*>(m_hWnd); }

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_DATETIMEPICK, "", style | WS_CHILD, rect, parent, id);
}

DWORD CDateTimeCtrl::GetTime(CTime& time) const {
    QDateTimeEdit* e = Editor();
    // The caller's time is left untouched in this case.
    if (!e)
        return GDT_NONE;
    const QDateTime t = e->dateTime();
    time = CTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second());
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const CTime* time) {
    QDateTimeEdit* e = Editor();
    if (!e || !time)
        return FALSE;
    // Keeps the editor from signalling a change that code made, as opposed to the user.
    const QSignalBlocker block(e);
    e->setDateTime(QDateTime(QDate(time->GetYear(), time->GetMonth(), time->GetDay()),
                             QTime(time->GetHour(), time->GetMinute(), time->GetSecond())));
    return TRUE;
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR format) {
    QDateTimeEdit* e = Editor();
    if (!e || !format)
        return FALSE;
    // Qt receives the format string with only its encoding converted.
    e->setDisplayFormat(QString::fromStdString(GbkToUtf8(format)));
    return TRUE;
}
