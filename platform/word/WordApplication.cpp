/*
 * Starts and ends a program instance, opens documents blank or from a template, saves them, and
 * switches the selection between the body and the page header. An instance keeps its documents in
 * a list whose last entry is the active one, and shares its ended flag with them, so a single Quit
 * makes the handles to all of them refuse calls. Saving renders rich text first and, for the word
 * document format, hands that to the office converter through a temporary file. A missing or ended
 * object raises COleException; a request that cannot be carried out raises COleDispatchException.
 */
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/base/Path.h"
#include "platform/word/OfficeConverter.h"
#include "platform/word/RtfDocumentWriter.h"
#include "platform/word/RtfOutline.h"
#include "platform/word/Word.h"
#include "platform/word/WordModel.h"

namespace Word {

struct Instance {
    std::vector<std::shared_ptr<DocumentModel>> documents;
    // A shared pointer, because documents hold it too and may outlive the instance; they read the
    // flag without needing the instance itself.
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
    bool visible = true;
};

namespace {

constexpr SCODE kDisconnected = (SCODE)0x80010108L;  // the object's program has ended
constexpr SCODE kNoObject = (SCODE)0x80004003L;

std::atomic<int> g_running{0};

// ok comes from the input stream after the copy, so a file that cannot be opened gives false. An
// empty file sets the failure bit on the string stream instead and still counts as read.
std::string ReadWhole(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = (bool)in;
    return text.str();
}

// A new document that carries a template's page header and bookmarks.
std::shared_ptr<DocumentModel> FromTemplate(const CString& templatePath) {
    const std::string native = NativePath(templatePath);
    std::string rtf;
    bool ok = false;
    if (QString::fromStdString(native).endsWith(".rtf", Qt::CaseInsensitive)) {
        rtf = ReadWhole(native, ok);
    } else if (QFile::exists(QString::fromStdString(native))) {
        // The template of every export is converted once while its bytes stay the same.
        static std::mutex lock;
        static std::string lastBytes, lastRtf;
        bool read = false;
        const std::string bytes = ReadWhole(native, read);
        // Held during the conversion as well, so a second thread that wants the same template
        // waits and then finds the result instead of converting again.
        std::lock_guard<std::mutex> guard(lock);
        // An empty lastRtf means that nothing usable is kept yet, so even a template of zero bytes
        // is not matched against the initial values.
        if (read && !lastRtf.empty() && bytes == lastBytes) {
            rtf = lastRtf;
            ok = true;
        } else {
            QTemporaryDir work;
            std::string error;
            const std::string converted = work.filePath("template.rtf").toStdString();
            if (work.isValid() && OfficeConvert(native, "rtf", converted, error))
                rtf = ReadWhole(converted, ok);
            // Bytes and result are replaced together and only on success; a failed conversion
            // leaves the earlier pair usable.
            if (ok && read) {
                lastBytes = bytes;
                lastRtf = rtf;
            }
        }
    }
    if (!ok)
        throw COleDispatchException("文档打开失败。\r\n(" + templatePath + ")");

    const RtfOutline outline = ReadRtfOutline(rtf);
    auto doc = std::make_shared<DocumentModel>();
    Place at;
    at.header = true;
    for (size_t i = 0; i < outline.header.size(); ++i) {
        // The mark goes between paragraphs, not after the last: two header paragraphs give one
        // mark, and alignment entry i belongs to paragraph i, as ParagraphAt counts them.
        if (i > 0)
            doc->InsertText(at, "\r", outline.header[i].format);
        doc->InsertText(at, outline.header[i].text, outline.header[i].format);
        doc->header.alignment.push_back(outline.header[i].alignment);
    }
    Content& body = doc->blocks[0].text;
    // An outline without a body size leaves the default size of Format in place.
    if (outline.bodySize > 0)
        body.mark.size = outline.bodySize;
    doc->insertion = body.mark;
    Place end;
    for (const std::string& name : outline.bookmarks) {
        Atom paragraph;
        paragraph.kind = Atom::kParagraph;
        paragraph.format = body.mark;
        // A bookmark gets a paragraph of its own: one name gives the atoms paragraph mark,
        // bookmark, so text put there starts on the second line. The selection stays at the start
        // of the body, before them all.
        doc->Insert(end, paragraph);
        Atom mark;
        mark.kind = Atom::kBookmark;
        mark.text = name;
        doc->Insert(end, mark);
    }
    return doc;
}

// Writes beside the target and renames at the end, so an existing file stays whole until the new
// bytes are complete. The stream is tested after close, because a failure to flush the last bytes
// shows only then.
void WriteFileWhole(const std::string& path, const std::string& bytes) {
    const std::string partial = path + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    out.close();
    if (!out || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        throw COleDispatchException("文档无法保存。");
    }
}

Instance& Running(const std::shared_ptr<Instance>& instance) {
    if (!instance)
        throw COleException(kNoObject);
    if (*instance->ended)
        throw COleException(kDisconnected);
    return *instance;
}

std::shared_ptr<DocumentModel> Opened(Instance& instance, std::shared_ptr<DocumentModel> doc) {
    doc->ended = instance.ended;
    instance.documents.push_back(doc);
    return doc;
}

} // namespace

DocumentModel& Handle::Doc() const {
    if (!m_doc)
        throw COleException(kNoObject);
    if (*m_doc->ended)
        throw COleException(kDisconnected);
    return *m_doc;
}

BOOL Application::CreateDispatch(LPCTSTR progId) {
    const char* available = std::getenv("MANOMETRY_WORD_PROCESSOR");
    if (CString(progId) != "Word.Application" || (available && CString(available) == "none"))
        return FALSE;
    m_instance = std::make_shared<Instance>();
    ++g_running;
    return TRUE;
}

Instance& Application::Checked() const { return Running(m_instance); }

std::shared_ptr<DocumentModel> Application::Active() const {
    Instance& i = Checked();
    if (i.documents.empty())
        throw COleDispatchException("由于没有打开的文档，所以该命令无效。");
    return i.documents.back();
}

void Application::SetVisible(BOOL visible) { Checked().visible = visible != FALSE; }
Documents Application::GetDocuments() { Checked(); return Documents(m_instance); }
Selection Application::GetSelection() { return Selection(Active()); }
Document Application::GetActiveDocument() { return Document(Active()); }
Window Application::GetActiveWindow() { return Window(Active()); }

// A second call throws in Checked before it reaches the counter, so an instance is subtracted
// once.
void Application::Quit() {
    Instance& i = Checked();
    *i.ended = true;
    --g_running;
}

int Application::RunningInstances() { return g_running; }

Document Documents::Add() { return Document(Opened(Running(m_instance), std::make_shared<DocumentModel>())); }

Document Documents::Add(const CString& templatePath) {
    if (templatePath.IsEmpty())
        return Add();
    // Checked before the template is read, so an ended instance costs no conversion. A template
    // that fails throws before Opened, and the list and the active document stay as they were.
    Instance& instance = Running(m_instance);
    return Document(Opened(instance, FromTemplate(templatePath)));
}

// Doc() is called for its check alone: a handle to an ended instance fails here and not first at a
// call on the object it returns.
PageSetup Document::GetPageSetup() { Doc(); return PageSetup(m_doc); }
Tables Document::GetTables() { Doc(); return Tables(m_doc); }
Bookmarks Document::GetBookmarks() { Doc(); return Bookmarks(m_doc); }

void Document::SaveAs(const CString& fileName, short fileFormat, short, const CString&, short, const CString&, short,
                      short, short, short, short, short, short, short, short, short) {
    const std::string rtf = WriteRtf(Doc());
    const std::string target = NativePath(fileName);
    if (fileFormat == wdFormatRTF) {
        WriteFileWhole(target, rtf);
        return;
    }
    if (fileFormat != wdFormatDocument)
        throw COleDispatchException("不支持该文件格式。");
    if (OfficeProgram().empty())
        throw COleDispatchException("无法保存为 Word 文档：未安装 LibreOffice。");
    // The directory and the rich text in it are removed when the function is left, by return or by
    // exception.
    QTemporaryDir work;
    const std::string source = work.filePath("document.rtf").toStdString();
    std::string error;
    if (!work.isValid())
        throw COleDispatchException("文档无法保存。");
    WriteFileWhole(source, rtf);
    if (!OfficeConvert(source, "doc", target, error))
        throw COleDispatchException("文档无法保存。\r\n(" + fileName + ")");
}

void PageSetup::SetOrientation(long orientation) { Doc().landscape = orientation == wdOrientLandscape; }

Pane Window::GetActivePane() { Doc(); return Pane(m_doc); }
View Pane::GetView() { Doc(); return View(m_doc); }

// Asking for the view already shown changes nothing, so mainPlace is not overwritten with a header
// place. Both switches drop covered cells and a whole-story selection, and the typing format
// becomes the mark of the content entered, not the format in use before.
void View::SetSeekView(long view) {
    DocumentModel& d = Doc();
    Span& s = *d.selection;
    if (view == wdSeekCurrentPageHeader && !s.place.header) {
        d.mainPlace = s.place;
        s = Span{};
        s.place.header = true;
        s.place.offset = (int)d.header.atoms.size();
        d.insertion = d.header.mark;
    } else if (view == wdSeekMainDocument && s.place.header) {
        s = Span{};
        s.place = d.mainPlace;
        d.insertion = d.At(s.place).mark;
    }
}

} // namespace Word
