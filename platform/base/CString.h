/*
 * Wraps one std::string behind the class library's string interface. Conversions run both ways,
 * from const char* and to it, so a CString can go where either is expected, and the free operators
 * at the end cover mixed operands. Two CStrings are equal only if their whole contents match,
 * while a comparison with const char* stops at the first zero byte.
 */
#pragma once
// The class library's multibyte string: GBK bytes, lengths in bytes.
#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/base/Types.h"

class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    // Takes exactly length bytes, zeros included, so s must hold that many; a length of 0 or less
    // gives an empty string.
    CString(const char* s, int length) : m_s(s ? std::string(s, length > 0 ? length : 0) : std::string()) {}
    // A plain char converts to a string of one byte; a repeat below 1 gives an empty string.
    CString(char c, int repeat = 1) : m_s(repeat > 0 ? repeat : 0, c) {}
    CString(const std::string& s) : m_s(s) {}
    CString(std::string&& s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}

    int GetLength() const { return (int)m_s.size(); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // at() throws std::out_of_range for an index equal to the length, and for a negative one,
    // which becomes a huge unsigned value.
    char GetAt(int i) const { return m_s.at(i); }
    void SetAt(int i, char c) { m_s.at(i) = c; }
    char operator[](int i) const { return m_s.at(i); }
    // The pointer lasts only until the string changes or is destroyed, so one taken from a
    // temporary must not be kept.
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    // The buffer stays valid until the next change; ReleaseBuffer cuts at the first zero.
    char* GetBuffer(int minLength = 0);
    // Sets the length at once, cutting the text or padding it with zeros; the caller may then fill
    // that many bytes.
    char* GetBufferSetLength(int length);
    // A newLength of 0 or more is used instead of the search for a zero, so binary content
    // survives; it is capped at the buffer's size.
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(const char* s);
    CString& operator=(char c) { m_s.assign(1, c); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
    CString& operator+=(char c) { m_s += c; return *this; }
    CString& Append(const char* s, int n) { m_s.append(s, n); return *this; }
    void AppendChar(char c) { m_s += c; }

    // C printf semantics in the C locale.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The hidden this is argument 1, so the format is 2 and its values start at 3. A CString for
    // %s must be passed through GetString() or a cast.
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    // Plain byte order, with no locale rules.
    int Collate(const char* s) const { return Compare(s); }

    // Searches step over two-byte characters, so a trail byte never matches.
    int Find(char c, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char c) const;
    int FindOneOf(const char* chars) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* chars) const;
    CString SpanExcluding(const char* chars) const;
    // start is the cursor: begin with 0, pass the same variable each time and stop once it is -1.
    CString Tokenize(const char* delimiters, int& start) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char c);
    CString& Trim(const char* chars);
    CString& TrimLeft();
    CString& TrimLeft(char c);
    CString& TrimLeft(const char* chars);
    CString& TrimRight();
    CString& TrimRight(char c);
    CString& TrimRight(const char* chars);
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char c);
    int Insert(int index, char c);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);
    void Truncate(int length);

private:
    // May hold zero bytes; code that reads it through c_str() sees the text only up to the first
    // one.
    std::string m_s;
    int m_bufferLength = -1;
};

inline CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
inline CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
inline CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
// Without the char overloads, a + 'x' would be ambiguous with pointer arithmetic on the converted
// const char*.
inline CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
inline CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
// Without an exact match for const char*, this comparison would be ambiguous with the built-in one
// between pointers.
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(b == a); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// UTF-8 of a GBK string, for Qt, the file system and SQLite.
std::string ToUtf8(const CString& s);
CString FromUtf8(std::string_view utf8);
