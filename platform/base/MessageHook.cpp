/*
 * Hands message boxes to an installed hook, or prints them to standard error when there is none.
 * Beside that it keeps the readers to be told of boxes and dialogs, and the set of texts already
 * shown in this run. Hook, readers and texts have a lock each, and hooks and readers are called
 * with none of them held, so they may call back into these functions.
 */
#include "platform/base/MessageHook.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

namespace {

std::mutex g_hookLock;
MessageBoxHook g_hook;
std::mutex g_shownLock;
std::set<std::string> g_shownThisRun;
std::mutex g_readersLock;
std::vector<MessageBoxReader> g_readers;
std::vector<DialogReader> g_dialogReaders;

// The readers as they stand: one may read while another is added.
template <typename Reader>
std::vector<Reader> Readers(const std::vector<Reader>& readers)
{
    std::lock_guard<std::mutex> g(g_readersLock);
    return readers;
}

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> g(g_hookLock);
    // Installing an empty hook brings back the output to standard error.
    MessageBoxHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

int ShowMessageBox(const CString& text, const CString& caption, UINT type)
{
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> g(g_hookLock);
        // Works on a copy, so replacing the hook while its box is open doesn't destroy the one
        // running.
        hook = g_hook;
    }
    if (hook)
        return hook(text, caption, type);
    TellMessageBoxReaders(text, kBoxShown);
    std::fprintf(stderr, "[%s] %s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
    TellMessageBoxReaders(text, 1);
    return 1;
}

void AddMessageBoxReader(MessageBoxReader reader)
{
    std::lock_guard<std::mutex> g(g_readersLock);
    g_readers.push_back(std::move(reader));
}

void TellMessageBoxReaders(const CString& text, int answer)
{
    // Walks a copy, so a reader may add another without a deadlock; the new one hears of the next
    // event first.
    for (const MessageBoxReader& reader : Readers(g_readers))
        reader(text, answer);
}

void AddDialogReader(DialogReader reader)
{
    std::lock_guard<std::mutex> g(g_readersLock);
    g_dialogReaders.push_back(std::move(reader));
}

void TellDialogReaders(const CString& caption, int result)
{
    for (const DialogReader& reader : Readers(g_dialogReaders))
        reader(caption, result);
}

bool FirstShowingThisRun(const CString& text)
{
    std::lock_guard<std::mutex> g(g_shownLock);
    // Test and note are one step under the lock, so of two threads with the same text only one
    // gets true.
    return g_shownThisRun.insert(text.str()).second;
}

bool ShownThisRun(const CString& text)
{
    std::lock_guard<std::mutex> g(g_shownLock);
    return g_shownThisRun.count(text.str()) > 0;
}

void ForgetMessagesShownThisRun()
{
    std::lock_guard<std::mutex> g(g_shownLock);
    g_shownThisRun.clear();
}

int ShowMessageBoxOnce(const CString& text)
{
    // The text is noted before the box opens, so a repeat during the box returns 1 at once.
    return FirstShowingThisRun(text) ? ShowMessageBox(text) : 1;
}

} // namespace platform
