/*
 * Gives the rich edit a context menu with the usual editing commands and a font choice. The menu
 * is built anew at each right click from the present state of the control, and the chosen command
 * comes back to this window through the message map. Most handlers just pass it on to the base
 * control; the font handler converts between the control's character format and the font dialog's
 * structure.
 */
#include "libraries/picturereport/richedit/MyRichEdit.h"

#include <cstring>

#include "platform/ui/CFontDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/SystemMetrics.h"

BEGIN_MESSAGE_MAP(CMyRichEdit, CRichEditCtrl)
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_RICH_UNDO, OnUndo)
    ON_COMMAND(ID_RICH_CUT, OnCut)
    ON_COMMAND(ID_RICH_COPY, OnCopy)
    ON_COMMAND(ID_RICH_PASTE, OnPaste)
    ON_COMMAND(ID_RICH_CLEAR, OnClear)
    ON_COMMAND(ID_RICH_SELECTALL, OnSelectAll)
    ON_COMMAND(ID_RICH_SETFONT, OnSelectFont)
END_MESSAGE_MAP()

void CMyRichEdit::OnRButtonDown(UINT flags, CPoint point) {
    SetFocus();
    long start = 0, end = 0;
    GetSel(start, end);
    // Start and end are equal when nothing is marked, which greys the commands that need a
    // selection.
    const UINT selection = start == end ? MF_GRAYED : MF_ENABLED;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | (CanUndo() ? MF_ENABLED : MF_GRAYED), ID_RICH_UNDO, "&Undo");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | selection, ID_RICH_CUT, "&Cut");
    menu.AppendMenu(MF_STRING | selection, ID_RICH_COPY, "C&opy");
    menu.AppendMenu(MF_STRING | (CanPaste() ? MF_ENABLED : MF_GRAYED), ID_RICH_PASTE, "&Paste");
    menu.AppendMenu(MF_STRING | selection, ID_RICH_CLEAR, "C&lear");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_RICH_SELECTALL, "Select &All");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_RICH_SETFONT, "Select &Font");
    CPoint cursor;
    // The menu is placed in screen coordinates, while the handler's point is relative to the
    // window.
    GetCursorPos(&cursor);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
    menu.DestroyMenu();
    CRichEditCtrl::OnRButtonDown(flags, point);
}

void CMyRichEdit::OnUndo() { Undo(); }
void CMyRichEdit::OnCut() { Cut(); }
void CMyRichEdit::OnCopy() { Copy(); }
void CMyRichEdit::OnPaste() { Paste(); }
void CMyRichEdit::OnClear() { Clear(); }
void CMyRichEdit::OnSelectAll() { SetSel(0, -1); }

void CMyRichEdit::OnSelectFont() {
    long start = 0, end = 0;
    GetSel(start, end);
    const bool empty = start == end;
    CHARFORMAT cf{};
    cf.cbSize = sizeof(cf);
    if (!empty)
        GetSelectionCharFormat(cf);
    else
        GetDefaultCharFormat(cf);

    LOGFONT lf{};
    lf.lfCharSet = cf.bCharSet;
    lf.lfPitchAndFamily = cf.bPitchAndFamily;
    std::memcpy(lf.lfFaceName, cf.szFaceName, LF_FACESIZE);
    // Character heights are in twips, 1440 to the inch; at 96 pixels per inch that is 15 per
    // pixel, so 12-point text (240 twips) gives 16.
    lf.lfHeight = cf.yHeight / 15;
    lf.lfWeight = (cf.dwEffects & CFE_BOLD) ? 700 : 400;
    lf.lfItalic = (cf.dwEffects & CFE_ITALIC) != 0;
    lf.lfUnderline = (cf.dwEffects & CFE_UNDERLINE) != 0;
    lf.lfStrikeOut = (cf.dwEffects & CFE_STRIKEOUT) != 0;

    CFontDialog dialog(&lf, CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT);
    // The font structure has no colour, so it is handed over separately.
    dialog.m_cf.rgbColors = cf.crTextColor;
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCharFormat(cf);
    // The same test as when reading: with no selection the format goes to the word at the caret.
    if (!empty)
        SetSelectionCharFormat(cf);
    else
        SetWordCharFormat(cf);
}
