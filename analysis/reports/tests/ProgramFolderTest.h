#pragma once
// A scripted test on a program folder of its own in the scratch folder, named after the test.
#include <cstdlib>
#include <filesystem>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/Path.h"
#include "platform/ui/tests/UiTestFixture.h"

class ProgramFolderTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_folder = (work ? std::filesystem::path(work) : std::filesystem::temp_directory_path()) /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "iniPara");
        std::filesystem::create_directories(m_folder / "Data");
        g_exeDir = SystemPath(m_folder.string());
        // The reference ranges and the standard as a program has them before it loads any.
        for (anoparaitem& row : g_anoReferenceRanges)
            row = anoparaitem();
        g_coughEnabled = false;
        g_hospitalVariant = 0;
        g_diagnosisStandard = 0;
    }

    std::filesystem::path m_folder;
};
