#pragma once
// The class library's binary archive, byte for byte: little-endian numbers, one-byte flags,
// strings with their length prefixes (and the wide form, read back as GBK), times as
// 0x8000000A plus 64-bit seconds. Reading past the end throws CArchiveException::endOfFile.
#include <functional>
#include <vector>

#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/Exceptions.h"

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 1 << 16);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_mode & load) != 0; }
    BOOL IsStoring() const { return !IsLoading(); }
    CFile* GetFile() const { return m_file; }

    // Bulk transfer; Read returns the bytes read, fewer only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or throws endOfFile.
    void ReadExact(void* buffer, size_t count);
    // ReadExact into each of `count` blocks of `size` bytes in turn; large blocks of a file on
    // disk are read several at once.
    void ReadExactBlocks(void* const* blocks, size_t size, int count);
    // The same into blocks that prepare(i) hands out; prepare is called once for every block,
    // before the call returns or throws. Blocks of a file on disk that holds them all are
    // prepared and read each on one of several threads, so a block is read while its memory
    // is still in that core's cache; otherwise every block is prepared first, then read in turn.
    void ReadExactBlocks(size_t size, int count, const std::function<void*(int)>& prepare);
    // The same blocks handed to take(i, at, bytes, n) in pieces of at most piece bytes (a
    // multiple of 8), in order within each block, in a buffer of their own; blocks of a file
    // on disk that holds them all on several threads, a block on one. A short file hands what
    // it holds, then throws endOfFile. Bytes may be handed again from the start of a block.
    void ReadBlocksInPieces(size_t size, int count, size_t piece,
                            const std::function<void(int i, size_t at, const char* bytes, size_t n)>& take);
    // Bytes a loading archive can still deliver.
    ULONGLONG BytesLeft() const;
    // The file position of the next byte a loading archive delivers.
    ULONGLONG ReadPosition() const { return m_filePos - (m_end - m_pos); }

    void Flush();
    void Close();
    void Abort();

    CArchive& operator<<(BYTE v) { return Put(&v, 1); }
    CArchive& operator<<(char v) { return Put(&v, 1); }
    CArchive& operator<<(bool v) { BYTE b = v ? 1 : 0; return Put(&b, 1); }
    CArchive& operator<<(WORD v) { return Put(&v, 2); }
    CArchive& operator<<(SHORT v) { return Put(&v, 2); }
    CArchive& operator<<(int v) { return Put(&v, 4); }
    CArchive& operator<<(UINT v) { return Put(&v, 4); }
    CArchive& operator<<(LONGLONG v) { return Put(&v, 8); }
    CArchive& operator<<(ULONGLONG v) { return Put(&v, 8); }
    CArchive& operator<<(float v) { return Put(&v, 4); }
    CArchive& operator<<(double v) { return Put(&v, 8); }
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const char* s) { return *this << CString(s); }
    CArchive& operator<<(const CTime& t);

    CArchive& operator>>(BYTE& v) { return Get(&v, 1); }
    CArchive& operator>>(char& v) { return Get(&v, 1); }
    CArchive& operator>>(bool& v) { BYTE b; Get(&b, 1); v = b != 0; return *this; }
    CArchive& operator>>(WORD& v) { return Get(&v, 2); }
    CArchive& operator>>(SHORT& v) { return Get(&v, 2); }
    CArchive& operator>>(int& v) { return Get(&v, 4); }
    CArchive& operator>>(UINT& v) { return Get(&v, 4); }
    CArchive& operator>>(LONGLONG& v) { return Get(&v, 8); }
    CArchive& operator>>(ULONGLONG& v) { return Get(&v, 8); }
    CArchive& operator>>(float& v) { return Get(&v, 4); }
    CArchive& operator>>(double& v) { return Get(&v, 8); }
    CArchive& operator>>(CString& s);
    CArchive& operator>>(CTime& t);

    // The length prefix alone, as written before a string's bytes.
    void WriteStringLength(ULONGLONG length, bool wide);
    // Reads a prefix; wide is set when the wide marker came first (length in UTF-16 units).
    ULONGLONG ReadStringLength(bool& wide);

private:
    CArchive& Put(const void* data, size_t size);
    CArchive& Get(void* data, size_t size);
    void Fill();
    void Require(bool loading) const;
    // Blocks of a file on disk that holds them all, each read by readBlock(i, buffered, held,
    // start) on one of several threads (held bytes at buffered come first, the rest lies in the
    // file from start); false, the archive where it stood, when they were not read so.
    bool ReadSpread(size_t size, int count,
                    const std::function<bool(int i, const char* buffered, size_t held, ULONGLONG start)>& readBlock);

    CFile* m_file;
    UINT m_mode;
    std::vector<char> m_buffer;
    size_t m_pos = 0;    // next byte in the buffer
    size_t m_end = 0;    // bytes held (loading) or written (storing)
    bool m_closed = false;
    ULONGLONG m_fileLength = 0;
    ULONGLONG m_filePos = 0;  // file position just after the buffer's contents (loading)
};
