#pragma once
// The word processor "Word.Application" by automation, over our own document model.
// Every object is a light handle on the instance's state; a call on an empty handle, on an
// instance that has quit, or that the word processor refuses, raises COleException or
// COleDispatchException in the calling thread. Rich text (format 6) is written by the model
// itself; the word document format (0) goes through LibreOffice in headless mode and fails
// as an error of the call when LibreOffice is not installed.
//
// Tables follow the word processor's navigation: a move right by one character from the end
// of a cell's text enters the next cell, from a row's last cell the first cell of the next
// row and from the table's last cell the paragraph after it; extending right by n from a
// cell selects that cell and the next n - 1 cells of its row.
#include <memory>

#include "platform/base/CString.h"
#include "platform/word/WordErrors.h"

namespace Word {

class DocumentModel;
struct Span;
struct Instance;

// Constants of the calls.
inline constexpr short wdCharacter = 1;
inline constexpr short wdSentence = 3;
inline constexpr short wdStory = 6;
inline constexpr short wdMove = 0;
inline constexpr short wdExtend = 1;
inline constexpr short wdFormatDocument = 0;
inline constexpr short wdFormatRTF = 6;
inline constexpr long wdOrientLandscape = 1;
inline constexpr long wdAlignParagraphCenter = 1;
inline constexpr long wdSeekMainDocument = 0;
inline constexpr long wdSeekCurrentPageHeader = 9;

class Handle {
public:
    explicit operator bool() const { return m_doc != nullptr; }

protected:
    Handle() = default;
    explicit Handle(std::shared_ptr<DocumentModel> doc) : m_doc(std::move(doc)) {}
    // The document, or an error when the handle is empty or its instance has quit.
    DocumentModel& Doc() const;

