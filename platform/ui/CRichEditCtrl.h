#pragma once
// The rich edit 2.0 control. Character positions count a paragraph break as one character,
// as the control does; the window text has "\r\n" between paragraphs. Rich text streams
// in and out through the layer's own RTF reader and writer (code page 936).
#include "platform/ui/CWnd.h"
#include "platform/ui/RichEditTypes.h"

class QTextEdit;
class QTextDocument;

class CRichEditCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // (0, -1) selects everything; (-1, -1) puts the insertion point after the last character;
    // a start of -1 otherwise removes the selection.
    void SetSel(long start, long end);
    void SetSel(CHARRANGE& range) { SetSel(range.cpMin, range.cpMax); }
    void GetSel(long& start, long& end) const;
    void GetSel(CHARRANGE& range) const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    CString GetSelText() const;
    long GetTextLength() const;
    int GetLineCount() const;

    DWORD GetDefaultCharFormat(CHARFORMAT& format) const;
    BOOL SetDefaultCharFormat(CHARFORMAT& format);
    DWORD GetSelectionCharFormat(CHARFORMAT& format) const;
    BOOL SetSelectionCharFormat(CHARFORMAT& format);
    // With an empty selection the word at the insertion point takes the format.
    BOOL SetWordCharFormat(CHARFORMAT& format);

    // The tab stops of every paragraph of the selection (the insertion point's paragraph).
    BOOL SetParaFormat(PARAFORMAT& format);

    BOOL SetReadOnly(BOOL readOnly = TRUE);
    BOOL CanUndo() const;
    BOOL Undo();
    void Cut();
    void Copy() const;
    void Paste();
    void Clear();
    BOOL CanPaste(UINT format = 0) const;
    void EmptyUndoBuffer();
    COLORREF SetBackgroundColor(BOOL useSysColor, COLORREF color);
    void LimitText(long) {}
    DWORD SetEventMask(DWORD mask) { return mask; }

    // The number of characters read in, or written out.
    long StreamIn(int format, EDITSTREAM& stream);
    long StreamOut(int format, EDITSTREAM& stream);

    // Lays out the text from chrg.cpMin into fr->rc (twips) on the printer context and, when
    // display is set, draws it there; returns the first character that did not fit.
    // nullptr releases the cached layout.
    long FormatRange(FORMATRANGE* range, BOOL display = TRUE);
    BOOL SetTargetDevice(PrinterDC* dc, long lineWidth);

    // FALSE: what changes from now on is laid out and shown once, when it is set TRUE again.
    void SetRedraw(BOOL redraw = TRUE);

    QTextEdit* Editor() const;

private:
    BOOL ApplyFormat(CHARFORMAT& format, UINT scope);
};
