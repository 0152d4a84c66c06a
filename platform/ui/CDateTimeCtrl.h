#pragma once
// Date pickers; a change sends DTN_DATETIMECHANGE to the parent.
#include "platform/base/CTime.h"
#include "platform/ui/CWnd.h"

class QDateTimeEdit;

inline constexpr UINT DTN_DATETIMECHANGE = 0u - 759u;
inline constexpr DWORD GDT_VALID = 0;
inline constexpr DWORD GDT_NONE = 1;

class CDateTimeCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    DWORD GetTime(CTime& time) const;
    BOOL SetTime(const CTime* time);
    // A format of the class library ("yyyy-MM-dd"); the same letters mean the same here.
    BOOL SetFormat(LPCTSTR format);

private:
    QDateTimeEdit* Editor() const;
};
