// Random settings files through the analysis program's loaders: the first byte picks the
// file (modulo the count), the rest is written to it, then the routines that read it run.
// The seeds are the files the program's own store routines write.
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/shell/HospitalInfo.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/shell/SystemSetup.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "tools/fuzz/FuzzInputs.h"

namespace {

// One window, built on first use, serves every input of the process, so whatever a loader leaves
// in it is still there for the next input.
CTESTDlg& MainWindow()
{
    static CTESTDlg window;
    return window;
}

// Loads (TRUE) or stores (FALSE) one file.
struct SettingsFile {
    const char* name;  // in iniPara
    void (*serialize)(BOOL load);
};

// The position in this table is the selector byte of the seeds. With ten entries, byte 23 picks
// index 3, Diasetup0001.1. Inserting or reordering entries, or changing their number, makes saved
// inputs reach other loaders.
const SettingsFile kFiles[] = {
    {"IsoBarRHM0001.0", [](BOOL load) { CDataDeal().SerializeIsoBarParams(load); }},
    {"GeneralRHM0001.0", [](BOOL load) { CDataDeal().SerializeGeneralParams(load); }},
    {"AnalysisParaRHM0001.0", [](BOOL load) { CDataDeal().SerializeAnalysisParams(load); }},
    {"Diasetup0001.1", [](BOOL load) { CDataDeal().SerializeDiagnosisParams(load); }},
    {"QorHISSetup.0", [](BOOL load) { CDataDeal().SerializeHisSettings(load); }},
    {"QorCatheterScanSetup.0", [](BOOL load) { CDataDeal().SerializeCatheterScanSettings(load); }},
    {"RHM0001.0", [](BOOL load) { SerializeRhmSettingsFile(load, TRUE); }},
    {"SysSetup0001.0", [](BOOL load) { SerializeSysSetupFile(load, TRUE); }},
    {"SampleParaSet.0", [](BOOL load) { MainWindow().SerializeSampleParaSet(load, "Version 1.2"); }},
    {"HospitalInfo0001.0",
     [](BOOL load) {
         // This file has two readers, the customer information's own serializer and the main
         // window's caption loader, so a load runs both on the same bytes. A store first puts in a
         // name, so that the seed carries text.
         CHospitalInfo info;
         if (!load)
             info.m_texts[0] = "人民医院";
         info.SerializeHospitalInfo(load);
         if (load)
             MainWindow().LoadHospitalInfo();
     }},
};
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];

CString PathOf(const SettingsFile& file) { return g_exeDir + "\\iniPara\\" + file.name; }

// Sets g_exeDir, from which PathOf builds each path, so it has to run before any file is written
// or loaded.
void MakeFolders() { g_exeDir = MakeProgramFolder("analysis-settings-fuzz", {"iniPara"}); }

bool WriteSeeds(const std::string& folder)
{
    MakeFolders();
    CDataDeal defaults;
    defaults.SetDefaultAnalysisParams();
    defaults.SetDefaultDiagnosisParams();
    bool written = true;
    for (int i = 0; i < kFileCount; ++i) {
        // A file left from an earlier run is removed first; otherwise a store that wrote nothing
        // would pass the old file off as the seed.
        DeleteFile(PathOf(kFiles[i]));
        kFiles[i].serialize(FALSE);
        // The seed is the index byte followed by the stored file, so the RHM0001.0 seed starts
        // with byte 6. WriteSeed stands left of the && so that the remaining seeds are still
        // written after one has failed.
        written = WriteSeed(folder, "settings-" + std::to_string(i), std::string(1, (char)i),
                            NativePath(PathOf(kFiles[i]))) &&
                  written;
        DeleteFile(PathOf(kFiles[i]));
    }
    return written;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzTarget(*argc, *argv, WriteSeeds);
    MakeFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no selector byte. An input of exactly one byte goes on and gives the
    // loader an empty file.
    if (size < 1)
        return 0;
    const SettingsFile& file = kFiles[data[0] % kFileCount];
    const CString path = PathOf(file);
    WriteFileBytes(NativePath(path), data + 1, size - 1);
    file.serialize(TRUE);
    // The file is removed and the shown messages are forgotten, so that the next input does not
    // start from what this one left.
    DeleteFile(path);
    ForgetShownMessages();
    return 0;
}
