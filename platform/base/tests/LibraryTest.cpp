/*
 * Checks how Windows file names become native ones, and that a real shared object can be loaded,
 * searched for a symbol and released.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Library.h"

TEST(LibraryTest, DllNamesAreLookedForAsSharedObjects) {
    EXPECT_EQ(platform::LibraryFileName("C:\\prog\\Ostrelia.dll"), "C:\\prog\\Ostrelia.so");
    EXPECT_EQ(platform::LibraryFileName("Folvane.DLL"), "Folvane.so");
    EXPECT_EQ(platform::LibraryFileName("tool.so"), "tool.so");
    EXPECT_EQ(platform::ProgramFileName("C:\\prog\\VRQ.EXE"), "C:\\prog\\VRQ");
    EXPECT_EQ(platform::ProgramFileName("C:\\prog\\Help.pdf"), "C:\\prog\\Help.pdf");
}

TEST(LibraryTest, LoadsByPathLooksUpExportsAndRecordsEveryLoad) {
    // The record outlives a single test, so it is emptied first; the exact comparison at the end
    // would otherwise include earlier loads.
    platform::RecordedLibraryLoads().clear();
    EXPECT_EQ(LoadLibrary("/no/such/folder/Missing.dll"), nullptr);
    HMODULE m = LoadLibrary("/lib/x86_64-linux-gnu/libm.so.6");
    ASSERT_NE(m, nullptr);
    auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(m, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(m, "NoSuchExport"), nullptr);
    EXPECT_TRUE(FreeLibrary(m));
    // The failed load is recorded too, in call order and with the path as it was passed.
    EXPECT_EQ(platform::RecordedLibraryLoads(),
              (std::vector<CString>{"/no/such/folder/Missing.dll", "/lib/x86_64-linux-gnu/libm.so.6"}));
}
