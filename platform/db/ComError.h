#pragma once
// The error raised by the database objects; thrown by value, caught as _com_error&.
#include "platform/db/AdoTypes.h"
#include "platform/db/Bstr.h"

class _com_error {
public:
    explicit _com_error(HRESULT hr, const _bstr_t& description = _bstr_t(), const _bstr_t& source = _bstr_t())
        : m_hr(hr), m_description(description), m_source(source) {}

    HRESULT Error() const { return m_hr; }
    _bstr_t Description() const { return m_description; }
    _bstr_t Source() const { return m_source; }
    // The system's short text for the code, e.g. "Unknown error 0x80004005".
    const char* ErrorMessage() const;

private:
    HRESULT m_hr;
    _bstr_t m_description;
    _bstr_t m_source;
    mutable CString m_message;
};
