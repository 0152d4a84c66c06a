/*
 * Implements the string over GBK bytes, with positions and counts in bytes. Searches, case
 * changes, replacing and removing walk from the start with CharLength, since only a forward walk
 * can tell a single byte from a trail byte of the same value. The Make and Trim methods change the
 * string in place and return it for chaining, while Left, Mid, Right and the Span methods return
 * copies.
 */
#include "platform/base/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/base/Gbk.h"

namespace {

// strchr also finds the terminating zero, so a zero byte is ruled out first. A null set holds
// nothing.
bool InSet(char c, const char* chars) { return c != '\0' && chars && std::strchr(chars, c) != nullptr; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

// Length of the character that starts at i: 2 for a complete GBK pair, else 1.
size_t CharLength(const std::string& s, size_t i) {
    // A lead byte at the very end counts as one byte, so a walk never steps past the end.
    return (IsGbkLeadByte((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1;
}

} // namespace

CString& CString::operator=(const char* s) {
    m_s = s ? s : "";
    return *this;
}

char* CString::GetBuffer(int minLength) {
    // The added space is zeroed so that ReleaseBuffer can find the end of what the caller wrote.
    if (minLength > (int)m_s.size()) {
        size_t old = m_s.size();
        m_s.resize(minLength);
        std::fill(m_s.begin() + old, m_s.end(), '\0');
    }
    m_bufferLength = (int)m_s.size();
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(length > 0 ? length : 0);
    m_bufferLength = (int)m_s.size();
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        newLength = (int)strnlen(m_s.data(), m_s.size());
    m_s.resize(std::min<size_t>(newLength, m_s.size()));
    m_bufferLength = -1;
}

void CString::FormatV(const char* format, va_list args) {
    va_list copy;
    // vsnprintf uses up the list it is given, so the first try runs on a copy and args stays fresh
    // for the second.
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    // n leaves out the terminator: 255 characters fit in small, while 256 need the second pass.
    if (n < (int)sizeof small) {
        m_s.assign(small, n);
        return;
    }
    // The extra byte takes the terminator and is cut off below. Building the text apart from m_s
    // lets an argument point into this string.
    std::string out(n + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(n);
    m_s = std::move(out);
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    // Formatting into a separate string first lets an argument point at this string's own text.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_s += tail.m_s;
}

int CString::Compare(const char* s) const {
    // strcmp ranks bytes as unsigned, so GBK lead bytes sort after ASCII, and it stops at the
    // first zero byte.
    int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const {
    const char* a = m_s.c_str();
    const char* b = s ? s : "";
    // Only ASCII letters are folded. The loop ends at the first difference or at the terminator
    // both strings share.
    for (;; ++a, ++b) {
        char ca = AsciiLower(*a), cb = AsciiLower(*b);
        if (ca != cb)
            return (unsigned char)ca < (unsigned char)cb ? -1 : 1;
        if (ca == '\0')
            return 0;
    }
}

int CString::Find(char c, int start) const {
    if (start < 0)
        start = 0;
    // The walk begins at 0 even for a later start, because start itself may fall inside a two-byte
    // character.
    for (size_t i = 0; i < m_s.size(); i += CharLength(m_s, i))
        if ((int)i >= start && m_s[i] == c)
            return (int)i;
    return -1;
}

int CString::Find(const char* sub, int start) const {
    if (!sub)
        return -1;
    size_t n = std::strlen(sub);
    if (start < 0)
        start = 0;
    if (start > (int)m_s.size())
        return -1;
    // An empty sub matches at the first character boundary from start on, the end of the string
    // included.
    for (size_t i = 0; i + n <= m_s.size(); i += CharLength(m_s, i)) {
        if ((int)i >= start && m_s.compare(i, n, sub) == 0)
            return (int)i;
        if (i == m_s.size())
            break;
    }
    return -1;
}

int CString::ReverseFind(char c) const {
    // Some GBK characters have 0x5C, the backslash, as their trail byte, and a backward scan could
    // take it for a path separator. The forward walk keeps the last real hit instead.
    int found = -1;
    for (size_t i = 0; i < m_s.size(); i += CharLength(m_s, i))
        if (m_s[i] == c)
            found = (int)i;
    return found;
}

int CString::FindOneOf(const char* chars) const {
    for (size_t i = 0; i < m_s.size(); i += CharLength(m_s, i))
        if (InSet(m_s[i], chars))
            return (int)i;
    return -1;
}

CString CString::Left(int count) const {
    // The count is in bytes, so a cut can fall inside a two-byte character.
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(0, count));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    // first must be clamped before this line: std::clamp needs an upper bound that is not below 0.
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_s.substr(first, count));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - count));
}

CString CString::SpanIncluding(const char* chars) const {
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], chars))
        ++i;
    return Left((int)i);
}

CString CString::SpanExcluding(const char* chars) const {
    int i = FindOneOf(chars);
    return i < 0 ? *this : Left(i);
}

