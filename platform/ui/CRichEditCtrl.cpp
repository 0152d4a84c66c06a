/*
 * Maps the rich edit control's calls onto a Qt text editor, the RichEditWidget behind m_hWnd;
 * methods that need it do nothing and give zero, FALSE or an empty string without it. Formats
 * cross over through ToQt and FromQt, text through Q and FromPlain, which convert between GBK and
 * Qt strings. The widget holds the shared state: the default format that fills gaps in character
 * formats, the edit block held by SetRedraw, and the print layout that FormatRange caches. Loading
 * a whole new text or passing FormatRange a null range drops that layout.
 */
#include "platform/ui/CRichEditCtrl.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/Gbk.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/PrintPageDocument.h"
#include "platform/ui/PrinterDC.h"
#include "platform/ui/RichEditWidget.h"
#include "platform/ui/RichTextPages.h"
#include "platform/ui/RtfReader.h"
#include "platform/ui/RtfWriter.h"

namespace {

RichEditWidget* Widget(const CRichEditCtrl* c) { return dynamic_cast<RichEditWidget*>(c->m_hWnd); }

QString Q(const std::string& gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

// Qt marks paragraphs with U+2029 and line breaks with U+2028 in selected text; both become \n
// first, so that one last pass turns each break into a single \r\n.
CString FromPlain(QString s) {
    s.replace(QChar(0x2029), QChar('\n'));
    s.replace(QChar(0x2028), QChar('\n'));
    s.replace(QChar('\n'), QStringLiteral("\r\n"));
    return CString(Utf8ToGbk(s.toStdString()));
}

// Sets just the properties named in dwMask, so merging the result leaves a text's other attributes
// alone. Heights are in twips, 20 to a point: yHeight 240 gives 12 points.
QTextCharFormat ToQt(const CHARFORMAT& cf) {
    QTextCharFormat f;
    if (cf.dwMask & CFM_BOLD)
        f.setFontWeight(cf.dwEffects & CFE_BOLD ? QFont::Bold : QFont::Normal);
    if (cf.dwMask & CFM_ITALIC)
        f.setFontItalic((cf.dwEffects & CFE_ITALIC) != 0);
    if (cf.dwMask & CFM_UNDERLINE)
        f.setFontUnderline((cf.dwEffects & CFE_UNDERLINE) != 0);
    if (cf.dwMask & CFM_STRIKEOUT)
        f.setFontStrikeOut((cf.dwEffects & CFE_STRIKEOUT) != 0);
    if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0)
        f.setFontPointSize(cf.yHeight / 20.0);
    if (cf.dwMask & CFM_COLOR) {
        // Automatic colour is drawn black but marked with a property, so FromQt can tell it from
        // text explicitly set to black.
        const bool automatic = (cf.dwEffects & CFE_AUTOCOLOR) != 0;
        const COLORREF c = automatic ? RGB(0, 0, 0) : cf.crTextColor;
        f.setForeground(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        f.setProperty(kAutoColorProperty, automatic);
    }
    if (cf.dwMask & CFM_FACE) {
        const std::string face(cf.szFaceName, strnlen(cf.szFaceName, LF_FACESIZE));
        f.setFontFamilies(QtFontFamilies(face));
        f.setProperty(kFaceProperty, Q(face));
    }
    if (cf.dwMask & CFM_CHARSET) {
        f.setProperty(kCharSetProperty, (int)cf.bCharSet);
        f.setProperty(kPitchProperty, (int)cf.bPitchAndFamily);
    }
    return f;
}

// Fills in the whole structure. Size, the automatic-colour mark, character set, pitch and face
// come from f where it has them and otherwise from fallback; bold, italic, underline and strikeout
// come from f alone.
void FromQt(const QTextCharFormat& f, const QTextCharFormat& fallback, CHARFORMAT& cf) {
    auto pick = [&](int property) { return f.hasProperty(property) ? f.property(property) : fallback.property(property); };
    cf.dwMask = CFM_ALL;
    cf.dwEffects = 0;
    if (f.fontWeight() >= QFont::Bold) cf.dwEffects |= CFE_BOLD;
    if (f.fontItalic()) cf.dwEffects |= CFE_ITALIC;
    if (f.fontUnderline()) cf.dwEffects |= CFE_UNDERLINE;
    if (f.fontStrikeOut()) cf.dwEffects |= CFE_STRIKEOUT;
    const double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : fallback.fontPointSize();
    // Back to twips, rounded to the nearest: 10.5 points give 210.
    cf.yHeight = (LONG)(points * 20.0 + 0.5);
    cf.yOffset = 0;
    const QVariant automatic = pick(kAutoColorProperty);
    // Text without a foreground of its own counts as automatic, as does text carrying the mark set
    // by ToQt.
    if (!f.hasProperty(QTextFormat::ForegroundBrush) || (automatic.isValid() && automatic.toBool())) {
        cf.dwEffects |= CFE_AUTOCOLOR;
        cf.crTextColor = RGB(0, 0, 0);
    } else {
        const QColor c = f.foreground().color();
        cf.crTextColor = RGB(c.red(), c.green(), c.blue());
    }
    cf.bCharSet = (BYTE)pick(kCharSetProperty).toInt();
    cf.bPitchAndFamily = (BYTE)pick(kPitchProperty).toInt();
    const QVariant face = pick(kFaceProperty);
    const std::string gbk = Utf8ToGbk((face.isValid() ? face.toString() : f.fontFamilies().toStringList().value(0)).toStdString());
    // Zeroing first and copying at most LF_FACESIZE - 1 bytes keeps the name zero-terminated.
    std::memset(cf.szFaceName, 0, sizeof(cf.szFaceName));
    std::memcpy(cf.szFaceName, gbk.data(), std::min<size_t>(gbk.size(), LF_FACESIZE - 1));
}

// Collects the stream in memory, calling back until an error or until a call delivers nothing. An
// error code goes to stream.dwError, and the bytes gathered before it are still returned.
std::string ReadStream(EDITSTREAM& stream) {
    std::string data;
    BYTE buffer[4096];
    stream.dwError = 0;
    for (;;) {
        LONG done = 0;
        const DWORD error = stream.pfnCallback(stream.dwCookie, buffer, (LONG)sizeof(buffer), &done);
        if (error) {
            stream.dwError = error;
            break;
        }
        if (done <= 0)
            break;
        data.append(reinterpret_cast<const char*>(buffer), (size_t)std::min<LONG>(done, sizeof(buffer)));
    }
    return data;
}

} // namespace

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_RICHEDIT20, "", style | WS_CHILD, rect, parent, id);
}

