/*
 * Reads and writes files through POSIX descriptors, with writes going to a temporary copy. Open
 * for reading uses the target itself; any other access creates a temporary file beside it, filled
 * with the old contents where these are to be kept. Close renames the temporary over the target,
 * so the target keeps its old contents until then, and Abort deletes it instead. m_temp is
 * non-empty just while such a copy is pending, which is how Close and Abort tell the two cases
 * apart. The line reader and writer at the end sit on top of Read and Write.
 */
#include "platform/base/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/base/Gbk.h"
#include "platform/base/InterruptedSaves.h"
#include "platform/base/Path.h"

namespace {

int CauseOf(int err) {
    switch (err) {
    case ENOENT: return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return CFileException::badPath;
    case EACCES:
    case EPERM:
    case EROFS: return CFileException::accessDenied;
    case EMFILE:
    case ENFILE: return CFileException::tooManyOpenFiles;
    case ENOSPC: return CFileException::diskFull;
    case EISDIR: return CFileException::invalidFile;
    default: return CFileException::genericException;
    }
}

bool CopyContents(int from, int to) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // write may accept fewer bytes than offered, so the remainder is offered again until the
        // chunk is through.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(to, buffer.data() + done, n - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

} // namespace

CFile::CFile(const char* path, UINT flags) {
    CFileException error;
    if (!Open(path, flags, &error))
        throw error;
}

CFile::~CFile() {
    if (m_fd < 0)
        return;
    // More exceptions in flight than at Open means the stack is unwinding through the file's user,
    // so the half-written copy is dropped. Comparing with the count at Open still lets a file
    // opened and finished inside a cleanup handler be saved.
    if (std::uncaught_exceptions() > m_exceptionsAtOpen) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (CException&) {
    }
}

void CFile::Fail(int cause) const { throw CFileException(cause, m_path, errno); }

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
    // Reopening an object that is still open discards its unsaved writes rather than committing
    // them.
    if (m_fd >= 0)
        Abort();
    m_path = path ? path : "";
    m_flags = flags;
    m_target = NativePath(m_path);
    m_temp.clear();
    m_exceptionsAtOpen = std::uncaught_exceptions();
    // The error number is passed in by value because the close and unlink in Abort may change
    // errno.
    auto fail = [&](int err) {
        if (error)
            *error = CFileException(CauseOf(err), m_path, err);
        Abort();
        return FALSE;
    };

    UINT access = flags & 0x3;
    if (access == modeRead) {
        m_fd = ::open(m_target.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return fail(errno);
        struct stat st;
        if (fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode))
            return fail(EISDIR);
        return TRUE;
    }

    int old = ::open(m_target.c_str(), O_RDONLY | O_CLOEXEC);
    int oldErrno = errno;
    if (old < 0 && !(flags & modeCreate))
        return fail(oldErrno);
    struct stat oldStat;
    mode_t mode = 0666;
    if (old >= 0 && fstat(old, &oldStat) == 0) {
        if (S_ISDIR(oldStat.st_mode)) {
            ::close(old);
            return fail(EISDIR);
        }
        // The replacement takes over the old file's permission bits, as the rename would otherwise
        // change them.
        mode = oldStat.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is put back at once. With a mask of 022
        // a new file gets 0644.
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    // The same directory keeps the later rename within one file system. mkostemp fills in the X's
    // in place and creates the file with mode 0600, hence the fchmod below.
    m_temp = m_target + ".tmp-XXXXXX";
    m_fd = mkostemp(m_temp.data(), O_CLOEXEC);
    if (m_fd < 0) {
        int err = errno;
        m_temp.clear();
        if (old >= 0)
            ::close(old);
        return fail(err);
    }
    fchmod(m_fd, mode);
    // Old contents survive when modeCreate is absent or modeNoTruncate is given. After the copy
    // the offset returns to 0, so writes overlay the old bytes from the start; otherwise the copy
    // starts empty.
    bool keepOld = old >= 0 && (!(flags & modeCreate) || (flags & modeNoTruncate));
    if (keepOld) {
        bool ok = CopyContents(old, m_fd);
        int err = errno;
        ::close(old);
        if (!ok)
            return fail(err);
        ::lseek(m_fd, 0, SEEK_SET);
    } else if (old >= 0) {
        ::close(old);
    }
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
    if (m_fd < 0)
        Fail(CFileException::invalidFile);
    if ((m_flags & 0x3) == modeWrite)
        Fail(CFileException::accessDenied);
    // Reads on after short reads, so a count below the request means the end of the file.
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::read(m_fd, (char*)buffer + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail(CFileException::hardIO);
        if (n == 0)
            break;
        done += (UINT)n;
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count) {
    if (m_fd < 0)
        Fail(CFileException::invalidFile);
    if ((m_flags & 0x3) == modeRead)
        Fail(CFileException::accessDenied);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(m_fd, (const char*)buffer + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(errno == ENOSPC ? CFileException::diskFull : CFileException::hardIO);
        done += (UINT)n;
    }
}

// pread takes its own offset and leaves the descriptor's alone, so several threads can call this
// on one file. Errors are not thrown but show as a short count.
size_t CFile::ReadAt(void* buffer, size_t count, ULONGLONG offset) const {
    if (m_fd < 0 || (m_flags & 0x3) == modeWrite)
        return 0;
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(m_fd, (char*)buffer + done, count - done, (off_t)(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += (size_t)n;
    }
    return done;
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    // A value of from other than begin or current counts from the end.
    int whence = from == begin ? SEEK_SET : (from == current ? SEEK_CUR : SEEK_END);
    off_t r = ::lseek(m_fd, offset, whence);
    if (r < 0)
        Fail(CFileException::badSeek);
    return (ULONGLONG)r;
}

ULONGLONG CFile::GetLength() const {
    struct stat st;
    if (m_fd < 0 || fstat(m_fd, &st) != 0)
        Fail(CFileException::invalidFile);
    return (ULONGLONG)st.st_size;
}

void CFile::SetLength(ULONGLONG length) {
    if (m_fd < 0 || ftruncate(m_fd, (off_t)length) != 0)
        Fail(CFileException::hardIO);
}

ULONGLONG CFile::GetPosition() const {
    off_t r = m_fd < 0 ? -1 : ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0)
        Fail(CFileException::badSeek);
    return (ULONGLONG)r;
}

void CFile::Flush() {}

void CFile::Close() {
    if (m_fd < 0)
        return;
    int fd = m_fd;
    // The members are cleared before anything can fail, so after an exception the object counts as
    // closed and the destructor does not try again.
    m_fd = -1;
    if (m_temp.empty()) {
        ::close(fd);
        return;
    }
    std::string temp = m_temp;
    m_temp.clear();
    bool ok = ::close(fd) == 0;
    if (ok && ::rename(temp.c_str(), m_target.c_str()) == 0) {
        RemoveInterruptedSavesOf(m_target);
        return;
    }
    // Saved before unlink can overwrite it. The failed copy is removed and the target keeps its
    // old contents.
    int err = errno;
    ::unlink(temp.c_str());
    throw CFileException(CauseOf(err), m_path, err);
}

void CFile::Abort() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
}

