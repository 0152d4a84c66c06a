#pragma once
// Enumerates the entries of one folder that match a pattern ("C:\\dir\\*.*", "dir\\*.heso").
// As in the class library: FindFile, then FindNextFile before each entry; FindNextFile
// returns FALSE when the entry it made current is the last one. A symbolic link is never
// reported as a folder, so a recursive walk stays inside the tree.
#include <string>
#include <vector>

#include "platform/base/CString.h"

class CFileFind {
public:
    BOOL FindFile(const char* pattern = "*.*");
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;  // folder of the pattern + "\" + name
    BOOL IsDirectory() const;
    BOOL IsDots() const;

private:
    struct Entry {
        std::string name;  // UTF-8, as the file system has it
        bool directory;
    };
    CString m_folder;  // system form, without a trailing separator
    std::vector<Entry> m_entries;
    size_t m_next = 0;
    long m_current = -1;
};
