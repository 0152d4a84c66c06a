/*
 * Deletes temporary files left by saves that never finished, either beside one target file or
 * throughout a folder tree. A file goes only if its name has the right form and RemoveIfLeftOver
 * then finds it regular and old enough. An error while stepping through a folder ends the search
 * without an exception.
 */
#include "platform/base/InterruptedSaves.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/base/Path.h"

namespace fs = std::filesystem;

namespace {

const char kMarker[] = ".tmp-";
constexpr size_t kMarkerLength = sizeof(kMarker) - 1;
constexpr size_t kSuffixLength = 6;

// Removes the file when it is an old enough temporary: a regular file, not a link.
bool RemoveIfLeftOver(const fs::path& path)
{
    struct stat st;
    // lstat looks at the link itself, so a link is refused even when it points to a regular file.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // At 59 seconds a file stays, at 60 it may go; a modification time in the future gives a
    // negative age and also stays.
    if (std::time(nullptr) - st.st_mtime < kInterruptedSaveAgeSeconds)
        return false;
    return ::unlink(path.c_str()) == 0;
}

} // namespace

bool IsInterruptedSaveName(const std::string& name)
{
    // Marker and suffix take 5 + 6 = 11 characters, so a name needs at least 12. This also keeps
    // the subtraction below from wrapping.
    if (name.size() <= kMarkerLength + kSuffixLength)
        return false;
    const size_t marker = name.size() - kSuffixLength - kMarkerLength;
    if (name.compare(marker, kMarkerLength, kMarker) != 0)
        return false;
    for (size_t i = name.size() - kSuffixLength; i < name.size(); ++i)
        if (!std::isalnum((unsigned char)name[i]))
            return false;
    return true;
}

void RemoveInterruptedSavesOf(const std::string& nativeTarget)
{
    const fs::path target(nativeTarget);
    const std::string prefix = target.filename().string() + kMarker;
    std::error_code error;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The exact length keeps out other files' temporaries: for the target "a",
        // "a.tmp-x.tmp-Ab12Cd" has the prefix but is too long.
        if (name.size() == prefix.size() + kSuffixLength && name.compare(0, prefix.size(), prefix) == 0 &&
            IsInterruptedSaveName(name))
            RemoveIfLeftOver(it->path());
    }
}

int RemoveInterruptedSaves(const CString& folder)
{
    int removed = 0;
    std::error_code error;
    const fs::path root(NativePath(folder));
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        // Links are neither removed nor entered, so the walk stays within the given folder.
        if (it->is_symlink(error)) {
            if (it->is_directory(error))
                it.disable_recursion_pending();
            continue;
        }
        if (IsInterruptedSaveName(it->path().filename().string()) && RemoveIfLeftOver(it->path()))
            ++removed;
    }
    return removed;
}