CString CString::Tokenize(const char* delimiters, int& start) const {
    // On "a,,b" with "," and start 0, the calls return "a" (start 2), "b" (start 5) and then an
    // empty string with start -1. Runs of delimiters are skipped, so an empty result means the
    // end.
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    size_t i = start;
    while (i < m_s.size() && InSet(m_s[i], delimiters))
        ++i;
    if (i >= m_s.size()) {
        start = -1;
        return CString();
    }
    size_t end = i;
    while (end < m_s.size() && !InSet(m_s[end], delimiters))
        end += CharLength(m_s, end);
    // Steps over the delimiter; after the last token this lands past the end, which the next call
    // reports as -1.
    start = (int)std::min(end + 1, m_s.size() + 1);
    return CString(m_s.substr(i, end - i));
}

CString& CString::MakeUpper() {
    // Only the first byte of a character is changed, so trail bytes in the letter range survive.
    for (size_t i = 0; i < m_s.size(); i += CharLength(m_s, i))
        m_s[i] = AsciiUpper(m_s[i]);
    return *this;
}

CString& CString::MakeLower() {
    for (size_t i = 0; i < m_s.size(); i += CharLength(m_s, i))
        m_s[i] = AsciiLower(m_s[i]);
    return *this;
}

CString& CString::MakeReverse() {
    std::string out;
    out.reserve(m_s.size());
    for (size_t i = 0; i < m_s.size();) {
        size_t n = CharLength(m_s, i);
        // Whole characters go to the front, which keeps each lead byte before its trail byte.
        out.insert(0, m_s, i, n);
        i += n;
    }
    m_s = std::move(out);
    return *this;
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char c) {
    // A zero c makes an empty set, so nothing is trimmed.
    char set[2] = {c, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimLeft(const char* chars) {
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], chars))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t end = m_s.size();
    // Stepping back by bytes works here because GBK trail bytes start at 0x40, above the codes
    // IsSpace accepts.
    while (end > 0 && IsSpace(m_s[end - 1]))
        --end;
    m_s.resize(end);
    return *this;
}

CString& CString::TrimRight(char c) {
    char set[2] = {c, '\0'};
    return TrimRight(set);
}

CString& CString::TrimRight(const char* chars) {
    // Only whole characters are trimmed: a trail byte equal to one of the chars stays.
    size_t keep = 0;
    // For "a,b,," and ",", keep is 1 after the a, 3 after the b and stays 3, so the last two
    // commas go and the inner one remains.
    for (size_t i = 0; i < m_s.size();) {
        size_t n = CharLength(m_s, i);
        if (!(n == 1 && InSet(m_s[i], chars)))
            keep = i + n;
        i += n;
    }
    m_s.resize(keep);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(const char* chars) { return TrimRight(chars).TrimLeft(chars); }

int CString::Replace(char from, char to) {
    int count = 0;
    for (size_t i = 0; i < m_s.size(); i += CharLength(m_s, i))
        if (m_s[i] == from) {
            m_s[i] = to;
            ++count;
        }
    return count;
}

int CString::Replace(const char* from, const char* to) {
    // An empty from would match at each position without moving i forward.
    if (!from || !*from)
        return 0;
    std::string replacement = to ? to : "";
    size_t n = std::strlen(from);
    std::string out;
    int count = 0;
    for (size_t i = 0; i < m_s.size();) {
        if (m_s.compare(i, n, from) == 0) {
            // The replacement is not searched again, so turning "a" into "aa" comes to an end.
            out += replacement;
            i += n;
            ++count;
        } else {
            size_t len = CharLength(m_s, i);
            out.append(m_s, i, len);
            i += len;
        }
    }
    m_s = std::move(out);
    return count;
}

int CString::Remove(char c) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < m_s.size();) {
        size_t len = CharLength(m_s, i);
        if (len == 1 && m_s[i] == c)
            ++count;
        else
            out.append(m_s, i, len);
        i += len;
    }
    m_s = std::move(out);
    return count;
}

int CString::Insert(int index, char c) {
    // A position outside the string moves to the nearest end: -1 inserts at the start.
    index = std::clamp(index, 0, GetLength());
    m_s.insert(m_s.begin() + index, c);
    return GetLength();
}

int CString::Insert(int index, const char* s) {
    index = std::clamp(index, 0, GetLength());
    m_s.insert(index, s ? s : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    // count is not reduced along with the index: Delete(-2, 3) removes the first three bytes.
    if (index < 0)
        index = 0;
    // erase throws for an index past the end, but shortens a count that runs over it.
    if (index < GetLength() && count > 0)
        m_s.erase(index, count);
    return GetLength();
}

void CString::Truncate(int length) {
    // Only shortens, as resize would pad a longer string with zeros.
    if (length >= 0 && length < GetLength())
        m_s.resize(length);
}

std::string ToUtf8(const CString& s) { return GbkToUtf8(s.str()); }

CString FromUtf8(std::string_view utf8) { return CString(Utf8ToGbk(utf8)); }
