// Random settings files through the acquisition program's loaders: the first byte picks the
// file (modulo the count), the rest is written to it, then the routines that read it run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/PressureSet.h"
#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/RecordingSettings.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/device/WaterSystem.h"
#include "acquisition/shell/HospitalInfo.h"
#include "acquisition/shell/SystemSetup.h"
#include "acquisition/shell/TESTDlg.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "tools/fuzz/FuzzInputs.h"

namespace {

// Each entry pairs the reading routines with one way to make a valid seed: a store function,
// literal bytes, or, when both are empty, WriteByHand.
struct SettingsFile {
    const char* name;                  // under the program folder
    std::function<void()> load;        // the routines that read it
    std::function<void()> store;       // writes a seed; empty: the seed is the bytes below
    const char* seed;
};

// One window serves all inputs and is built at the first call, so its state carries over from one
// input to the next.
CRecordingControl& Window()
{
    static CRecordingControl window;
    return window;
}

CTESTDlg& MainWindow()
{
    static CTESTDlg window;
    return window;
}

// An entry's position is the selector byte stored in its seeds. Inserting or reordering entries
// makes existing inputs run against a different file, and it also moves the entry that WriteSeeds
// treats specially by index.
const SettingsFile kFiles[] = {
    {"\\iniPara\\SetAmpVersion.config", [] { CDataDeal().SerializeControllerGeneration(TRUE); },
     [] { g_controllerGeneration = 2; CDataDeal().SerializeControllerGeneration(FALSE); }, nullptr},
    {"\\iniPara\\SetCalChamber.config", [] { CDataDeal().SerializeCalChamberSides(TRUE); },
     [] { g_calChamberSideEso = 1; CDataDeal().SerializeCalChamberSides(FALSE); }, nullptr},
    {"\\iniPara\\SetCatheterAmpStyle.config", [] { CDataDeal().SerializeSolidCatheterMake(TRUE); },
     [] { g_solidCatheterMake = 2; CDataDeal().SerializeSolidCatheterMake(FALSE); }, nullptr},
    {"\\iniPara\\SetHardwareLinkType.config", [] { CDataDeal().SerializeSolidLinkType(TRUE); },
     [] { CDataDeal().SerializeSolidLinkType(FALSE); }, nullptr},
    {"\\iniPara\\QorHISSetup.0", [] { CDataDeal().SerializeHisSettings(TRUE); },
     [] { g_hisSetup.hisMode = 1; CDataDeal().SerializeHisSettings(FALSE); }, nullptr},
    {"\\iniPara\\QorCatheterScanSetup.0", [] { CDataDeal().SerializeCatheterScanSettings(TRUE); },
     [] { CDataDeal().SerializeCatheterScanSettings(FALSE); }, nullptr},
    {"\\iniPara\\SampleParaSet.0", [] { CRecordingSettings(Window()).SerializeSampleParams(true); },
     [] {
         // The values differ from zero so that the seed holds recognisable content for the
         // mutations to start from.
         CRecordingSettings settings(Window());
         settings.m_outputDecimals = 2;
         settings.m_pauseEnabled = 1;
         settings.SerializeSampleParams(false);
     },
     nullptr},
    {"\\iniPara\\DRAWSYSTEMSET0001.0", [] { CRecordingSettings(Window()).LoadSaveOnStopSetting(); }, nullptr,
     "\x01\x00\x00\x00"},
    {"\\iniPara\\PreSetup0001.0", [] { CWaterSystem::SerializePreSetup(true); },
     [] { g_tankPressure[0] = 80; CWaterSystem::SerializePreSetup(false); }, nullptr},
    {"\\iniPara\\HospitalInfo0001.0",
     [] {
         // Two routines read this same file, so each input goes through both.
         CHospitalInfo().SerializeHospitalInfo(TRUE);
         MainWindow().LoadHospitalInfo();
     },
     [] {
         CHospitalInfo info;
         g_fileVersion = "V1.0";
         info.m_fields[0] = "人民医院";
         info.m_fields[1] = "消化科";
         info.SerializeHospitalInfo(FALSE);
     },
     nullptr},
    {"\\iniPara\\SysSetup0001.0",
     [] {
         // The dialog's own reader and the main window's start-up reader both take this file.
         CSystemSetup().SerializeSystemSetup(TRUE);
         MainWindow().LoadSystemSetup(TRUE);
     },
     [] { CSystemSetup().SerializeSystemSetup(FALSE); }, nullptr},
    {"\\iniPara\\RHM0001.0", [] { MainWindow().LoadRhmSettings(TRUE); }, nullptr, nullptr},
    {"\\CPFile\\KT7702-02.sc", [] { CTESTDlg::LoadSolidCatheterTable("KT7702-02"); }, nullptr, nullptr},
};
// With 13 entries a first byte of 20 selects entry 7.
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];