QTextEdit* CRichEditCtrl::Editor() const { return Widget(this); }

// Start is the anchor and end the moving side, so a start beyond end selects backwards. Negative
// values are resolved first, then both are clamped: with 12 characters, (0, -1) gives 0 to 12 and
// (5, 99) gives 5 to 12.
void CRichEditCtrl::SetSel(long start, long end) {
    RichEditWidget* w = Widget(this);
    if (!w)
        return;
    const long length = GetTextLength();
    QTextCursor c = w->textCursor();
    long anchor = start;
    long position = end;
    if (start < 0) {
        anchor = position = end < 0 ? length : c.position();
    } else if (end < 0) {
        position = length;
    }
    anchor = std::clamp(anchor, 0L, length);
    position = std::clamp(position, 0L, length);
    if (c.anchor() == anchor && c.position() == position)
        return;  // the insertion format stays
    c.setPosition((int)anchor);
    c.setPosition((int)position, QTextCursor::KeepAnchor);
    w->setTextCursor(c);
}

void CRichEditCtrl::GetSel(long& start, long& end) const {
    start = end = 0;
    if (RichEditWidget* w = Widget(this)) {
        const QTextCursor c = w->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

void CRichEditCtrl::GetSel(CHARRANGE& range) const {
    long s = 0, e = 0;
    GetSel(s, e);
    range.cpMin = s;
    range.cpMax = e;
}

void CRichEditCtrl::SetRedraw(BOOL redraw) {
    RichEditWidget* w = Widget(this);
    if (!w)
        return;
    if (!redraw && !w->heldLayout) {
        // The open edit block makes Qt hold back layout until it is closed. A second FALSE does
        // not open another, so a single TRUE ends it.
        w->heldLayout = std::make_unique<QTextCursor>(w->document());
        w->heldLayout->beginEditBlock();
    } else if (redraw && w->heldLayout) {
        w->heldLayout->endEditBlock();
        w->heldLayout.reset();
    }
}

void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL canUndo) {
    RichEditWidget* w = Widget(this);
    if (!w)
        return;
    QString s = Q(text ? text : "");
    // A break has to be one \n, because positions count it as one character; a lone \r becomes \n
    // too.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    QTextDocument* doc = w->document();
    const bool undo = doc->isUndoRedoEnabled();
    // Disabling undo in Qt also empties the undo stack, so after a call without canUndo earlier
    // edits can no longer be undone.
    if (!canUndo)
        doc->setUndoRedoEnabled(false);
    QTextCursor c = w->textCursor();
    c.insertText(s);
    // textCursor() gave a copy; setting it back moves the visible insertion point behind the new
    // text.
    w->setTextCursor(c);
    if (!canUndo)
        doc->setUndoRedoEnabled(undo);
}

CString CRichEditCtrl::GetSelText() const {
    RichEditWidget* w = Widget(this);
    return w ? FromPlain(w->textCursor().selectedText()) : CString();
}

// Qt counts a final paragraph separator even in an empty document, so one is taken off: "ab", a
// break and "c" count 5 in Qt and 4 here.
long CRichEditCtrl::GetTextLength() const {
    RichEditWidget* w = Widget(this);
    return w ? std::max(w->document()->characterCount() - 1, 0) : 0;
}

int CRichEditCtrl::GetLineCount() const {
    RichEditWidget* w = Widget(this);
    return w ? std::max(w->document()->lineCount(), 1) : 0;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& format) const {
    RichEditWidget* w = Widget(this);
    if (!w)
        return 0;
    FromQt(w->defaultFormat, w->defaultFormat, format);
    return format.dwMask;
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& format) {
    RichEditWidget* w = Widget(this);
    if (!w)
        return FALSE;
    const QTextCharFormat f = ToQt(format);
    w->defaultFormat.merge(f);
    w->document()->setDefaultFont(w->defaultFormat.font());
    return TRUE;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& format) const {
    RichEditWidget* w = Widget(this);
    if (!w)
        return 0;
    QTextCursor c = w->textCursor();
    if (c.hasSelection()) {
        QTextCursor first(w->document());
        // A cursor reports the format of the character before it, so one past the start reads the
        // selection's first character.
        first.setPosition(c.selectionStart() + 1);
        FromQt(first.charFormat(), w->defaultFormat, format);
    } else {
        FromQt(c.charFormat(), w->defaultFormat, format);
    }
    return format.dwMask;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& format) { return ApplyFormat(format, SCF_SELECTION); }

BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT& format) { return ApplyFormat(format, SCF_SELECTION | SCF_WORD); }

