#pragma once
// A program folder with stored settings, a generated study read through the study loader,
// and a topography window run modally with a script inside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/render/CloudImage.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/studyfile/StudyChangeCheck.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Velcora/TopographyIds.h"
#include "tools/studygen/SyntheticStudy.h"

namespace topotest {

class TopographyTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        UiScript::SetWorkArea(CRect(0, 0, 1280, 800));
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        const CString root = SystemPath(work ? work : ".");
        g_exeDir = root + "\\program";
        CreateDirectory(g_exeDir);
        CreateDirectory(g_exeDir + "\\iniPara");
        CreateDirectory(g_exeDir + "\\PImag");
        CDataDeal deal;
        g_analysisSetup = analysissetup();
        deal.SetDefaultAnalysisParams();
        deal.SetDefaultDiagnosisParams();
        deal.SerializeAnalysisParams(FALSE);
        deal.SerializeDiagnosisParams(FALSE);
        deal.SerializeIsoBarParams(FALSE);
        deal.SerializeGeneralParams(FALSE);
        g_hrmDisplay = hrmdisplaystruct();
        SerializeRhmSettingsFile(FALSE, FALSE);
        m_path = g_exeDir + "\\study.heso";
    }

    // A generated oesophageal study written and read back as the main window reads it.
    void LoadStudy(int channels = 24, int swallows = 3)
    {
        CSyntheticStudy study;
        study.m_channels = channels;
        study.m_swallows = swallows;
        study.Build();
        CSyntheticStudy::Write(m_path, kVersionCurrent, true);
        ASSERT_EQ(m_loader.LoadStudyFile(m_path, "heso", -1), 1);
    }

    // Runs the window; the script gets the window after its first timer tick.
    void Run(const std::function<void(scloud&)>& script)
    {
        UiScript::OnDialog(IDD_SCLOUD, [&](CDialog& dialog) {
            auto& window = static_cast<scloud&>(dialog);
            UiScript::Tick(50);
            script(window);
            // These tests close without the save question; SavePromptTest answers it.
            ForgetSavedStudy();
            window.SendMessage(WM_CLOSE);
        });
        scloud window;
        window.DoModal();
    }

    CStudyFileLoader m_loader;
    CString m_path;
};

// Colour of the full-width picture at (x, y) of its memory context.
inline COLORREF PicturePixel(scloud& window, int x, int y) { return window.m_dcCloud.GetPixel(x, y); }

}  // namespace topotest
