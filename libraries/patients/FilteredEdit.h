#pragma once
// An edit control whose messages go first through a replacement window procedure, which
// passes on what it lets through to the edit's previous procedure.
#include "platform/ui/CEdit.h"

class CFilteredEdit;
typedef LRESULT (*EditProc)(CFilteredEdit& edit, UINT message, WPARAM wParam, LPARAM lParam);

class CFilteredEdit : public CEdit {
public:
    void SetProc(EditProc proc) { m_proc = proc; }
    // The edit's own handling of a message.
    LRESULT CallPreviousProc(UINT message, WPARAM wParam, LPARAM lParam) { return CEdit::WindowProc(message, wParam, lParam); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        return m_proc ? m_proc(*this, message, wParam, lParam) : CallPreviousProc(message, wParam, lParam);
    }

private:
    EditProc m_proc = nullptr;
};
