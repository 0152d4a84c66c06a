#pragma once
// Errors that automation calls raise in the calling thread.
#include "platform/base/Exceptions.h"

typedef long SCODE;

// A status error of the automation link.
class COleException : public CException {
public:
    explicit COleException(SCODE sc) : m_sc(sc) {}
    CString GetErrorMessage() const override;

    SCODE m_sc;
};

// An error that the word processor itself reports, with its description.
class COleDispatchException : public CException {
public:
    explicit COleDispatchException(const CString& description) : m_strDescription(description) {}
    CString GetErrorMessage() const override { return m_strDescription; }

    CString m_strDescription;
};
