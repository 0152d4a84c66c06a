/*
 * Serialises numbers, strings, times and raw blocks through one buffer over a CFile, in one
 * direction fixed at construction. When storing, Put collects bytes up to m_end and Flush hands
 * them to the file. When loading, Read serves the bytes between m_pos and m_end and refills from
 * the file, while m_filePos tracks where the buffer's contents end there. Large runs of blocks may
 * go past the buffer on several threads through ReadSpread, with sequential reading as the
 * fallback. A storing archive has to be flushed or closed before its CFile is closed, or the
 * buffered bytes miss the file.
 */
#include "platform/base/CArchive.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

#include "platform/base/Gbk.h"

namespace {

// Leads every time written here. As a signed 32-bit value it is negative, so a plain 32-bit time
// from 1970 onwards cannot be mistaken for it.
const DWORD kTime64Marker = 0x8000000A;

} // namespace

// The buffer has at least 512 bytes. With the default of 65536, a file with 2000 bytes left gets
// 2000 and one with 100 left gets 512.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file), m_mode(mode) {
    size_t size = bufferSize > 512 ? (size_t)bufferSize : 512;
    if (IsLoading() && m_file && m_file->IsOpen()) {
        m_fileLength = m_file->GetLength();
        m_filePos = m_file->GetPosition();
        // A small file needs no larger buffer than itself.
        if (m_fileLength >= m_filePos)
            size = std::clamp<size_t>(m_fileLength - m_filePos, 512, size);
    }
    m_buffer.resize(size);
}

CArchive::~CArchive() {
    if (m_closed)
        return;
    // Nothing is flushed while an exception is in flight. A failed flush is swallowed here because
    // a destructor must not throw, so a caller who needs to know of it has to call Close.
    if (IsStoring() && std::uncaught_exceptions() == 0 && !(m_mode & bNoFlushOnDelete)) {
        try {
            Flush();
        } catch (CException&) {
        }
    }
    m_closed = true;
}

void CArchive::Require(bool loading) const {
    if (m_closed)
        throw CArchiveException(CArchiveException::genericException);
    if (loading && !IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    if (!loading && IsLoading())
        throw CArchiveException(CArchiveException::readOnly);
}

// Moves the unread bytes to the front and tops up the buffer with one read, so that m_filePos
// again marks the file offset just after m_end.
void CArchive::Fill() {
    size_t left = m_end - m_pos;
    if (left > 0 && m_pos > 0)
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, left);
    m_pos = 0;
    m_end = left;
    UINT n = m_file->Read(m_buffer.data() + m_end, (UINT)(m_buffer.size() - m_end));
    m_end += n;
    m_filePos += n;
}

CArchive& CArchive::Put(const void* data, size_t size) {
    Require(false);
    // Flushing first keeps the bytes in order. Data as large as the whole buffer then goes
    // straight to the file, so the copy below has room.
    if (m_end + size > m_buffer.size()) {
        Flush();
        if (size >= m_buffer.size()) {
            m_file->Write(data, (UINT)size);
            return *this;
        }
    }
    std::memcpy(m_buffer.data() + m_end, data, size);
    m_end += size;
    return *this;
}

CArchive& CArchive::Get(void* data, size_t size) {
    ReadExact(data, size);
    return *this;
}

void CArchive::ReadExact(void* data, size_t size) {
    if (Read(data, (UINT)size) != size)
        throw CArchiveException(CArchiveException::endOfFile, m_file ? m_file->GetFilePath() : CString());
}

void CArchive::ReadExactBlocks(void* const* blocks, size_t size, int count) {
    ReadExactBlocks(size, count, [blocks](int i) { return blocks[i]; });
}