    std::shared_ptr<DocumentModel> m_doc;
};

class Font : public Handle {
public:
    Font() = default;
    void SetColor(long color);
    void SetSize(float points);
    void SetBold(long bold);
    float GetSize() const;
    long GetBold() const;

private:
    friend class Selection;
    using Handle::Handle;
};

class ParagraphFormat : public Handle {
public:
    ParagraphFormat() = default;
    void SetAlignment(long alignment);

private:
    friend class Selection;
    using Handle::Handle;
};

class Cells : public Handle {
public:
    Cells() = default;
    // The covered cells of one row become one cell that keeps their text.
    void Merge();

private:
    friend class Selection;
    friend class Range;
    Cells(std::shared_ptr<DocumentModel> doc, std::shared_ptr<Span> span) : Handle(std::move(doc)), m_span(std::move(span)) {}
    std::shared_ptr<Span> m_span;
};

class Range : public Handle {
public:
    Range() = default;
    // Replaces the range with the text; the range then ends after it, collapsed.
    void SetText(const CString& text);
    void Move(short unit, long count);
    // In a table, extends the range over the next `count` cells of its row.
    void MoveEnd(short unit, long count);
    Cells GetCells();

private:
    friend class Selection;
    friend class Bookmark;
    friend class Bookmarks;
    friend class Tables;
    Range(std::shared_ptr<DocumentModel> doc, std::shared_ptr<Span> span) : Handle(std::move(doc)), m_span(std::move(span)) {}
    std::shared_ptr<Span> m_span;
};

class InlineShapes : public Handle {
public:
    InlineShapes() = default;
    // The picture of a JPEG, BMP or PNG file inline at the selection.
    void AddPicture(const CString& fileName, long linkToFile, long saveWithDocument);

private:
    friend class Selection;
    using Handle::Handle;
};

class Selection : public Handle {
public:
    Selection() = default;
    Font GetFont();
    void SetFont(const Font& font);
    void TypeText(const CString& text);
    void TypeParagraph();
    void MoveRight(short unit, long count, short extend);
    void EndKey(short unit, short extend);
    void EndOf(short unit, short extend);
    void WholeStory();
    Range GetRange();
    Cells GetCells();
    InlineShapes GetInlineShapes();
    void InsertBreak();
    ParagraphFormat GetParagraphFormat();

private:
    friend class Application;
    using Handle::Handle;
};

class Borders : public Handle {
public:
    Borders() = default;
    void SetOutsideLineStyle(long style);
    void SetOutsideColorIndex(long index);
    void SetInsideLineStyle(long style);
    void SetInsideColorIndex(long index);

private:
    friend class Table;
    Borders(std::shared_ptr<DocumentModel> doc, std::shared_ptr<struct TableModel> table)
        : Handle(std::move(doc)), m_table(std::move(table)) {}
    std::shared_ptr<struct TableModel> m_table;
};

class Table : public Handle {
public:
    Table() = default;
    Borders GetBorders();

private:
    friend class Tables;
    Table(std::shared_ptr<DocumentModel> doc, std::shared_ptr<struct TableModel> table)
        : Handle(std::move(doc)), m_table(std::move(table)) {}
    std::shared_ptr<struct TableModel> m_table;
};

class Tables : public Handle {
public:
    Tables() = default;
    // A table at the range; the range and the selection go to its first cell.
    Table Add(const Range& range, long rows, long columns);

private:
    friend class Document;
    using Handle::Handle;
};

class Bookmark : public Handle {
public:
    Bookmark() = default;
    Range GetRange();

private:
    friend class Bookmarks;
    Bookmark(std::shared_ptr<DocumentModel> doc, const CString& name) : Handle(std::move(doc)), m_name(name) {}
    CString m_name;
};

class Bookmarks : public Handle {
public:
    Bookmarks() = default;
    // An error when the document has no bookmark of that name.
    Bookmark Item(const CString& name);
    // A bookmark at the start of the range; one of the same name goes.
    Bookmark Add(const CString& name, const Range& range);

private:
    friend class Document;
    using Handle::Handle;
};

class PageSetup : public Handle {
public:
    PageSetup() = default;
    void SetOrientation(long orientation);

private:
    friend class Document;
    using Handle::Handle;
};

class Document : public Handle {
public:
    Document() = default;
    PageSetup GetPageSetup();
    Tables GetTables();
    Bookmarks GetBookmarks();
    // The file is complete on disk when the call returns; an existing file is replaced.
    void SaveAs(const CString& fileName, short fileFormat, short lockComments, const CString& password,
                short addToRecentFiles, const CString& writePassword, short readOnlyRecommended,
                short embedTrueTypeFonts, short saveNativePictureFormat, short saveFormsData, short saveAsAOCELetter,
                short encoding, short insertLineBreaks, short allowSubstitutions, short lineEnding, short addBiDiMarks);

private:
    friend class Documents;
    friend class Application;
    using Handle::Handle;
};

class Documents {
public:
    Documents() = default;
    // A blank document, or one based on a template file (rich text or a word document).
    Document Add();
    Document Add(const CString& templatePath);

private:
    friend class Application;
    explicit Documents(std::shared_ptr<Instance> instance) : m_instance(std::move(instance)) {}
    std::shared_ptr<Instance> m_instance;
};

class View : public Handle {
public:
    View() = default;
    // wdSeekCurrentPageHeader takes the selection into the page header, wdSeekMainDocument back.
    void SetSeekView(long view);

private:
    friend class Pane;
    using Handle::Handle;
};

class Pane : public Handle {
public:
    Pane() = default;
    View GetView();

private:
    friend class Window;
    using Handle::Handle;
};

class Window : public Handle {
public:
    Window() = default;
    Pane GetActivePane();

private:
    friend class Application;
    using Handle::Handle;
};

class Application {
public:
    Application() = default;
    // Starts an instance of the program; FALSE when no word processor can be started.
    BOOL CreateDispatch(LPCTSTR progId);
    // Lets go of the instance; one that has not quit goes on running.
    void ReleaseDispatch() { m_instance.reset(); }
    void SetVisible(BOOL visible);
    Documents GetDocuments();
    Selection GetSelection();
    Document GetActiveDocument();
    Window GetActiveWindow();
    void Quit();

    // Instances started and not yet quit, in this process.
    static int RunningInstances();

private:
    Instance& Checked() const;
    std::shared_ptr<DocumentModel> Active() const;

    std::shared_ptr<Instance> m_instance;
};

} // namespace Word
