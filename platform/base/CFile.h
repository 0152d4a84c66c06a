#pragma once
// Binary files of the class library. Every open with write access works on a temporary
// file beside the target, which Close renames over the target: a crash or an error
// mid-write leaves the old file whole. Under modeNoTruncate (or without modeCreate) the
// temporary file starts as a copy of the old one, so an older, longer file keeps its tail.
#include <string>

#include "platform/base/CString.h"
#include "platform/base/Exceptions.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Throws CFileException when the file cannot be opened.
    CFile(const char* path, UINT flags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
    virtual BOOL IsOpen() const { return m_fd >= 0; }

    // Read returns the bytes read (0 at the end); Write throws CFileException on failure.
    virtual UINT Read(void* buffer, UINT count);
    // Reads at a file offset without moving the position (callable from several threads at
    // once); the bytes read, fewer only at the end of the file or on a failure.
    virtual size_t ReadAt(void* buffer, size_t count, ULONGLONG offset) const;
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    // Commits a written file (rename over the target); throws CFileException on failure.
    virtual void Close();
    // Closes without committing: the target stays as it was.
    virtual void Abort();

    CString GetFilePath() const { return m_path; }
    CString GetFileName() const;
    CString GetFileTitle() const;

    static void Remove(const char* path);
    static void Rename(const char* oldPath, const char* newPath);

protected:
    BOOL IsTextMode() const { return (m_flags & typeText) != 0; }

private:
    void Fail(int cause) const;

    int m_fd = -1;
    UINT m_flags = 0;
    CString m_path;
    std::string m_target;
    std::string m_temp;
    int m_exceptionsAtOpen = 0;
};

// Text lines over CFile: lines end in CR LF on disk, in '\n' in memory.
class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    CStdioFile(const char* path, UINT flags) : CFile(path, flags | typeText) {}
    BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) {
        return CFile::Open(path, flags | typeText, error);
    }
    // FALSE at the end of the file; the line comes without its end.
    BOOL ReadString(CString& line);
    void WriteString(const char* text);

private:
    std::string m_buffer;
    size_t m_bufferPos = 0;
};
