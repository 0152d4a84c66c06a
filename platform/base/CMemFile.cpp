/*
 * Serves the file calls from one block of bytes seen through m_data, m_size and m_position. Reads
 * work the same whether the bytes are the caller's or held in m_owned. Writing and resizing touch
 * only m_owned and then set m_data again, because growth can move the buffer.
 */
#include "platform/base/CMemFile.h"

#include <algorithm>
#include <cstring>

CMemFile::CMemFile() = default;

CMemFile::CMemFile(const BYTE* data, size_t size) : m_data(data), m_size(data ? size : 0), m_readOnly(true) {}

CMemFile::~CMemFile() = default;

void CMemFile::Require() const {
    if (!m_open)
        throw CFileException(CFileException::invalidFile);
}

UINT CMemFile::Read(void* buffer, UINT count) {
    Require();
    // Seek allows a position past the end; it reads 0 bytes here instead of wrapping the unsigned
    // subtraction.
    const size_t n = m_position < m_size ? std::min<size_t>(count, m_size - m_position) : 0;
    if (n > 0)
        std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return (UINT)n;
}

size_t CMemFile::ReadAt(void* buffer, size_t count, ULONGLONG offset) const {
    // A closed file gives 0 bytes here, where Read throws.
    if (!m_open || offset >= m_size)
        return 0;
    const size_t n = std::min<size_t>(count, m_size - (size_t)offset);
    std::memcpy(buffer, m_data + offset, n);
    return n;
}

void CMemFile::Write(const void* buffer, UINT count) {
    Require();
    if (m_readOnly)
        throw CFileException(CFileException::accessDenied);
    if (count == 0)
        return;
    const size_t end = m_position + count;
    // With 4 bytes held and the position at 6, writing 3 bytes grows the buffer to 9 and leaves
    // bytes 4 and 5 zero.
    if (end > m_owned.size())
        m_owned.resize(end);
    std::memcpy(m_owned.data() + m_position, buffer, count);
    m_data = m_owned.data();
    m_position = end;
    m_size = std::max(m_size, end);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    Require();
    const LONGLONG base = from == begin ? 0 : from == current ? (LONGLONG)m_position : (LONGLONG)m_size;
    if (base + offset < 0)
        throw CFileException(CFileException::badSeek);
    m_position = (size_t)(base + offset);
    return m_position;
}

void CMemFile::SetLength(ULONGLONG length) {
    Require();
    if (m_readOnly)
        throw CFileException(CFileException::accessDenied);
    // Added bytes are zero, and the position stays put even if it now lies past the end.
    m_owned.resize((size_t)length);
    m_data = m_owned.data();
    m_size = (size_t)length;
}