// Merges the masked attributes into the selected text or, with nothing selected, into the format
// of what is typed next; SCF_WORD adds the surrounding word in that second case.
BOOL CRichEditCtrl::ApplyFormat(CHARFORMAT& format, UINT scope) {
    RichEditWidget* w = Widget(this);
    if (!w)
        return FALSE;
    const QTextCharFormat f = ToQt(format);
    QTextCursor c = w->textCursor();
    // With an empty selection inside a word (not at its ends), the word takes the format.
    if (!c.hasSelection() && (scope & SCF_WORD)) {
        const QTextBlock block = c.block();
        const int at = c.position() - block.position();
        const QString text = block.text();
        auto wordChar = [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; };
        // In "one two", positions 1 and 2 lie inside a word, while 0 and 3 do not.
        if (at > 0 && at < text.size() && wordChar(text[at - 1]) && wordChar(text[at])) {
            QTextCursor word = c;
            word.select(QTextCursor::WordUnderCursor);
            if (word.hasSelection())
                word.mergeCharFormat(f);
        }
    }
    c.mergeCharFormat(f);
    w->setTextCursor(c);
    return TRUE;
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& format) {
    RichEditWidget* w = Widget(this);
    if (!w || !(format.dwMask & PFM_TABSTOPS))
        return FALSE;
    QList<QTextOption::Tab> tabs;
    // Tab stops come in twips, 1440 to an inch: at 96 pixels per inch, 720 twips become 48 pixels.
    const double pixelsPerTwip = w->logicalDpiX() / 1440.0;
    for (int k = 0; k < std::clamp<int>(format.cTabCount, 0, MAX_TAB_STOPS); ++k)
        tabs.append(QTextOption::Tab(format.rgxTabs[k] * pixelsPerTwip, QTextOption::LeftTab));
    QTextCursor c = w->textCursor();
    QTextBlock block = w->document()->findBlock(c.selectionStart());
    const QTextBlock last = w->document()->findBlock(c.selectionEnd());
    for (; block.isValid(); block = block.next()) {
        QTextCursor b(block);
        // Starting from the paragraph's own format keeps its other settings; only the tabs are
        // replaced.
        QTextBlockFormat f = block.blockFormat();
        f.setTabPositions(tabs);
        b.setBlockFormat(f);
        if (block == last)
            break;
    }
    return TRUE;
}

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) {
    RichEditWidget* w = Widget(this);
    if (!w)
        return FALSE;
    // setReadOnly resets Qt's interaction flags, so they are set after it; read-only text stays
    // selectable by mouse and keyboard.
    w->setReadOnly(readOnly != FALSE);
    w->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                               (readOnly ? Qt::NoTextInteraction : Qt::TextEditable));
    return TRUE;
}

