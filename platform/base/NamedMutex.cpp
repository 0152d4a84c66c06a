/*
 * Builds named mutexes on file locks: the name becomes the path of a lock file, and the handle
 * keeps the descriptor that carries the lock. CreateMutex returns a handle even when the lock is
 * taken, so a caller must read GetLastError() right after it to tell the cases apart.
 */
#include "platform/base/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>


namespace {

thread_local DWORD t_lastError = ERROR_SUCCESS;

struct MutexHandle {
    int fd;
};

// One lock file per user and name; the name's bytes are spelled out so no name reaches
// another folder.
std::string LockFilePath(const char* name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string path = runtime && *runtime ? runtime : "/tmp";
    path += "/manometry-mutex-" + std::to_string(getuid()) + "-";
    static const char digits[] = "0123456789abcdef";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        if ((*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
            path += (char)*p;
        else {
            // A backslash, 0x5C, becomes "%5c". The percent sign is escaped too, so different
            // names can't meet in one path.
            path += '%';
            path += digits[*p >> 4];
            path += digits[*p & 15];
        }
    }
    return path;
}

} // namespace

HANDLE CreateMutex(void*, BOOL, LPCTSTR name)
{
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the
    // lock on.
    const int fd = open(LockFilePath(name ? name : "").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        t_lastError = (DWORD)errno;
        return nullptr;
    }
    // LOCK_NB returns at once instead of waiting for the holder.
    t_lastError = flock(fd, LOCK_EX | LOCK_NB) == 0 ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
    return new MutexHandle{fd};
}

BOOL CloseHandle(HANDLE handle)
{
    auto* mutex = static_cast<MutexHandle*>(handle);
    if (!mutex)
        return FALSE;
    close(mutex->fd);
    delete mutex;
    return TRUE;
}

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD error) { t_lastError = error; }
