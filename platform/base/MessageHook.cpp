#include "platform/base/MessageHook.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace platform {

namespace {

std::mutex g_hookLock;
MessageBoxHook g_hook;
std::mutex g_shownLock;
std::set<std::string> g_shownThisRun;

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> g(g_hookLock);
    MessageBoxHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

int ShowMessageBox(const CString& text, const CString& caption, UINT type)
{
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> g(g_hookLock);
        hook = g_hook;
    }
    if (hook)
        return hook(text, caption, type);
    std::fprintf(stderr, "[%s] %s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
    return 1;
}

bool FirstShowingThisRun(const CString& text)
{
    std::lock_guard<std::mutex> g(g_shownLock);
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
    return FirstShowingThisRun(text) ? ShowMessageBox(text) : 1;
}

} // namespace platform