CString CFile::GetFileName() const {
    int cut = -1;
    for (int i = 0; i < m_path.GetLength(); ++i) {
        // The second byte of a GBK character can be 0x5C, the backslash, so pairs are skipped
        // whole. For a\b.txt the cut is 1 and the name b.txt; with no separator it stays -1 and
        // the whole path is returned.
        if (IsGbkLeadByte((unsigned char)m_path[i]) && i + 1 < m_path.GetLength()) {
            ++i;
            continue;
        }
        if (m_path[i] == '\\' || m_path[i] == '/')
            cut = i;
    }
    return m_path.Mid(cut + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    // Only the last extension goes: a.tar.gz gives a.tar.
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

void CFile::Remove(const char* path) {
    std::string native = NativePath(path);
    if (::unlink(native.c_str()) != 0)
        throw CFileException(CauseOf(errno), path, errno);
}

void CFile::Rename(const char* oldPath, const char* newPath) {
    std::string from = NativePath(oldPath);
    std::string to = NativePath(newPath);
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw CFileException(CauseOf(errno), oldPath, errno);
}

BOOL CStdioFile::ReadString(CString& line) {
    line.Empty();
    std::string out;
    // Tells an empty line, which returns TRUE, from the end of the file, which returns FALSE.
    bool any = false;
    for (;;) {
        if (m_bufferPos >= m_buffer.size()) {
            // Reads up to 16 KiB ahead, so the file's own position usually lies beyond the line
            // returned.
            m_buffer.resize(1 << 14);
            UINT n = Read(m_buffer.data(), (UINT)m_buffer.size());
            m_buffer.resize(n);
            m_bufferPos = 0;
            if (n == 0)
                break;
        }
        char c = m_buffer[m_bufferPos++];
        any = true;
        if (c == '\n')
            break;
        out += c;
    }
    // Drops one carriage return, so CRLF and LF files give the same lines.
    if (!out.empty() && out.back() == '\r')
        out.pop_back();
    line = CString(std::move(out));
    return any ? TRUE : FALSE;
}

void CStdioFile::WriteString(const char* text) {
    std::string out;
    // In text mode a\n is written as a\r\n; a null text counts as empty.
    for (const char* p = text; p && *p; ++p) {
        if (*p == '\n' && IsTextMode())
            out += '\r';
        out += *p;
    }
    Write(out.data(), (UINT)out.size());
}
