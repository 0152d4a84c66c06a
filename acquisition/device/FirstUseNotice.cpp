/*
 * Remembers message texts in one mutex-guarded set, so a repeated text is not due again until the
 * set is cleared.
 */
#include "acquisition/device/FirstUseNotice.h"

#include <mutex>
#include <set>
#include <string>

namespace {

std::mutex g_noticeLock;
std::set<std::string> g_noticesShown;

} // namespace

bool FirstUseNoticeDue(const CString& text)
{
    std::lock_guard<std::mutex> lock(g_noticeLock);
    // Insertion tests and marks under one lock, so two threads cannot both get true for a text.
    return g_noticesShown.insert(text.str()).second;
}

bool FirstUseNoticeShown(const CString& text)
{
    std::lock_guard<std::mutex> lock(g_noticeLock);
    return g_noticesShown.count(text.str()) > 0;
}

void ResetFirstUseNotices()
{
    std::lock_guard<std::mutex> lock(g_noticeLock);
    g_noticesShown.clear();
}
