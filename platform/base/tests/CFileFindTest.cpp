/*
 * Checks file searches by pattern in small folders made below the working directory. Found gathers
 * the names of one search, and on request the paths of its folders, into sets, so the order in
 * which entries arrive doesn't matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/base/CFileFind.h"

namespace {

std::set<std::string> Found(const char* pattern, std::set<std::string>* folders = nullptr) {
    std::set<std::string> names;
    CFileFind finder;
    BOOL more = finder.FindFile(pattern);
    while (more) {
        // The result tells whether another entry follows the one just made current. The last entry
        // therefore arrives with FALSE and must still be handled before the loop ends.
        more = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        names.insert(finder.GetFileName().str());
        if (folders && finder.IsDirectory())
            folders->insert(finder.GetFilePath().str());
    }
    return names;
}

} // namespace

TEST(CFileFind, MatchesPatternsWithoutRegardToCase) {
    namespace fs = std::filesystem;
    fs::create_directories("find/Sub");
    for (const char* name : {"find/a.HESO", "find/b.heso", "find/c.hano", "find/noext"})
        std::ofstream(name) << "x";
    std::ofstream(fs::path(u8"find/患者.heso")) << "x";  // names are UTF-8 on disk, GBK to the caller

    std::set<std::string> folders;
    // The pattern *.* also takes names without a dot, such as noext and Sub.
    EXPECT_EQ(Found("find\\*.*", &folders),
              (std::set<std::string>{"Sub", "a.HESO", "b.heso", "c.hano", "noext", "患者.heso"}));
    EXPECT_EQ(folders, (std::set<std::string>{"find\\Sub"}));
    EXPECT_EQ(Found("find\\*.heso"), (std::set<std::string>{"a.HESO", "b.heso", "患者.heso"}));
    // The folder part of the pattern ignores case too.
    EXPECT_EQ(Found("FIND\\c.*"), (std::set<std::string>{"c.hano"}));
    EXPECT_TRUE(Found("find\\*.xyz").empty());
    EXPECT_TRUE(Found("absent\\*.*").empty());
}

TEST(CFileFind, LastEntryStaysCurrentAfterFindNextFileReturnsFalse) {
    std::filesystem::create_directories("one");
    std::ofstream("one/only.txt") << "x";
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile("one\\only.txt"));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "only.txt");
    EXPECT_EQ(finder.GetFilePath(), "one\\only.txt");
    EXPECT_FALSE(finder.IsDirectory());
}
