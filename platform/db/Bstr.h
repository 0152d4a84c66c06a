#pragma once
// The COM string wrapper of the database objects; it holds GBK text like CString.
#include <string>

#include "platform/base/CString.h"

class _variant_t;

class _bstr_t {
public:
    _bstr_t() = default;
    _bstr_t(const char* s) : m_s(s ? s : "") {}
    _bstr_t(const CString& s) : m_s(s.str()) {}
    // Throws _com_error when the value has no text form (NULL, binary).
    _bstr_t(const _variant_t& value);

    operator const char*() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    // Length in bytes.
    unsigned int length() const { return (unsigned int)m_s.size(); }
    bool operator!() const { return m_s.empty(); }

    _bstr_t& operator+=(const _bstr_t& s) { m_s += s.m_s; return *this; }
    friend _bstr_t operator+(const _bstr_t& a, const _bstr_t& b) { _bstr_t r(a); r += b; return r; }
    friend _bstr_t operator+(const _bstr_t& a, const char* b) { return a + _bstr_t(b); }
    friend _bstr_t operator+(const char* a, const _bstr_t& b) { return _bstr_t(a) + b; }

    friend bool operator==(const _bstr_t& a, const _bstr_t& b) { return a.m_s == b.m_s; }
    friend bool operator==(const _bstr_t& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend bool operator!=(const _bstr_t& a, const _bstr_t& b) { return !(a == b); }
    friend bool operator!=(const _bstr_t& a, const char* b) { return !(a == b); }
    friend bool operator<(const _bstr_t& a, const _bstr_t& b) { return a.m_s < b.m_s; }

private:
    std::string m_s;
};
