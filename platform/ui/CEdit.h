#pragma once
// Edit controls, single- and multi-line. Positions and lengths are in characters of the
// text as shown; the text itself is GBK.
#include "platform/ui/CWnd.h"

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    void SetLimitText(UINT max);
    void LimitText(int max = 0) { SetLimitText((UINT)max); }
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
};