bool CArchive::ReadSpread(size_t size, int count,
                          const std::function<bool(int, const char*, size_t, ULONGLONG)>& readBlock) {
    const size_t total = size * (size_t)count;
    const size_t held = m_end - m_pos;
    // Twelve threads at most: a 36-channel study's rows then take three turns on each.
    const unsigned threads = std::min({std::max(std::thread::hardware_concurrency(), 1u), 12u, (unsigned)count});
    const bool whole = m_file && m_file->IsOpen() && m_fileLength >= m_filePos &&
                       m_fileLength - m_filePos + held >= total;
    // Spreading needs at least 4 MiB beyond the buffer and a file that holds it all. The test of
    // whole comes before typeid because it rules out a null m_file; a class derived from CFile is
    // read in turn.
    if (total - std::min(total, held) < ((size_t)4 << 20) || threads <= 1 || !whole || typeid(*m_file) != typeid(CFile))
        return false;
    // The bytes already buffered belong to the first blocks; the rest comes straight from the
    // file at its offsets, block by block on whichever thread is free.
    const ULONGLONG start = m_filePos;
    const char* buffered = m_buffer.data() + m_pos;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto read = [&] {
        // The atomic next++ gives each index to one thread only. After a failure no new block is
        // started, but blocks already under way run to their end.
        for (int i = next++; i < count && !failed; i = next++)
            if (!readBlock(i, buffered, held, start))
                failed = true;
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(read);
    // The calling thread takes blocks too, hence only threads - 1 workers. They must be joined
    // before this call returns, because read refers to its local variables.
    read();
    for (std::thread& worker : workers)
        worker.join();
    if (failed) {
        // A file that shrank under us: read again in turn from where the buffer stood.
        m_file->Seek((LONGLONG)start, CFile::begin);
        return false;
    }
    // ReadAt leaves the file's own offset alone, so it is moved past the blocks by hand. With 1500
    // bytes held and a total of 5000000, the file advances by 4998500 and the buffer is used up.
    const ULONGLONG after = start + (total - std::min(total, held));
    m_pos += std::min(total, held);
    m_file->Seek((LONGLONG)after, CFile::begin);
    m_filePos = after;
    return true;
}

void CArchive::ReadExactBlocks(size_t size, int count, const std::function<void*(int)>& prepare) {
    Require(true);
    count = std::max(count, 0);
    // A null entry marks a block not yet prepared, so the sequential path reuses those a failed
    // spread already obtained. Each thread writes only the entry of its own block.
    std::vector<void*> blocks(count, nullptr);
    const bool spread = ReadSpread(size, count, [&](int i, const char* buffered, size_t held, ULONGLONG start) {
        char* block = static_cast<char*>(prepare(i));
        blocks[i] = block;
        const size_t at = (size_t)i * size;
        // With size 1000 and 1500 bytes held, block 0 comes from the buffer, block 1 takes 500
        // bytes from it and 500 at start, and block 2 is read whole at start + 500.
        const size_t fromBuffer = at < held ? std::min(size, held - at) : 0;
        if (fromBuffer > 0)
            std::memcpy(block, buffered + at, fromBuffer);
        const size_t rest = size - fromBuffer;
        return rest == 0 || m_file->ReadAt(block + fromBuffer, rest, start + (at + fromBuffer - held)) == rest;
    });
    if (spread)
        return;
    // Every block first, then one after another as ReadExact reads them: a short file fills
    // what it holds.
    for (int i = 0; i < count; ++i)
        if (!blocks[i])
            blocks[i] = prepare(i);
    for (int i = 0; i < count; ++i)
        ReadExact(blocks[i], size);
}

void CArchive::ReadBlocksInPieces(size_t size, int count, size_t piece,
                                  const std::function<void(int, size_t, const char*, size_t)>& take) {
    Require(true);
    count = std::max(count, 0);
    piece = std::max(piece, (size_t)8);
    const bool spread = ReadSpread(size, count, [&](int i, const char* buffered, size_t held, ULONGLONG start) {
        std::unique_ptr<char[]> bytes(new char[piece]);
        for (size_t done = 0; done < size;) {
            const size_t n = std::min(piece, size - done);
            const size_t at = (size_t)i * size + done;
            const size_t fromBuffer = at < held ? std::min(n, held - at) : 0;
            if (fromBuffer > 0)
                std::memcpy(bytes.get(), buffered + at, fromBuffer);
            if (n > fromBuffer && m_file->ReadAt(bytes.get() + fromBuffer, n - fromBuffer,
                                                 start + (at + fromBuffer - held)) != n - fromBuffer)
                return false;
            // Pieces go out before the block is known to be complete, so a later failure makes the
            // sequential pass hand them out again. On this path take is called from several
            // threads at once and must allow for it.
            take(i, done, bytes.get(), n);
            done += n;
        }
        return true;
    });
    if (spread)
        return;
    std::unique_ptr<char[]> bytes(new char[piece]);
    for (int i = 0; i < count; ++i)
        for (size_t done = 0; done < size;) {
            const size_t want = std::min(piece, size - done);
            const size_t n = Read(bytes.get(), (UINT)want);
            if (n > 0)
                take(i, done, bytes.get(), n);
            if (n != want)
                throw CArchiveException(CArchiveException::endOfFile, m_file ? m_file->GetFilePath() : CString());
            done += n;
        }
}

UINT CArchive::Read(void* data, UINT count) {
    Require(true);
    if (count == 0)
        return 0;  // data may be the null pointer of an empty block
    char* out = static_cast<char*>(data);
    size_t done = 0;
    size_t held = m_end - m_pos;
    if (held >= count) {
        std::memcpy(out, m_buffer.data() + m_pos, count);
        m_pos += count;
        return count;
    }
    std::memcpy(out, m_buffer.data() + m_pos, held);
    // The buffer is drained at this point, which lets a large rest bypass it without upsetting the
    // byte order. With 100 bytes held, a request for 300 copies those, refills, takes 200 more and
    // leaves m_pos at 200.
    m_pos = m_end = 0;
    done = held;
    size_t rest = count - done;
    if (rest >= m_buffer.size()) {
        // Large blocks go straight from the file.
        UINT n = m_file->Read(out + done, (UINT)rest);
        m_filePos += n;
        return (UINT)(done + n);
    }
    Fill();
    size_t take = rest < m_end ? rest : m_end;
    std::memcpy(out + done, m_buffer.data(), take);
    m_pos = take;
    return (UINT)(done + take);
}

void CArchive::Write(const void* data, UINT count) { Put(data, count); }

ULONGLONG CArchive::BytesLeft() const {
    if (!IsLoading())
        return 0;
    // The length was taken at construction; the comparison keeps the unsigned subtraction from
    // wrapping when the position lies beyond it.
    ULONGLONG afterBuffer = m_fileLength > m_filePos ? m_fileLength - m_filePos : 0;
    return afterBuffer + (m_end - m_pos);
}

void CArchive::Flush() {
    if (IsStoring() && !m_closed && m_end > 0) {
        m_file->Write(m_buffer.data(), (UINT)m_end);
        m_end = 0;
    }
}

void CArchive::Close() {
    if (m_closed)
        return;
    // This has to come before m_closed is set, because Flush does nothing on a closed archive. The
    // CFile itself stays open.
    Flush();
    m_closed = true;
}

// Drops whatever is buffered; with m_closed set, the destructor will not flush either.
void CArchive::Abort() {
    m_end = m_pos = 0;
    m_closed = true;
}

// All ones in a field announce a longer one. In bytes, 254 is FE, 255 is FF FF 00, and 65534 is FF
// FF FF FE FF 00 00, since FFFE in the word field is taken by the wide marker.
void CArchive::WriteStringLength(ULONGLONG length, bool wide) {
    if (wide) {
        *this << (BYTE)0xFF << (WORD)0xFFFE;
    }
    if (length < 0xFF) {
        *this << (BYTE)length;
    } else if (length < 0xFFFE) {
        *this << (BYTE)0xFF << (WORD)length;
    } else if (length < 0xFFFFFFFF) {
        *this << (BYTE)0xFF << (WORD)0xFFFF << (UINT)length;
    } else {
        *this << (BYTE)0xFF << (WORD)0xFFFF << (UINT)0xFFFFFFFF << (ULONGLONG)length;
    }
}

ULONGLONG CArchive::ReadStringLength(bool& wide) {
    wide = false;
    // A wide marker uses up the first pass and the real prefix is read in the second; a repeated
    // marker is rejected.
    for (int pass = 0; pass < 2; ++pass) {
        BYTE b;
        *this >> b;
        if (b < 0xFF)
            return b;
        WORD w;
        *this >> w;
        if (w == 0xFFFE) {
            if (wide)
                throw CArchiveException(CArchiveException::genericException);
            wide = true;
            continue;
        }
        if (w < 0xFFFF)
            return w;
        UINT d;
        *this >> d;
        if (d < 0xFFFFFFFF)
            return d;
        ULONGLONG q;
        *this >> q;
        return q;
    }
    throw CArchiveException(CArchiveException::genericException);
}

CArchive& CArchive::operator<<(const CString& s) {
    WriteStringLength((ULONGLONG)s.GetLength(), false);
    if (s.GetLength() > 0)
        Put(s.GetString(), s.GetLength());
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    bool wide = false;
    ULONGLONG length = ReadStringLength(wide);
    // Doubling a corrupt wide length can wrap, as 2^63 units give 0 bytes, so the check below also
    // limits length itself.
    ULONGLONG bytes = wide ? length * 2 : length;
    // A length beyond what the file still holds is corruption, not a reason to allocate.
    if (bytes > BytesLeft() || length > 0x7FFFFFFF)
        throw CArchiveException(CArchiveException::endOfFile, m_file ? m_file->GetFilePath() : CString());
    if (!wide) {
        std::string text(length, '\0');
        if (length > 0)
            ReadExact(text.data(), length);
        s = CString(std::move(text));
        return *this;
    }
    std::u16string text(length, u'\0');
    std::vector<unsigned char> raw(bytes);
    if (bytes > 0)
        ReadExact(raw.data(), bytes);
    // Units are put together low byte first, whatever the host's byte order: 41 00 becomes 0x0041.
    for (size_t i = 0; i < length; ++i)
        text[i] = (char16_t)(raw[2 * i] | (raw[2 * i + 1] << 8));
    s = CString(Utf16LeToGbk(text.data(), text.size()));
    return *this;
}

CArchive& CArchive::operator<<(const CTime& t) {
    return *this << (UINT)kTime64Marker << (LONGLONG)t.GetTime();
}

CArchive& CArchive::operator>>(CTime& t) {
    UINT first;
    *this >> first;
    if (first == kTime64Marker) {
        LONGLONG seconds;
        *this >> seconds;
        t = CTime((time_t)seconds);
    } else {
        // Without the marker the four bytes are the time itself. The signed cast keeps times
        // before 1970 negative: 0xFFFFFFFF is -1 second.
        t = CTime((time_t)(int32_t)first);
    }
    return *this;
}
