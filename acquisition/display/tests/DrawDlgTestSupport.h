#pragma once
// The acquisition window run modally on a simulated amplifier in a program folder of its own,
// with the database and the data folders; one pacing period, one drawing and timer 1 are
// driven on the test's thread, timer 2 once a virtual second passed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/device/tests/DeviceTestSupport.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlgDatabase.h"
#include "common/DatabaseTables.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/db/AdoPtrs.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "platform/usb/SimulatedBus.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace drawtest {

namespace fs = std::filesystem;

struct Study {
    const char* testType;
    int testCode;
    const char* perfusion;
    SimulatedModel model;
    int sensors;
};

inline const Study kSolidEsophageal{"食管测压", 1, "固态", SimulatedModel::Solid36, 36};
inline const Study kWaterAnorectal{"肛直肠测压", 2, "液态", SimulatedModel::Water24, 24};
inline const Study kWaterEsophageal{"食管测压", 1, "液态", SimulatedModel::Water24, 24};

class DrawDlgTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ResetDeviceState();
        SimulatedBus::Clear();
        ReserveEventSlots();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_folder = (work ? fs::path(work) : fs::temp_directory_path()) /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
        for (const char* sub : {"Data", "Qorfd", "iniPara", "ErrorLog"})
            fs::create_directories(m_folder / sub);
        g_exeDir = SystemPath(m_folder.string());
        SetProgramFolder(g_exeDir);
        CDatabaseTables::CreateBaseDatabase(g_exeDir + "\\Data\\ZI.did");
        // The main window's connection and upgrade, as the examination start leaves them.
        CTESTDlgDatabase database;
        ASSERT_TRUE(database.ConnectDatabase());
        database.UpgradeSchema();
        ShownMessages().clear();
        UiScript::SetClock(1798761600000LL);  // 2027-01-01 00:00 UTC
        UiScript::SetWorkArea(CRect(0, 0, 1024, 768));
        g_patientId = "P1";
        g_patientName = "张三";
        g_patientGender = "男";
        g_patientAge = "45";
        g_examDoctor = "王医生";
        g_catheterScanSetup.catheterCode = "C-01";
        g_eventCount = 0;
        g_lastRecordingStopped = 1;
        g_recordingRestored = 0;
        g_pauseState = 0;
        g_lastSampleIndex = 0;
        g_recordedSeconds = 0.0;
        g_catchUpCount = 0.0;
        g_diagnosisParams[0] = 0;
        g_diagnosisParams[4] = 80;
    }

    void TearDown() override
    {
        if (g_connection)
            g_connection->Close();
        if (g_hController) {
            FT_Close(g_hController);
            g_hController = nullptr;
        }
        SimulatedBus::Clear();
        g_solidLinkType = 0;
        UiTest::TearDown();
    }

    // The catheter and study model of a study type with evenly spaced sensors.
    void Prepare(const Study& study)
    {
        g_testType = study.testType;
        g_testCode = study.testCode;
        g_perfusionType = study.perfusion;
        g_pressureSensorCount = g_recordedChannelCount = study.sensors;
        g_catheterModel = study.sensors == 36 ? "K36" : "K24";
        g_sensorSpacing.assign(study.sensors, study.testCode == 2 ? 0.5f : 1.0f);
        for (int i = 0; i < study.sensors; ++i)
            g_pressureSensorPositions[i + 1].Format("P%d", i + 1);
        if (study.model == SimulatedModel::Solid36) {
            g_solidLinkType = 2;
            g_solidCatheterMake = 2;
            g_catheterParamVersion = "V1.0";
            std::fill(std::begin(g_solidSensitivity), std::end(g_solidSensitivity), 1.0f);
        }
        m_device = SimulatedBus::Plug(study.model);
    }

    // The settings files that the window reads at its start, as the test set the variables
    // (unless the test wrote its own): the four hardware settings, the check pressure
    // g_diagnosisParams[4] and saving on stop off.
    void StoreWindowSettings()
    {
        if (m_ownSettings)
            return;
        CDataDeal().StoreHardwareSettings();
        WriteInt("PreSetup0001.0", g_diagnosisParams[4]);
        WriteInt("DRAWSYSTEMSET0001.0", 0);
    }
    void WriteInt(const char* name, int value)
    {
        std::ofstream out(m_folder / "iniPara" / name, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 4; ++i)
            out.put((char)((unsigned)value >> (8 * i)));
    }

    // Runs the window; script runs inside its modal loop. The diagnosis settings file is
    // missing in a fresh folder, so its first-use box is answered.
    void RunWindow(const std::function<void(CDrawDlg&)>& script, bool ownPacing = true)
    {
        StoreWindowSettings();
        if (!platform::ShownThisRun("初次未使用RHM设置，请设置RHM！"))
            UiScript::AnswerMessageBox(IDOK);
        UiScript::OnDialog(IDD_DRAWDLG, [&](CDialog& d) {
            auto& window = static_cast<CDrawDlg&>(d);
            // The test drives the pacing itself, period by period.
            if (ownPacing)
                window.StopPacingThreads();
            script(window);
            if (window.IsWindow())
                window.EndDialog(IDCANCEL);
        });
        CDrawDlg window(nullptr);
        window.DoModal();
    }

    // The window recording each study in turn: body runs once the recording started, and the
    // recording stops after it.
    void RecordEach(std::initializer_list<const Study*> studies,
                    const std::function<void(const Study&, CDrawDlg&)>& body)
    {
        for (const Study* study : studies) {
            SCOPED_TRACE(study->testType);
            Prepare(*study);
            RunWindow([&](CDrawDlg& w) {
                w.OnStartMenu();
                ASSERT_TRUE(w.m_recording);
                body(*study, w);
                w.OnStop();
            });
            SimulatedBus::Clear();
        }
    }

    void Record(CDrawDlg& window, int periods)
    {
        for (int i = 0; i < periods; ++i) {
            window.PlaybackStep();
            window.RenderStep();
            window.CRecordingControl::OnTimer(1);
            if (GetTickCount64() >= m_nextSecond) {
                m_nextSecond = GetTickCount64() + 1000;
                window.CRecordingControl::OnTimer(2);
            }
        }
    }

    // Periods until ms of virtual time have passed.
    void RecordFor(CDrawDlg& window, ULONGLONG ms)
    {
        const ULONGLONG end = GetTickCount64() + ms;
        while (GetTickCount64() < end)
            Record(window, 1);
    }

    // A left click at a point of the window's client area.
    static void Click(CDrawDlg& window, int x, int y)
    {
        window.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    }
    // A click in the live topography pane at its newest column.
    static void ClickNewest(CDrawDlg& window)
    {
        Click(window, window.m_paneLeft + window.m_paneWidth, window.m_viewRect.top + window.m_spanTop + 10);
    }
    static void PressMarkButton(CDrawDlg& window, UINT id)
    {
        window.m_markPanel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }

    long StudyRows()
    {
        _RecordsetPtr r = g_connection->Execute("SELECT COUNT(*) FROM Study", nullptr, adCmdText);
        return (long)r->GetCollect(_variant_t(0));
    }

    fs::path m_folder;
    bool m_ownSettings = false;  // the test wrote the window's settings files itself
    std::shared_ptr<SimulatedDevice> m_device;
    ULONGLONG m_nextSecond = 0;
};

// The bytes of a file, to compare a settings file before and after a store.
inline std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the analysis program's loader read from a study file, by the studydump tool.
inline std::map<std::string, std::string> LoadWithAnalysisLoader(const CString& path)
{
    std::string output;
    FILE* pipe = popen((std::string(STUDYDUMP_PROGRAM) + " '" + NativePath(path) + "' 2>&1").c_str(), "r");
    if (!pipe)
        return {};
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(": ");
        if (colon != std::string::npos)
            values[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return values;
}

} // namespace drawtest