BOOL CRichEditCtrl::CanUndo() const {
    RichEditWidget* w = Widget(this);
    return w && !w->isReadOnly() && w->document()->isUndoAvailable();
}

BOOL CRichEditCtrl::Undo() {
    if (!CanUndo())
        return FALSE;
    Widget(this)->undo();
    return TRUE;
}

void CRichEditCtrl::Cut() {
    if (RichEditWidget* w = Widget(this); w && !w->isReadOnly())
        w->cut();
}

void CRichEditCtrl::Copy() const {
    if (RichEditWidget* w = Widget(this))
        w->copy();
}

void CRichEditCtrl::Paste() {
    if (RichEditWidget* w = Widget(this); w && !w->isReadOnly())
        w->paste();
}

void CRichEditCtrl::Clear() {
    RichEditWidget* w = Widget(this);
    if (!w || w->isReadOnly())
        return;
    QTextCursor c = w->textCursor();
    c.removeSelectedText();
    w->setTextCursor(c);
}

BOOL CRichEditCtrl::CanPaste(UINT) const {
    RichEditWidget* w = Widget(this);
    return w && !w->isReadOnly() && w->canPaste();
}

void CRichEditCtrl::EmptyUndoBuffer() {
    if (RichEditWidget* w = Widget(this))
        w->document()->clearUndoRedoStacks();
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL useSysColor, COLORREF color) {
    RichEditWidget* w = Widget(this);
    if (!w)
        return 0;
    QPalette p = w->palette();
    const QColor old = p.color(QPalette::Base);
    // The system colour is plain white here, whatever color holds; the result is the previous
    // background.
    p.setColor(QPalette::Base, useSysColor ? QColor(Qt::white) : QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    w->setPalette(p);
    return RGB(old.red(), old.green(), old.blue());
}

long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream) {
    RichEditWidget* w = Widget(this);
    if (!w || !stream.pfnCallback)
        return 0;
    // The stream is read to its end before the document changes. After a callback error, what was
    // read so far still goes in, and the caller finds the code in stream.dwError.
    const std::string data = ReadStream(stream);
    QTextCursor c = w->textCursor();
    const bool selection = (format & SFF_SELECTION) != 0;
    if (!selection) {
        // The cached print layout is a clone of the old text, so it goes with it, and the cursor
        // is taken anew at the start.
        w->document()->clear();
        w->printLayout.reset();
        c = QTextCursor(w->document());
    }
    const int before = w->document()->characterCount();
    // Data that is not recognised as RTF is inserted as plain GBK text even when RTF was asked
    // for.
    if ((format & SF_RTF) && RtfReader::IsRtf(data))
        RtfReader(w->document(), w->defaultFormat).Read(data, c);
    else {
        QString s = Q(data);
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        c.insertText(s);
    }
    w->setTextCursor(c);
    return selection ? w->document()->characterCount() - before : GetTextLength();
}

