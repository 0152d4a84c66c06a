/*
 * Declares a rich edit whose right button opens a popup menu, with a numeric command and a handler
 * for each menu action. The message map ties them to the window.
 */
#pragma once
// A rich edit with a right-click menu of editing commands.
#include "platform/ui/CRichEditCtrl.h"

// The tests pass 0 to leave the menu without choosing a command, so 0 must stay unused here.
inline constexpr UINT ID_RICH_UNDO = 101;
inline constexpr UINT ID_RICH_CUT = 102;
inline constexpr UINT ID_RICH_COPY = 103;
inline constexpr UINT ID_RICH_PASTE = 104;
inline constexpr UINT ID_RICH_CLEAR = 105;
inline constexpr UINT ID_RICH_SELECTALL = 106;
inline constexpr UINT ID_RICH_SETFONT = 107;

class CMyRichEdit : public CRichEditCtrl {
public:
    CMyRichEdit() = default;
    ~CMyRichEdit() override = default;

protected:
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnUndo();
    afx_msg void OnCut();
    afx_msg void OnCopy();
    afx_msg void OnPaste();
    afx_msg void OnClear();
    afx_msg void OnSelectAll();
    afx_msg void OnSelectFont();

    DECLARE_MESSAGE_MAP()
};
