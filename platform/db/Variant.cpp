#include "platform/db/Variant.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/db/ComError.h"
#include "platform/db/DateText.h"

// No constructor makes a VT_ERROR value, so a lambda sets the tag and the code by hand.
const _variant_t vtMissing = [] {
    _variant_t v;
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}();

namespace {

[[noreturn]] void Mismatch()
{
    throw _com_error(DISP_E_TYPEMISMATCH, "类型不匹配。");
}

std::string Trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

// The whole trimmed text must be a number: "12abc" stops strtod after 12 and is refused, as are
// empty text, "inf", "nan" and values out of range.
bool TextToDouble(const std::string& text, double& value)
{
    const std::string t = Trimmed(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && errno != ERANGE && std::isfinite(value);
}

std::string NumberText(double v, int digits)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
    return buffer;
}

} // namespace

// Any type other than VT_BOOL gives VT_I2; for VT_BOOL each nonzero number becomes VARIANT_TRUE.
_variant_t::_variant_t(short v, VARTYPE type) : vt(type == VT_BOOL ? VT_BOOL : VT_I2)
{
    if (vt == VT_BOOL)
        boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    else
        iVal = v;
}

_variant_t::_variant_t(long v)
{
    // Values that fit 32 bits stay VT_I4: 2147483647 does, 2147483648 becomes VT_I8.
    if (v >= INT32_MIN && v <= INT32_MAX) {
        vt = VT_I4;
        lVal = (LONG)v;
    } else {
        vt = VT_I8;
        llVal = v;
    }
}

_variant_t::_variant_t(double v, VARTYPE type) : vt(type == VT_DATE ? VT_DATE : VT_R8)
{
    dblVal = v;
}

// The bytes live in the text member, which takes them by range, so zero bytes are kept.
_variant_t::_variant_t(const std::vector<BYTE>& bytes)
    : vt(VT_ARRAY | VT_UI1), m_text(bytes.begin(), bytes.end())
{
}

long long _variant_t::ToInteger() const
{
    switch (vt) {
    case VT_EMPTY: return 0;
    case VT_I2: return iVal;
    case VT_I4: case VT_INT: return lVal;
    case VT_UI4: case VT_UINT: return ulVal;
    case VT_I8: return llVal;
    case VT_UI1: return bVal;
    case VT_BOOL: return boolVal ? -1 : 0;
    case VT_R4: case VT_R8: case VT_DATE: case VT_BSTR: {
        // Automation rounds half to even.
        const double d = ToDouble();
        // Written as a negated range so that NaN, which fails both comparisons, raises too.
        if (!(d > -9.3e18 && d < 9.3e18))
            throw _com_error(DISP_E_OVERFLOW, "溢出。");
        // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
        return (long long)std::nearbyint(d);
    }
    default: Mismatch();
    }
}

double _variant_t::ToDouble() const
{
    switch (vt) {
    case VT_R4: return fltVal;
    case VT_R8: case VT_DATE: return dblVal;
    case VT_I8: return (double)llVal;
    case VT_BSTR: {
        double d;
        // A number is tried before a date. "2024-03-07" fails as a number because strtod stops
        // after 2024, and then goes to the date parser.
        if (TextToDouble(m_text, d))
            return d;
        if (dbdate::Parse(m_text, d))
            return d;
        Mismatch();
    }
    case VT_EMPTY: case VT_I2: case VT_I4: case VT_INT: case VT_UI4: case VT_UINT: case VT_UI1: case VT_BOOL:
        return (double)ToInteger();
    default: Mismatch();
    }
}

bool _variant_t::ToBool() const
{
    if (vt == VT_BSTR) {
        const std::string t = Trimmed(m_text);
        if (EqualsNoCase(t, "true") || EqualsNoCase(t, "yes") || EqualsNoCase(t, "on"))
            return true;
        if (EqualsNoCase(t, "false") || EqualsNoCase(t, "no") || EqualsNoCase(t, "off"))
            return false;
        double d;
        if (!TextToDouble(t, d))
            Mismatch();
        return d != 0;
    }
    return ToDouble() != 0;
}

