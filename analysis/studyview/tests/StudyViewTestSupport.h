#pragma once
// A program folder with a database and the settings the study view reads, and a study
// view run modally with a script inside it.
#include <filesystem>
#include <functional>

#include "analysis/engine/DataDeal.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/shell/tests/ShellProgramTest.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyview/DrawDlg.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "resources/Velcora/StudyViewIds.h"
#include "tools/studygen/SyntheticStudy.h"

namespace studyviewtest {

namespace fs = std::filesystem;

class StudyViewTest : public shelltest::ShellProgramTest {
protected:
    void SetUp() override {
        ShellProgramTest::SetUp();
        g_exeDir = Folder();
        fs::create_directories(m_folder / "iniPara");
        fs::create_directories(m_folder / "Data");
        fs::create_directories(m_folder / "Qorfd");
        fs::create_directories(m_folder / "PImag");
        WritePressureSetup(12);
        // The settings the topography window reads, so it opens without first-use messages.
        CDataDeal deal;
        deal.SetDefaultAnalysisParams();
        deal.SerializeAnalysisParams(FALSE);
        deal.SerializeDiagnosisParams(FALSE);
        deal.SerializeIsoBarParams(FALSE);
        deal.SerializeGeneralParams(FALSE);
        g_hrmDisplay = hrmdisplaystruct();
        SerializeRhmSettingsFile(FALSE, FALSE);
        shelltest::CreateDatabase(g_exeDir + "\\Data\\ZI.did");
        g_connection.CreateInstance("ADODB.Connection");
        g_connection->Open(_bstr_t("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + g_exeDir + "\\Data\\ZI.did"), "",
                           "", adConnectUnspecified);
        g_testType = "食管测压";
        g_testCode = 1;
        g_perfusionType = "液态";
        g_catheterModel.Empty();
        g_patientId = "P1";
        g_patientName = "张三";
        g_studyLoaded = 0;
        SetCatheter(24);
        UiScript::SetWorkArea(CRect(0, 0, 1024, 768));
    }

    void TearDown() override {
        if (g_connection)
            g_connection->Close();
        g_connection = nullptr;
        ShellProgramTest::TearDown();
    }

    // The catheter chosen in the program: n channels 1 cm apart.
    static void SetCatheter(int n) {
        g_pressureSensorCount = n;
        g_recordedChannelCount = n;
        g_sensorSpacing.assign(n, 1.0f);
        g_channelVisible.assign(n, 1);
        g_impedanceChannelCount = 0;
    }

    void WritePressureSetup(int kPa) {
        CFile file(g_exeDir + "\\iniPara\\PreSetup0001.0", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << kPa;
        ar.Close();
        file.Close();
    }

    // A generated oesophageal study of n channels written as a ".heso" file; the catheter in
    // force is set back afterwards.
    CString WriteStudy(const char* name, int channels, int minutes = 0) {
        const CString path = g_exeDir + "\\" + name;
        g_marks.clear();  // the generator adds its marks to those in the model
        CSyntheticStudy study;
        study.m_channels = channels;
        study.m_swallows = 3;
        study.m_minutes = minutes;
        study.Build();
        CSyntheticStudy::Write(path, "Version 2.0.1.0", false);
        return path;
    }

    // Runs the study view modally; script runs inside it, then the window is closed.
    static void RunView(const std::function<void(CDrawDlg&)>& script) {
        UiScript::OnDialog(IDD_DRAW_DIALOG, [&script](CDialog& d) {
            CDrawDlg& view = static_cast<CDrawDlg&>(d);
            script(view);
            view.OnFileClose();
        });
        CDrawDlg view;
        view.DoModal();
    }

    static int StudyRows(const char* patient) {
        _RecordsetPtr rs = g_connection->Execute(_bstr_t("SELECT COUNT(*) FROM Study WHERE 病人编号 = 'P1'"), nullptr,
                                                 adCmdText);
        (void)patient;
        return (int)(long)rs->GetCollect(_variant_t(0));
    }

    static std::vector<CString> BoxTexts() {
        std::vector<CString> texts;
        for (const ShownMessageBox& box : UiScript::MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

} // namespace studyviewtest
