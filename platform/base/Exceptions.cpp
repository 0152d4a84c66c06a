/*
 * Turns the cause code of a file or archive exception into a short English text, with one general
 * text for causes that have none of their own.
 */
#include "platform/base/Exceptions.h"

CString CFileException::GetErrorMessage() const {
    CString text;
    switch (m_cause) {
    case fileNotFound: text = "file not found"; break;
    case badPath: text = "bad path"; break;
    case accessDenied: text = "access denied"; break;
    case diskFull: text = "disk full"; break;
    case endOfFile: text = "end of file"; break;
    case badSeek: text = "bad seek"; break;
    // Causes without a case, such as sharingViolation or none, end here.
    default: text = "file error"; break;
    }
    // With fileNotFound and the name "a.dat" the result is "file not found: a.dat".
    if (!m_strFileName.IsEmpty())
        text += CString(": ") + m_strFileName;
    return text;
}

CString CArchiveException::GetErrorMessage() const {
    switch (m_cause) {
    case endOfFile: return "end of archive";
    case badIndex: return "bad index in archive";
    case readOnly: return "archive is read-only";
    case writeOnly: return "archive is write-only";
    case badClass: return "bad class in archive";
    case badSchema: return "bad schema in archive";
    default: return "archive error";
    }
}