DATE _variant_t::ToDate() const
{
    // Text must parse as a date; there is no fallback to a number. Other kinds are taken as the
    // automation day number.
    if (vt == VT_BSTR) {
        DATE d;
        if (dbdate::Parse(m_text, d))
            return d;
        Mismatch();
    }
    return ToDouble();
}

std::string _variant_t::ToText() const
{
    switch (vt) {
    case VT_EMPTY: return std::string();
    case VT_BSTR: return m_text;
    case VT_BOOL: return boolVal ? "-1" : "0";
    // Seven digits suit a float: 0.1f widened to double would show as 0.100000001490116 with
    // fifteen, but reads 0.1 here.
    case VT_R4: return NumberText(fltVal, 7);
    case VT_R8: return NumberText(dblVal, 15);
    case VT_DATE: return dbdate::ToText(dblVal);
    case VT_I2: case VT_I4: case VT_INT: case VT_UI4: case VT_UINT: case VT_UI1: case VT_I8:
        return std::to_string(ToInteger());
    default: Mismatch();
    }
}

std::vector<BYTE> _variant_t::GetBytes() const
{
    if (vt == (VT_ARRAY | VT_UI1) || vt == VT_BSTR)
        return std::vector<BYTE>(m_text.begin(), m_text.end());
    Mismatch();
}

void _variant_t::ChangeType(VARTYPE type)
{
    // Also lets NULL "convert" to NULL without reaching a conversion that raises.
    if (type == vt)
        return;
    switch (type) {
    case VT_EMPTY: *this = _variant_t(); break;
    case VT_NULL: *this = Null(); break;
    case VT_I2: *this = _variant_t((short)ToInteger()); break;
    // VT_INT ends as VT_I4, and VT_UINT below as VT_UI4. In each case the conversion runs before
    // the assignment, so a failure leaves the old value in place.
    case VT_I4: case VT_INT: *this = _variant_t((int)ToInteger()); break;
    case VT_I8: *this = _variant_t(ToInteger()); break;
    case VT_UI1: *this = _variant_t((BYTE)ToInteger()); break;
    case VT_UI4: case VT_UINT: *this = _variant_t((unsigned int)ToInteger()); break;
    case VT_R4: *this = _variant_t((float)ToDouble()); break;
    case VT_R8: *this = _variant_t(ToDouble()); break;
    case VT_DATE: *this = _variant_t(ToDate(), VT_DATE); break;
    case VT_BOOL: *this = _variant_t(ToBool()); break;
    case VT_BSTR: *this = _variant_t(ToText().c_str()); break;
    default: Mismatch();
    }
}

bool operator==(const _variant_t& a, const _variant_t& b)
{
    // Kinds are not converted first: 5 as VT_I4 differs from 5 as VT_I8. Two NULLs are equal,
    // unlike in SQL.
    if (a.vt != b.vt)
        return false;
    switch (a.vt) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_BSTR: case VT_ARRAY | VT_UI1: return a.m_text == b.m_text;
    case VT_R4: return a.fltVal == b.fltVal;
    case VT_R8: case VT_DATE: return a.dblVal == b.dblVal;
    // Compares the full eight bytes, so narrower members rely on the union starting out as zero.
    default: return a.llVal == b.llVal;
    }
}

CString VariantToText(const _variant_t& value)
{
    // These kinds are answered before ToText, which would raise for all of them but VT_EMPTY.
    switch (value.vt) {
    case VT_NULL: case VT_EMPTY: case VT_ERROR: case VT_ARRAY | VT_UI1: return CString();
    default: return CString(value.ToText());
    }
}

// NULL raises here through ToText, so callers that may meet NULL must check for it first.
_bstr_t::_bstr_t(const _variant_t& value) : m_s(value.ToText())
{
}
