/*
 * Exercises named mutexes, which report a name already in use through the last error, and the
 * process calls that give the program's path and end it.
 */
#include <gtest/gtest.h>

#include "platform/base/NamedMutex.h"
#include "platform/base/Process.h"

#include <string>

#include "platform/base/Path.h"

namespace {

TEST(NamedMutexTest, SecondHandleOfANameFindsItHeldUntilTheFirstCloses) {
    // The name holds a slash, dots and Chinese text, so it has to work as a plain label and not as
    // a path.
    HANDLE first = CreateMutex(nullptr, TRUE, "平台测试 mutex/../x");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE second = CreateMutex(nullptr, TRUE, "平台测试 mutex/../x");
    ASSERT_NE(second, nullptr);
    // The second call still returns a valid handle; only the last error shows that the name was
    // taken.
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    HANDLE other = CreateMutex(nullptr, TRUE, "平台测试 other");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(CloseHandle(second));
    EXPECT_TRUE(CloseHandle(first));
    HANDLE again = CreateMutex(nullptr, TRUE, "平台测试 mutex/../x");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(again);
    CloseHandle(other);
}

TEST(ProcessTest, ModuleFileNameIsTheProgramFolderAndTheExecutable) {
    char buffer[255];
    const DWORD n = GetModuleFileName(nullptr, buffer, sizeof buffer);
    ASSERT_GT(n, 0u);
    const std::string path(buffer, n);
    EXPECT_EQ(path.substr(0, path.rfind('\\')), std::string(GetProgramFolder()));
    EXPECT_EQ(path.substr(path.rfind('\\') + 1), "platform_base_tests");
    char tiny[4];
    // Four bytes hold three characters and the terminator, and the return value leaves the
    // terminator out.
    EXPECT_EQ(GetModuleFileName(nullptr, tiny, sizeof tiny), 3u);
    EXPECT_EQ(tiny[3], '\0');
}

TEST(ProcessTest, TerminateProcessEndsAtOnceWithItsCode) {
    EXPECT_EXIT(TerminateProcess(GetCurrentProcess(), 7), ::testing::ExitedWithCode(7), "");
}

} // namespace
