/*
 * Defines a small family of exceptions around one virtual message call, so a handler holding a
 * reference to the base gets the text of the actual type. The file and archive types add a cause
 * code and a file name.
 */
#pragma once
// Exceptions of files and archives; thrown by value, caught as CException&.
#include "platform/base/CString.h"

class CException {
public:
    virtual ~CException() = default;
    virtual CString GetErrorMessage() const { return "unknown error"; }
    // The class library's habit of deleting a caught exception; nothing to do here.
    void Delete() {}
};

class CMemoryException : public CException {
public:
    CString GetErrorMessage() const override { return "out of memory"; }
};

class CFileException : public CException {
public:
    // Values follow the order of the names, counted from 0. endOfFile is 14 here but 3 in
    // CArchiveException, so a cause means something only together with its type.
    enum { none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
           invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
           lockViolation, diskFull, endOfFile };

    CFileException(int cause = none, const CString& fileName = CString(), int osError = 0)
        : m_cause(cause), m_strFileName(fileName), m_lOsError(osError) {}
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
    int m_lOsError;
};

class CArchiveException : public CException {
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause = none, const CString& fileName = CString())
        : m_cause(cause), m_strFileName(fileName) {}
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
};
