/*
 * Translates between the system's paths and native ones, and keeps the program folder. NativePath
 * tries the exact mapping first; only when nothing exists there does it walk the path part by part
 * and list folders for a name differing in case. The program folder is worked out on first request
 * or set from outside, both under one mutex.
 */
#include "platform/base/Path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <strings.h>

namespace {

bool Exists(const std::string& p) {
    struct stat st;
    // lstat counts a link as existing even when its target is gone.
    return lstat(p.c_str(), &st) == 0;
}

std::mutex g_programFolderMutex;
CString g_programFolder;

} // namespace

std::string NativePathExact(const CString& path) {
    // Must come before the slashes are replaced: the second byte of a GBK character can be 0x5C,
    // the code of the backslash.
    std::string utf8 = ToUtf8(path);
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        char d = (c == '\\') ? '/' : c;
        if (d == '/' && !out.empty() && out.back() == '/')
            continue;
        out += d;
    }
    return out;
}

std::string NativePath(const CString& path) {
    std::string exact = NativePathExact(path);
    if (exact.empty() || Exists(exact))
        return exact;
    // Walk the components; where one is missing, look for it without regard to case.
    std::string resolved;
    size_t pos = 0;
    if (exact[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    // For "/Data/x" the parts are cut at 1 to 5 and 6 to 7; pos then becomes 8, past the size of
    // 7, and the loop ends.
    while (pos <= exact.size()) {
        size_t next = exact.find('/', pos);
        if (next == std::string::npos)
            next = exact.size();
        std::string part = exact.substr(pos, next - pos);
        if (!part.empty()) {
            std::string candidate = resolved + part;
            if (!Exists(candidate)) {
                std::string dir = resolved.empty() ? "." : resolved;
                if (DIR* d = opendir(dir.c_str())) {
                    while (dirent* e = readdir(d)) {
                        // The first match in listing order wins. Without one the part stays as
                        // given, so the path of a file yet to be created keeps its name.
                        if (strcasecmp(e->d_name, part.c_str()) == 0) {
                            candidate = resolved + e->d_name;
                            break;
                        }
                    }
                    closedir(d);
                }
            }
            resolved = candidate;
            if (next < exact.size())
                resolved += '/';
        }
        pos = next + 1;
    }
    return resolved;
}

CString SystemPath(const std::string& nativePath) { return FromUtf8(nativePath); }

CString GetProgramFolder() {
    std::lock_guard<std::mutex> lock(g_programFolderMutex);
    if (g_programFolder.IsEmpty()) {
        char buffer[4096];
        // readlink adds no terminator, so the string is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        std::string exe = n > 0 ? std::string(buffer, n) : std::string(".");
        size_t slash = exe.rfind('/');
        g_programFolder = SystemPath(slash == std::string::npos ? std::string(".") : exe.substr(0, slash));
    }
    return g_programFolder;
}

void SetProgramFolder(const CString& folder) {
    std::lock_guard<std::mutex> lock(g_programFolderMutex);
    // An empty folder makes the next GetProgramFolder look up the executable again.
    g_programFolder = folder;
    // Stops at one character, so a lone root separator survives.
    while (g_programFolder.GetLength() > 1 &&
           (g_programFolder.Right(1) == "\\" || g_programFolder.Right(1) == "/"))
        g_programFolder.Truncate(g_programFolder.GetLength() - 1);
}
