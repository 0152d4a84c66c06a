/*
 * Checks files, paths and folders against what really lies on disk, which the helpers read with
 * plain streams. A central rule is that a file opened with modeCreate replaces the old one only at
 * Close; until then the data sits in a temporary file beside it. The last test ages such
 * temporaries by hand to see which ones a save and a sweep of the folder remove.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InterruptedSaves.h"
#include "platform/base/Path.h"

namespace {

CString Work() {
    const char* work = std::getenv("MANOMETRY_TEST_WORK");
    return CString(work ? work : ".");
}

std::string Contents(const CString& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const CString& path, const char* text) {
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    f.Write(text, (UINT)strlen(text));
    f.Close();
}

} // namespace

TEST(CFile, CreateReplacesAndNoTruncateKeepsTail) {
    CString path = Work() + "\\settings.dat";
    WriteText(path, "0123456789");
    WriteText(path, "ab");
    EXPECT_EQ(Contents(path), "ab");
    WriteText(path, "0123456789");
    {
        // Without modeNoTruncate the new content would be just "AB"; with it the old bytes from
        // the third on remain.
        CFile f(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        f.Write("AB", 2);
        f.Close();
    }
    EXPECT_EQ(Contents(path), "AB23456789");
}

TEST(CFile, FailedWriteLeavesOldFile) {
    CString path = Work() + "\\study.heso";
    WriteText(path, "old study");
    try {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write("partial", 7);
        // Unwinding destroys f without a Close, so the seven bytes written never replace the old
        // file. Abort, below, gives the same result on purpose.
        throw CFileException(CFileException::diskFull);
    } catch (CFileException&) {
    }
    EXPECT_EQ(Contents(path), "old study");
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write("new", 3);
        f.Abort();
    }
    EXPECT_EQ(Contents(path), "old study");
}

TEST(CFile, OpenErrors) {
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(Work() + "\\missing.heso", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    // modeWrite without modeCreate needs an existing file and must not leave an empty one behind.
    EXPECT_FALSE(f.Open(Work() + "\\missing.heso", CFile::modeWrite, &e));
    EXPECT_FALSE(PathFileExists(Work() + "\\missing.heso"));
}

TEST(Path, BackslashesAndCaseFallback) {
    CString root;
    // The process number keeps test programs running at the same time out of each other's folder.
    root.Format("%s\\paths%d", (const char*)Work(), (int)getpid());
    std::filesystem::remove_all(NativePath(root));  // left by an earlier repeat in this process
    ASSERT_TRUE(CreateDirectory(root));
    EXPECT_TRUE(CreateDirectory(root + "\\Qorfd"));
    EXPECT_FALSE(CreateDirectory(root + "\\a\\b"));  // one level only
    // Only Qorfd exists, so the write itself already depends on the search that ignores case.
    WriteText(root + "\\qorfd\\esofiles.txt", "x");
    EXPECT_TRUE(PathFileExists(root + "\\Qorfd\\esofiles.txt"));
    EXPECT_TRUE(PathFileExists(root + "\\QORFD\\ESOFILES.TXT"));
    EXPECT_EQ(NativePathExact("a\\\\b\\c"), "a/b/c");
    // Chinese names are UTF-8 on disk.
    WriteText(root + "\\患者.txt", "y");
    EXPECT_TRUE(PathFileExists(root + "\\患者.txt"));
    struct stat st;
    // Asks the system directly with UTF-8 bytes, so a mistake that PathFileExists shared with the
    // writer would still show.
    EXPECT_EQ(stat((NativePath(root) + "/\xE6\x82\xA3\xE8\x80\x85.txt").c_str(), &st), 0);
}

TEST(CStdioFile, LinesEndInCrLfOnDisk) {
    CString path = Work() + "\\lines.txt";
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.WriteString("one\ntwo\n");
        f.Close();
    }
    EXPECT_EQ(Contents(path), "one\r\ntwo\r\n");
    CStdioFile f(path, CFile::modeRead);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "two");
    // The line end after "two" closes that line and doesn't begin an empty third one.
    EXPECT_FALSE(f.ReadString(line));
}

namespace {

// A file of the given age in seconds.
void Leave(const std::string& native, int age) {
    // The unnamed stream is closed at the end of this statement. Were it still open, a later flush
    // would renew the time set below.
    std::ofstream(native) << "partial";
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= age;
    times[1] = times[0];
    utimensat(AT_FDCWD, native.c_str(), times, 0);
}

} // namespace

TEST(CFile, InterruptedSavesAreRemovedBySavingAndBySweepingTheirFolder) {
    const CString folder = Work() + "\\saves";
    const std::string native = NativePath(folder);
    std::system(("rm -rf '" + native + "'").c_str());
    CreateDirectory(folder);
    CreateDirectory(folder + "\\sub");
    // Five seconds beyond the limit, so that these files count as abandoned.
    const int old = kInterruptedSaveAgeSeconds + 5;
    Leave(native + "/study.heso.tmp-Ab3xY9", old);   // an earlier crash of this file's save
    Leave(native + "/study.heso.tmp-Zz0000", 1);     // perhaps a save still running elsewhere
    Leave(native + "/study.heso.tmp-abc", old);      // not the temporary form
    Leave(native + "/study.heso.tmp-Ab3xY9.bak", old);
    Leave(native + "/other.heso.tmp-Qw12Er", old);   // another file's temporary
    Leave(native + "/sub/deep.0.tmp-Po98Iu", old);
    symlink((native + "/sub/deep.0.tmp-Po98Iu").c_str(), (native + "/link.tmp-Lk00Lk").c_str());

    // The save clears only old temporaries of its own file, those whose name is the file's, then
    // .tmp- and exactly six characters.
    WriteText(folder + "\\study.heso", "whole");
    auto exists = [&](const char* name) { return PathFileExists(folder + "\\" + name) != FALSE; };
    EXPECT_FALSE(exists("study.heso.tmp-Ab3xY9"));
    EXPECT_TRUE(exists("study.heso.tmp-Zz0000"));
    EXPECT_TRUE(exists("study.heso.tmp-abc"));
    EXPECT_TRUE(exists("study.heso.tmp-Ab3xY9.bak"));
    EXPECT_TRUE(exists("other.heso.tmp-Qw12Er"));
    EXPECT_EQ(Contents(folder + "\\study.heso"), "whole");

    // The two are other.heso's temporary and the one in sub, so the sweep goes into subfolders.
    // The one that is a second old stays.
    EXPECT_EQ(RemoveInterruptedSaves(folder), 2);
    EXPECT_FALSE(exists("other.heso.tmp-Qw12Er"));
    EXPECT_FALSE(exists("sub\\deep.0.tmp-Po98Iu"));
    EXPECT_TRUE(exists("study.heso.tmp-Zz0000"));
    EXPECT_TRUE(exists("study.heso.tmp-abc"));
    EXPECT_TRUE(exists("study.heso"));
    struct stat st;
    // lstat looks at the link itself; stat would fail here because the sweep has removed the
    // link's target.
    EXPECT_EQ(lstat((native + "/link.tmp-Lk00Lk").c_str(), &st), 0);  // links are never followed or removed
}
