/*
 * Packs each row as a 32-bit value count followed by its values, each a tag byte and its payload.
 * m_starts holds the offset of each row in m_buffer. Get steps over the values before the wanted
 * column, while Row reads them all in turn. PutValue, Skip and Read must agree on the tags and
 * payload widths, so a change to one needs the same change in the others.
 */
#include "platform/db/PackedRows.h"

#include <cstring>

namespace {

enum Tag : char { tagNull, tagEmpty, tagI2, tagI4, tagI8, tagUI1, tagR4, tagR8, tagDate, tagBool, tagText, tagBytes };

template <class T>
void Put(std::string& buffer, T value)
{
    buffer.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Copies the bytes because values behind one-byte tags are not aligned. The offset must stand
// where Put wrote the same type; it is moved past the value.
template <class T>
T Take(const std::string& buffer, size_t& at)
{
    T value;
    std::memcpy(&value, buffer.data() + at, sizeof value);
    at += sizeof value;
    return value;
}

void PutValue(std::string& buffer, const _variant_t& v)
{
    switch (v.vt) {
    case VT_NULL: buffer += tagNull; break;
    case VT_I2: buffer += tagI2; Put(buffer, v.iVal); break;
    case VT_I4: case VT_INT: buffer += tagI4; Put(buffer, v.lVal); break;
    case VT_UI1: buffer += tagUI1; Put(buffer, v.bVal); break;
    case VT_R4: buffer += tagR4; Put(buffer, v.fltVal); break;
    case VT_R8: buffer += tagR8; Put(buffer, v.dblVal); break;
    case VT_DATE: buffer += tagDate; Put(buffer, v.date); break;
    case VT_BOOL: buffer += tagBool; Put(buffer, v.boolVal); break;
    case VT_BSTR: case VT_ARRAY | VT_UI1: {
        const std::string bytes = v.vt == VT_BSTR ? v.ToText() : [&v] {
            const std::vector<BYTE> b = v.GetBytes();
            return std::string(b.begin(), b.end());
        }();
        buffer += v.vt == VT_BSTR ? tagText : tagBytes;
        // The length comes first, so Skip can pass the bytes without reading them. Three bytes of
        // text take eight: one tag, four for the length, three of content.
        Put(buffer, (uint32_t)bytes.size());
        buffer += bytes;
        break;
    }
    case VT_EMPTY: buffer += tagEmpty; break;
    // Other types are stored as a 64-bit integer and come back as one; their original type is not
    // kept.
    default: buffer += tagI8; Put(buffer, v.ToInteger()); break;
    }
}

} // namespace

void PackedRows::Clear()
{
    m_buffer.clear();
    m_starts.clear();
}

void PackedRows::Append(const std::vector<_variant_t>& row)
{
    // The offset is taken before anything is written, so it points at the value count.
    m_starts.push_back(m_buffer.size());
    Put(m_buffer, (uint32_t)row.size());
    for (const _variant_t& v : row)
        PutValue(m_buffer, v);
}

void PackedRows::Replace(size_t row, const std::vector<_variant_t>& values)
{
    // Append adds an entry at the end of m_starts; its offset moves to the replaced row and the
    // entry goes, so Count stays the same. With offsets 0 and 40 and 80 bytes used, replacing row
    // 0 gives 80 and 40.
    Append(values);
    m_starts[row] = m_starts.back();
    m_starts.pop_back();
}

size_t PackedRows::Skip(size_t at) const
{
    switch ((Tag)m_buffer[at++]) {
    case tagI2: return at + 2;
    case tagI4: case tagR4: return at + 4;
    case tagI8: case tagR8: case tagDate: return at + 8;
    case tagUI1: return at + 1;
    case tagBool: return at + 2;
    case tagText: case tagBytes: {
        const uint32_t n = Take<uint32_t>(m_buffer, at);
        return at + n;
    }
    // Null and empty values have no payload, so the next value follows the tag directly.
    default: return at;
    }
}

_variant_t PackedRows::Read(size_t& at) const
{
    switch ((Tag)m_buffer[at++]) {
    case tagNull: return _variant_t::Null();
    case tagI2: return _variant_t(Take<short>(m_buffer, at));
    case tagI4: return _variant_t(Take<int>(m_buffer, at));
    case tagI8: return _variant_t(Take<long long>(m_buffer, at));
    case tagUI1: return _variant_t(Take<BYTE>(m_buffer, at));
    case tagR4: return _variant_t(Take<float>(m_buffer, at));
    case tagR8: return _variant_t(Take<double>(m_buffer, at));
    case tagDate: return _variant_t(Take<double>(m_buffer, at), VT_DATE);
    case tagBool: return _variant_t(Take<VARIANT_BOOL>(m_buffer, at) != 0);
    case tagText: case tagBytes: {
        // The offset is already past the tag, so the tag is one byte back; this must be read
        // before Take moves on.
        const bool text = m_buffer[at - 1] == tagText;
        const uint32_t n = Take<uint32_t>(m_buffer, at);
        const char* p = m_buffer.data() + at;
        at += n;
        return text ? _variant_t(CString(p, (int)n)) : _variant_t(std::vector<BYTE>(p, p + n));
    }
    default: return _variant_t();
    }
}

_variant_t PackedRows::Get(size_t row, size_t column) const
{
    size_t at = m_starts.at(row);
    const uint32_t n = Take<uint32_t>(m_buffer, at);
    // A column past the row's end gives an empty value, whereas a row out of range throws in at().
    if (column >= n)
        return _variant_t();
    for (size_t c = 0; c < column; ++c)
        at = Skip(at);
    return Read(at);
}

std::vector<_variant_t> PackedRows::Row(size_t row) const
{
    size_t at = m_starts.at(row);
    const uint32_t n = Take<uint32_t>(m_buffer, at);
    std::vector<_variant_t> values;
    for (uint32_t c = 0; c < n; ++c)
        values.push_back(Read(at));
    return values;
}