// Sets g_exeDir, from which the loaders build their paths; it must run before a file is written or
// loaded.
void MakeFolders() { g_exeDir = MakeProgramFolder("acquisition-settings-fuzz", {"iniPara", "CPFile"}); }

// The display file and the solid catheter table, written field by field as their writers do.
void WriteByHand(const CString& path)
{
    // The path decides the format: a name containing "RHM" gets the display settings, anything
    // else the catheter table.
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    if (path.Find("RHM") >= 0) {
        ar << CString("2019.04.01") << 150 << 20;
        for (int i = 0; i < 11; ++i)
            ar << (BYTE)1;
        ar << 5 << 6 << (BYTE)1;
    } else {
        // Follows the reading order of LoadSolidCatheterTable. The counts 2, 1 and 0 mean two
        // pressure sensors, temperature data present and no impedance values, so two floats follow
        // each pressure label, none the impedance label and two the temperature label. Version
        // V1.1 adds the three values 25.5, 0.75 and 2.0 before the closing mark. The id has no
        // "-3D", so that block is left out.
        ar << CString("SOLID CATHETER PARAMETER TABLE") << CString("V1.1") << CString("KT7702-02")
           << CString("CODE-1") << CString("A") << 2024 << 3 << 7 << CString("B01") << CString("S0001") << 2 << 1 << 0
           << CString("ALL PARAMETER LIST") << CString("PRESSURE DATA INFORMATINO") << 1.0f << 1.0f
           << CString("IMPEDANCE DATA INFORMATION") << CString("PRESSURE DATA INFORMATION") << 1.25f << 1.25f
           << CString("TEMPERATURE DATA INFORMATION") << 0.01f << 0.01f << 25.5f << 0.75f << 2.0f
           << CString("FINISHED");
    }
    ar.Close();
    file.Close();
}

// For each entry, makes a valid file with the program's own writer where there is one, then stores
// it as a seed. The result is false if any seed could not be written.
bool WriteSeeds(const std::string& folder)
{
    MakeFolders();
    bool written = true;
    for (int i = 0; i < kFileCount; ++i) {
        const CString path = g_exeDir + kFiles[i].name;
        // A leftover from an earlier run must not pass for the new seed when a store function
        // writes nothing.
        DeleteFile(path);
        if (kFiles[i].store) {
            kFiles[i].store();
        } else if (kFiles[i].seed) {
            // Entry 7 contains zero bytes, so its length of 4 is given outright; building the
            // string from the pointer alone would stop after the first byte.
            const std::string bytes = i == 7 ? std::string(kFiles[i].seed, 4) : std::string(kFiles[i].seed);
            WriteFileBytes(NativePath(path), (const uint8_t*)bytes.data(), bytes.size());
        } else {
            WriteByHand(path);
        }
        // The index goes in front as the selector byte, so the seed leads back to the same entry.
        // WriteSeed stands before the && so that it still runs after an earlier failure.
        written = WriteSeed(folder, "settings-" + std::to_string(i), std::string(1, (char)i), NativePath(path)) &&
                  written;
        DeleteFile(path);
    }
    return written;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // WriteSeeds is passed as a callback, and the folders are made here for the fuzzing itself.
    StartFuzzTarget(*argc, *argv, WriteSeeds);
    MakeFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no selector byte.
    if (size < 1)
        return 0;
    const SettingsFile& file = kFiles[data[0] % kFileCount];
    const CString path = g_exeDir + file.name;
    // An input of one byte gives an empty file, which is a case the loaders have to handle too.
    WriteFileBytes(NativePath(path), data + 1, size - 1);
    // Only CException counts as an expected refusal of a bad file; any other exception escapes and
    // is reported by the fuzzer.
    try {
        file.load();
    } catch (CException&) {
        // The window shows the file's error.
    }
    // Removed so that the next input cannot read this one's file.
    DeleteFile(path);
    ForgetShownMessages();
    return 0;
}
