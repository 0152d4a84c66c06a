/*
 * Runs the registry calls against a store file in a scratch configuration folder. The fixture
 * empties that folder before each test, and Set writes one value in the way a program would. The
 * tests then read values back, try names the file format cannot hold, damage the file and finally
 * make it unwritable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/Registry.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_config = std::filesystem::path(work ? work : ".") / "registry-config";
        std::filesystem::remove_all(m_config);
        // The store's path follows this variable, so it has to be set before a test makes its
        // first registry call.
        setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    }

    // Returns the first error code, or 0 on success, so a test can compare a refusal by its exact
    // code. The key is closed whether or not the value was accepted.
    static LONG Set(const char* key, const char* name, const char* text)
    {
        HKEY k = nullptr;
        if (LONG e = RegCreateKey(HKEY_CLASSES_ROOT, key, &k))
            return e;
        // The length counts the terminating zero, which is why the size read back is strlen + 1.
        const LONG e = RegSetValueEx(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), (DWORD)strlen(text) + 1);
        RegCloseKey(k);
        return e;
    }

    std::filesystem::path m_config;
};

TEST_F(RegistryTest, ValuesReadBackUnderKeysOfAnyCaseAndAMissingKeyIsNotFound)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "hesofile\\Shell\\Opend\\Command", 0, KEY_READ, &key),
              REG_ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(Set("hesofile\\Shell\\Opend\\Command", "", "/opt/程序 \"%1\""), 0);
    EXPECT_EQ(RegistryFilePath(), (m_config / "manometry" / "registry").string());
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "HESOFILE\\shell\\opend\\command", 0, KEY_READ, &key), 0);
    char buffer[500] = {};
    DWORD type = 0;
    DWORD size = sizeof buffer;
    ASSERT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), 0);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(buffer, "/opt/程序 \"%1\"");
    EXPECT_EQ(size, strlen(buffer) + 1);
    // The size is capacity on the way in and bytes used on the way out, so it must be set again
    // before each read that depends on it.
    size = 3;
    EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), REG_ERROR_MORE_DATA);
    EXPECT_EQ(RegQueryValueEx(key, "other", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
              REG_ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    // A key opened under another root is another key.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "hesofile", 0, KEY_READ, &key), REG_ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NamesThatWouldBreakTheFileAreRefusedAndAnUnwritableStoreFails)
{
    // Tabs and line breaks separate fields and entries in the store file, so a key or value name
    // containing one is refused.
    EXPECT_EQ(Set("bad\nkey", "", "x"), REG_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Set(".heso", "a\tb", "x"), REG_ERROR_INVALID_PARAMETER);
    ASSERT_EQ(Set(".heso", "", "line\nbreak\tand tab"), 0);  // value bytes are kept as they are
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".heso", 0, KEY_READ, &key), 0);
    char buffer[64] = {};
    DWORD size = sizeof buffer;
    ASSERT_EQ(RegQueryValueEx(key, "", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), 0);
    EXPECT_STREQ(buffer, "line\nbreak\tand tab");
    RegCloseKey(key);

    // A damaged line is skipped; the others still read.
    { std::ofstream(m_config / "manometry" / "registry", std::ios::app) << "V\tx\t\t1\tzz\n"; }
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".heso", 0, KEY_READ, &key), 0);
    RegCloseKey(key);

    // With a plain file in the folder's place the store cannot be created. Only a nonzero result
    // is expected, not a particular code.
    std::filesystem::remove_all(m_config);
    std::ofstream(m_config) << "a file where the folder should be";
    EXPECT_NE(Set(".hano", "", "hanofile"), 0);
}

} // namespace
