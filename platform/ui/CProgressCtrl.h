/*
 * A progress bar window whose calls act on the QProgressBar behind m_hWnd; the short range setter
 * forwards to the int one.
 */
#pragma once
// Progress bars.
#include "platform/ui/CWnd.h"

class QProgressBar;

class CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    int SetPos(int position);
    int GetPos() const;
    int SetStep(int step);
    int StepIt();

private:
    QProgressBar* Bar() const;
};
