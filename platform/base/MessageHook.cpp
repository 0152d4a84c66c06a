#include "platform/base/MessageHook.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

std::mutex g_hookLock;
MessageBoxHook g_hook;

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

} // namespace platform