// Builds the whole output first, then offers it in pieces of up to 4096 bytes: 10000 bytes go out
// as 4096, 4096 and 1808 if the callback takes them in full. When it takes less, the next piece
// starts after what it took.
long CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream) {
    RichEditWidget* w = Widget(this);
    if (!w || !stream.pfnCallback)
        return 0;
    std::string data;
    if (format & SF_RTF) {
        data = RtfWriter(w->document(), w->defaultFormat).Write();
    } else {
        CString text;
        GetWindowText(text);
        data = text.str();
    }
    stream.dwError = 0;
    size_t offset = 0;
    while (offset < data.size()) {
        const LONG chunk = (LONG)std::min<size_t>(data.size() - offset, 4096);
        LONG done = 0;
        stream.dwError = stream.pfnCallback(stream.dwCookie, reinterpret_cast<BYTE*>(&data[offset]), chunk, &done);
        if (stream.dwError || done <= 0)
            break;
        offset += (size_t)done;
    }
    return (long)offset;
}

// Keeps nothing, as FormatRange takes its device and width from the range of each call.
BOOL CRichEditCtrl::SetTargetDevice(PrinterDC*, long) { return TRUE; }

long CRichEditCtrl::FormatRange(FORMATRANGE* range, BOOL display) {
    RichEditWidget* w = Widget(this);
    if (!w)
        return 0;
    if (!range) {
        w->printLayout.reset();
        return 0;
    }
    // Laid out at 96 pixels per inch (15 twips a pixel), then scaled to the printer.
    const double width = (range->rc.right - range->rc.left) / 15.0;
    const double height = (range->rc.bottom - range->rc.top) / 15.0;
    // Calls with the same width share one laid-out clone, so later pages need no new layout and
    // the editor's own wrapping stays untouched. A range 9000 twips wide gives a text width of
    // 600.
    if (!w->printLayout || w->printLayoutWidth != width) {
        w->printLayout.reset(w->document()->clone());
        RichEditWidget::SetDefaultTabs(w->printLayout.get(), 96.0);
        w->printLayout->setDocumentMargin(0);
        w->printLayout->setTextWidth(width);
        RichTextPages::FitTables(w->printLayout.get(), width);
        w->printLayoutWidth = width;
    }
    QTextDocument* doc = w->printLayout.get();
    const int textEnd = std::max(doc->characterCount() - 1, 0);
    const int first = std::clamp<int>(range->chrg.cpMin, 0, textEnd);
    const long next = RichTextPages::NextPageStart(doc, first, height);

    if (display && range->hdc && range->hdc->Painter()) {
        // The page's own piece of the text, so that nothing of the pages before or after is
        // drawn (a clip would hide it on paper but leave it in a PDF's text); its pictures are
        // the control's.
        PrintPageDocument page(w->document());
        // Font, text options, margin and width match the cached layout, so that lines break where
        // the page end was worked out.
        page.setDefaultFont(doc->defaultFont());
        page.setDefaultTextOption(doc->defaultTextOption());
        page.setDocumentMargin(0);
        page.setTextWidth(width);
        QTextCursor out(&page);
        RichTextPages::CopyRange(doc, first, (int)next, out);
        QPainter* p = range->hdc->Painter();
        const double dpiX = range->hdc->PixelsPerInchX();
        const double dpiY = range->hdc->PixelsPerInchY();
        p->save();
        // The offset is in printer dots and so comes before the scale: at 600 dots per inch, 1440
        // twips shift by 600 dots and the scale is 6.25.
        p->translate(range->rc.left * dpiX / 1440.0, range->rc.top * dpiY / 1440.0);
        p->scale(dpiX / 96.0, dpiY / 96.0);
        page.drawContents(p, QRectF(0, 0, width, height));
        p->restore();
    }
    return next;
}
