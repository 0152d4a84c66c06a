/*
 * Path and folder helpers: a name test, a split into base name and extension, and a recursive
 * delete.
 */
#include "analysis/studyfile/StudyPaths.h"

#include <algorithm>

#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"

BOOL IsMovedStudyFile(const CString& path) { return path.Find("-M-") >= 0; }

CString GetFileBaseName(const CString& path, CString& extension) {
    int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    CString name = path.Mid(cut + 1);
    // Sought in the name alone, so a dot in a folder does not count: "a.b\x.tar.gz" gives "x.tar"
    // and "gz".
    int dot = name.ReverseFind('.');
    extension = name.Mid(dot + 1);
    return dot >= 0 ? name.Left(dot) : name;
}

void DeleteFolder(const CString& folder) {
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "\\*.*");
    while (more) {
        more = finder.FindNextFile();
        // Without this the recursion would enter the folder itself and its parent.
        if (finder.IsDots())
            continue;
        if (finder.IsDirectory())
            DeleteFolder(finder.GetFilePath());
        else
            DeleteFile(finder.GetFilePath());
    }
    finder.Close();
    RemoveDirectory(folder);
}
