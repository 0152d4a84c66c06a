/*
 * Prepares a scripted user interface and a program folder for the topography benchmarks, then runs
 * the window on a study without a user. The folder has to be prepared first, because it starts the
 * script mode and sets the program path that the settings and the study file rely on. A run loads
 * the study into the shared globals, registers a handler for the dialog and only then opens it
 * modally, so the caller's script executes inside DoModal.
 */
#include "bench/topography/TopographyBenchSupport.h"

#include "analysis/engine/DataDeal.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/Path.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScript.h"
#include "resources/Velcora/TopographyIds.h"
#include "tools/studygen/SyntheticStudy.h"

std::filesystem::path PrepareBenchFolder(const char* name)
{
    AfxEnsureApplication();
    UiScript::Begin();
    UiScript::SetFailureHandler([](const CString&) {});
    UiScript::SetWorkArea(CRect(0, 0, 1920, 1080));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    // Existing folders are accepted and nothing is deleted, so a study left by an earlier run can
    // be reused.
    std::filesystem::create_directories(folder / "iniPara");
    std::filesystem::create_directories(folder / "PImag");
    g_exeDir = SystemPath(folder.string());
    CDataDeal deal;
    deal.SetDefaultAnalysisParams();
    deal.SerializeAnalysisParams(FALSE);
    deal.SerializeDiagnosisParams(FALSE);
    deal.SerializeIsoBarParams(FALSE);
    deal.SerializeGeneralParams(FALSE);
    SerializeRhmSettingsFile(FALSE, FALSE);
    return folder;
}

CString PrepareBenchStudy(const char* name, const char* file)
{
    PrepareBenchFolder(name);
    CSyntheticStudy study;
    study.m_channels = 36;
    study.m_minutes = 120;
    study.m_swallows = 30;
    study.Build();
    const CString path = g_exeDir + "\\" + file;
    CSyntheticStudy::Write(path, kVersionCurrent, true);
    return path;
}

void RunTopographyWindow(const CString& studyPath, const std::function<void(scloud&)>& script)
{
    static CStudyFileLoader loader;
    loader.LoadStudyFile(studyPath, "heso", -1);
    // The handler must be registered before DoModal blocks. It captures the script by reference,
    // which holds because the caller's script outlives the modal run.
    UiScript::OnDialog(IDD_SCLOUD, [&](CDialog& dialog) {
        auto& window = static_cast<scloud&>(dialog);
        UiScript::Tick(50);
        script(window);
        window.SendMessage(WM_CLOSE);
    });
    scloud window;
    window.DoModal();
}
