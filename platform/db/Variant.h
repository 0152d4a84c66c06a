#pragma once
// The automation variant of the database objects: empty, NULL, numbers, dates, booleans,
// GBK text and byte arrays. Conversions follow the automation rules: NULL converts to
// nothing and raises _com_error, text converts to numbers only when it reads as one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/db/AdoTypes.h"
#include "platform/db/Bstr.h"

class _variant_t {
public:
    _variant_t() = default;
    _variant_t(short v, VARTYPE type = VT_I2);
    _variant_t(int v) : vt(VT_I4) { lVal = v; }
    // A long of the system is 32 bits; a larger value here keeps its 64.
    _variant_t(long v);
    _variant_t(long long v) : vt(VT_I8) { llVal = v; }
    _variant_t(unsigned int v) : vt(VT_UI4) { ulVal = v; }
    _variant_t(unsigned long v) : vt(VT_UI4) { ulVal = (ULONG)v; }
    _variant_t(BYTE v) : vt(VT_UI1) { bVal = v; }
    _variant_t(bool v) : vt(VT_BOOL) { boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; }
    _variant_t(float v) : vt(VT_R4) { fltVal = v; }
    // VT_R8, or VT_DATE for an automation date.
    _variant_t(double v, VARTYPE type = VT_R8);
    _variant_t(const char* s) : vt(VT_BSTR), m_text(s ? s : "") {}
    _variant_t(const CString& s) : vt(VT_BSTR), m_text(s.str()) {}
    _variant_t(const _bstr_t& s) : vt(VT_BSTR), m_text(s.str()) {}
    // A byte array (VT_ARRAY | VT_UI1).
    _variant_t(const std::vector<BYTE>& bytes);

    static _variant_t Null() { _variant_t v; v.vt = VT_NULL; return v; }

    void Clear() { *this = _variant_t(); }
    // Converts in place; raises _com_error when the value has no such form.
    void ChangeType(VARTYPE type);

    operator short() const { return (short)ToInteger(); }
    operator int() const { return (int)ToInteger(); }
    operator long() const { return (long)ToInteger(); }
    operator long long() const { return ToInteger(); }
    operator unsigned int() const { return (unsigned int)ToInteger(); }
    operator BYTE() const { return (BYTE)ToInteger(); }
    operator float() const { return (float)ToDouble(); }
    operator double() const { return ToDouble(); }
    operator bool() const { return ToBool(); }

    long long ToInteger() const;
    double ToDouble() const;
    bool ToBool() const;
    // The automation date; text is read as an ISO date.
    DATE ToDate() const;
    // GBK text; booleans read as "-1" and "0", dates as ISO text.
    std::string ToText() const;
    std::vector<BYTE> GetBytes() const;

    bool IsNull() const { return vt == VT_NULL; }
    bool IsEmpty() const { return vt == VT_EMPTY; }

    VARTYPE vt = VT_EMPTY;
    union {
        LONGLONG llVal = 0;
        LONG lVal;
        ULONG ulVal;
        SHORT iVal;
        BYTE bVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        DATE date;
        HRESULT scode;
    };

private:
    // Text (GBK) or the bytes of an array.
    std::string m_text;

    friend bool operator==(const _variant_t& a, const _variant_t& b);
};

bool operator==(const _variant_t& a, const _variant_t& b);
inline bool operator!=(const _variant_t& a, const _variant_t& b) { return !(a == b); }

// An optional argument left out.
extern const _variant_t vtMissing;

// The text of a field as the lists show it: NULL, empty and binary values give "".
CString VariantToText(const _variant_t& value);
