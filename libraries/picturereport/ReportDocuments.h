#pragma once
// The two background documents of the picture report: the reference table "Hello2.rtf" and
// the measured values "Hello.rtf", each built by its own thread through its own invisible
// word-processor instance. A thread raises its done flag when the file is saved and the
// instance has quit, its failed flag otherwise; either as its last act.
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/ui/WinDefs.h"
#include "platform/word/Word.h"

class CWnd;

UINT Hello2RtfThreadProc(void* unused);
UINT HelloRtfThreadProc(void* unused);

// Starts both threads; their messages go to `window` (shown on the window's thread).
void StartDocumentThreads(CWnd* window);
// Messages from here on wait for ShowDocumentMessages; the window is going.
void DetachDocumentMessages();
// Waits for both threads to have returned; the library may be left afterwards.
void JoinDocumentThreads();
// Shows the messages the threads have left; runs on the window's thread.
void ShowDocumentMessages();
inline constexpr UINT WM_DOCUMENT_MESSAGE = WM_USER + 0x101;

// The builders, on an instance already started.
void BuildReferenceDocument(Word::Application& app, const CString& path);
void BuildMeasuredValueDocument(Word::Application& app, const CString& path);
// The expert-system hint and the diagnosis template with their headings, each typed at the
// end of the story.
void TypeExpertTexts(Word::Selection& selection);
// Saves the active document with the further arguments the report uses.
void SaveActiveDocument(Word::Application& app, const CString& path, short format, short lockComments);

// An invisible word-processor instance for one document, ended when the session goes,
// also when the document failed half-way.
class WordSession {
public:
    WordSession() = default;
    ~WordSession();
    WordSession(const WordSession&) = delete;
    WordSession& operator=(const WordSession&) = delete;

    // false when no word processor can be started.
    bool Start();
    Word::Application& App() { return m_app; }
    // Asks the instance to quit; an error of the call passes to the caller.
    void Quit();

private:
    Word::Application m_app;
    bool m_running = false;
};
