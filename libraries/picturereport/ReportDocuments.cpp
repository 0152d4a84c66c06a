/*
 * Builds two RTF documents in the background, each on its own thread, and reports the outcome
 * through atomic flags and a message queue. Both threads go through RunDocument, which starts a
 * session, calls the builder it was given and quits. They show no message boxes: Tell queues the
 * text and posts a wake-up, and ShowDocumentMessages empties the queue on the window's thread. The
 * threads have to be joined before the shared report data is reset or the library is unloaded.
 */
#include "libraries/picturereport/ReportDocuments.h"

#include <deque>
#include <mutex>
#include <thread>

#include "libraries/picturereport/ImbrelotGlobals.h"
#include "libraries/picturereport/ReportTables.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/MessageBox.h"

namespace {

std::thread g_hello2Thread, g_helloThread;
// Guards the queue and the window pointer together.
std::mutex g_messageLock;
std::deque<CString> g_messages;
CWnd* g_messageWindow = nullptr;

// The text is queued even when no window is attached. The wake-up is posted, not sent: a send
// under the lock would wait for the window's thread, which may itself be waiting for this lock in
// DetachDocumentMessages.
void Tell(const CString& text) {
    std::lock_guard<std::mutex> lock(g_messageLock);
    g_messages.push_back(text);
    if (g_messageWindow)
        g_messageWindow->PostMessage(WM_DOCUMENT_MESSAGE);
}

// One run: start the instance, build and save, quit; the flag is the thread's last act.
void RunDocument(void (*build)(Word::Application&, const CString&), const char* fileName, std::atomic<int>& done,
                 std::atomic<int>& failed) {
    bool ok = false;
    {
        // The inner block ends the session before the flag is raised, so whoever sees the flag
        // knows that quitting has already been attempted, also after an exception.
        WordSession session;
        if (!session.Start()) {
            Tell("CreateDispatch failed.");
            failed = 1;
            return;
        }
        try {
            build(session.App(), ProgramFolderWithSlash() + fileName);
            session.Quit();
            ok = true;
        } catch (COleException& e) {
            Tell(e.GetErrorMessage());
        } catch (CMemoryException& e) {
            Tell(e.GetErrorMessage());
        } catch (...) {
            // An exception leaving a std::thread function would terminate the whole process.
            Tell("创建报告异常退出");
        }
    }
    (ok ? done : failed) = 1;
}

} // namespace

bool WordSession::Start() {
    m_running = m_app.CreateDispatch("Word.Application") != FALSE;
    return m_running;
}

void WordSession::Quit() {
    // Cleared before the call, so that a Quit that throws is not tried again by the destructor.
    m_running = false;
    m_app.Quit();
}

WordSession::~WordSession() {
    if (!m_running)
        return;
    // The destructor may run while another exception unwinds, and a second one escaping would
    // terminate the process.
    try {
        m_app.Quit();
    } catch (CException&) {
    }
}

void SaveActiveDocument(Word::Application& app, const CString& path, short format, short lockComments) {
    app.GetActiveDocument().SaveAs(path, format, lockComments, "", 1, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

UINT Hello2RtfThreadProc(void*) {
    RunDocument(BuildReferenceDocument, "Hello2.rtf", g_hello2Done, g_hello2Failed);
    return 0;
}

UINT HelloRtfThreadProc(void*) {
    RunDocument(BuildMeasuredValueDocument, "Hello.rtf", g_helloDone, g_helloFailed);
    return 0;
}

void StartDocumentThreads(CWnd* window) {
    // Assigning to a std::thread that is still joinable terminates the process, so an earlier run
    // is waited for. Joining also clears the message window, which is why the window is set
    // afterwards.
    JoinDocumentThreads();
    {
        std::lock_guard<std::mutex> lock(g_messageLock);
        g_messages.clear();
        g_messageWindow = window;
    }
    g_hello2Thread = std::thread(Hello2RtfThreadProc, nullptr);
    g_helloThread = std::thread(HelloRtfThreadProc, nullptr);
}

void DetachDocumentMessages() {
    // Tell posts under the same lock, so once this returns no thread can still be using the
    // window.
    std::lock_guard<std::mutex> lock(g_messageLock);
    g_messageWindow = nullptr;
}

void JoinDocumentThreads() {
    DetachDocumentMessages();
    // False for a thread never started or already joined, so calling this twice does no harm.
    if (g_hello2Thread.joinable())
        g_hello2Thread.join();
    if (g_helloThread.joinable())
        g_helloThread.join();
}

void ShowDocumentMessages() {
    for (;;) {
        CString text;
        {
            // The lock is dropped before the box opens; otherwise a thread calling Tell would be
            // blocked until the user closes it.
            std::lock_guard<std::mutex> lock(g_messageLock);
            if (g_messages.empty())
                return;
            text = g_messages.front();
            g_messages.pop_front();
        }
        AfxMessageBox(text, MB_OK);
    }
}

void TypeExpertTexts(Word::Selection& selection) {
    const esoreportresult& r = g_esoReportResult;
    for (const CString& text : {CString("专家诊断系统提示信息：\r\n\r\n"), CString("信息提示：\r\n"), RecordText(r.expertHint),
                                CString("\r\n\r\n诊断模板：\r\n\r\n"), RecordText(r.diagnosisTemplate)}) {
        // Going to the end of the story each time appends the text after the table and the texts
        // before it.
        selection.EndKey(Word::wdStory, Word::wdMove);
        selection.TypeText(text);
    }
}

void BuildReferenceDocument(Word::Application& app, const CString& path) {
    app.SetVisible(FALSE);
    Word::Document document = app.GetDocuments().Add();
    document.GetPageSetup().SetOrientation(Word::wdOrientLandscape);
    Word::Selection selection = app.GetSelection();
    Word::Font font = selection.GetFont();
    font.SetColor(0);
    font.SetSize(9.0f);
    selection.WholeStory();
    selection.SetFont(font);
    font.SetSize(9.0f);
    selection.EndKey(Word::wdStory, Word::wdMove);
    SetTableBorders(document.GetTables().Add(selection.GetRange(), 26, 12), 0, 1, 0, 15);
    TypeTableRows(selection, font, ReferenceTableRows(false));
    TypeExpertTexts(selection);
    SaveActiveDocument(app, path, Word::wdFormatRTF, 1);
}

void BuildMeasuredValueDocument(Word::Application& app, const CString& path) {
    app.SetVisible(FALSE);
    Word::Document document = app.GetDocuments().Add();
    Word::Selection selection = app.GetSelection();
    Word::Font font = selection.GetFont();
    font.SetColor(0);
    font.SetSize(9.0f);
    selection.WholeStory();
    selection.SetFont(font);
    selection.EndKey(Word::wdStory, Word::wdMove);

    Word::Tables tables = document.GetTables();
    SetTableBorders(tables.Add(selection.GetRange(), 3, 4), 1, 1, 0, 15);
    TypeTableRows(selection, font, PatientTableRows());

    // Leaves the first table, so that the heading and the second table follow below it instead of
    // landing in a cell.
    selection.EndKey(Word::wdStory, Word::wdMove);
    font.SetSize(11.0f);
    selection.TypeText("总体诊断参数");
    selection.TypeParagraph();
    font.SetSize(9.0f);
    selection.EndKey(Word::wdStory, Word::wdMove);

    SetTableBorders(tables.Add(selection.GetRange(), 18, 6), 0, 1, 0, 15);
    TypeTableRows(selection, font, ValueTableRows());
    SaveActiveDocument(app, path, Word::wdFormatRTF, 0);
}
