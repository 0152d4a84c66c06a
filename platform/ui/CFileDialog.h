#pragma once
// File open and save dialogs with the class library's filter strings; under a test script
// the scripted path is the answer.
#include "platform/base/CString.h"

class CWnd;

inline constexpr DWORD OFN_READONLY = 0x1;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;

class CFileDialog {
public:
    // filter: "description|pattern;pattern|…||"
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr, CWnd* parent = nullptr);
    INT_PTR DoModal();
    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    struct {
        DWORD Flags;
        LPCTSTR lpstrInitialDir;
        LPCTSTR lpstrTitle;
    } m_ofn;

private:
    // The extension a save adds to a name without one, without its dot.
    CString DefaultExtension() const;

    BOOL m_open;
    CString m_defaultExtension;
    CString m_fileName;
    CString m_filter;
    CWnd* m_parent;
    CString m_path;
};

