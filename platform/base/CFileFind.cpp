/*
 * Reads the whole folder at FindFile, keeps the matching names sorted in memory, and then hands
 * them out one by one. FindNextFile moves the current index and the getters answer for the entry
 * it points at, so they return empty or false until its first call.
 */
#include "platform/base/CFileFind.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/base/Gbk.h"
#include "platform/base/Path.h"

BOOL CFileFind::FindFile(const char* pattern) {
    Close();
    CString full(pattern ? pattern : "*.*");
    int cut = std::max(full.ReverseFind('\\'), full.ReverseFind('/'));
    CString mask = cut >= 0 ? full.Mid(cut + 1) : full;
    m_folder = cut >= 0 ? full.Left(cut) : CString(".");
    // fnmatch would demand a real dot for "*.*" and drop names such as "README", so this mask is
    // widened.
    if (mask == "*.*" || mask.IsEmpty())
        mask = "*";
    std::string nativeMask = GbkToUtf8(mask.str());
    // A pattern that starts at the root is cut at index 0 and leaves an empty folder part, which
    // means the root here.
    std::string folder = NativePath(m_folder.IsEmpty() ? CString("\\") : m_folder);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return FALSE;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (fnmatch(nativeMask.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        std::string path = folder;
        path += '/';
        path += name;
        struct stat st;
        // lstat looks at the link itself, not its target; a failed call counts as "not a folder".
        bool directory = lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        m_entries.push_back({name, directory});
    }
    closedir(dir);
    // readdir promises no order, so sorting by bytes makes the listing repeatable.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return !m_entries.empty();
}

BOOL CFileFind::FindNextFile() {
    if (m_next >= m_entries.size())
        return FALSE;
    m_current = (long)m_next++;
    // With two entries the first call returns TRUE and the second FALSE, with the second entry
    // current.
    return m_next < m_entries.size();
}

void CFileFind::Close() {
    m_entries.clear();
    m_next = 0;
    m_current = -1;
}

CString CFileFind::GetFileName() const {
    return m_current >= 0 ? CString(Utf8ToGbk(m_entries[m_current].name)) : CString();
}

CString CFileFind::GetFilePath() const {
    return m_current >= 0 ? m_folder + "\\" + GetFileName() : CString();
}

BOOL CFileFind::IsDirectory() const { return m_current >= 0 && m_entries[m_current].directory; }

BOOL CFileFind::IsDots() const {
    return m_current >= 0 && (m_entries[m_current].name == "." || m_entries[m_current].name == "..");
}
