// demosettings PROGRAM_FOLDER: stores the analysis program's settings files that a configured
// installation has (system configuration for the simulated USB devices, customer information,
// the anorectal normal-value standard, and the files a first start of the program writes, with
// its defaults), so the demonstration folder starts without first-use messages. Files that
// exist are left as they are.
#include <cstdio>

#include "analysis/engine/DataDeal.h"
#include "analysis/shell/FirstUseSettings.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/HospitalInfo.h"
#include "analysis/shell/SettingsArchive.h"
#include "analysis/shell/SystemSetup.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"

namespace {

bool Missing(const char* name)
{
    return !PathFileExists(ShellSettingsPath(name));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: demosettings PROGRAM_FOLDER\n");
        return 2;
    }
    g_exeDir = SystemPath(argv[1]);
    CreateDirectory(g_exeDir + "\\iniPara");
    CDataDeal deal;
    bool ok = true;
    if (Missing("SysSetup0001.0")) {
        g_linkType = 1002;  // the USB link and the two valves of the simulated devices
        g_valveMode = 2;
        ok = SerializeSysSetupFile(FALSE, TRUE) && ok;
    }
    // The files a first start writes, with the same values.
    ok = StoreFirstUseSettings(deal) && ok;
    if (Missing(CHospitalInfo::kFileName)) {
        g_fileVersion = "Version 1.0.0.3";
        CHospitalInfo info;
        info.m_texts[0] = "演示医院";
        ok = info.SerializeHospitalInfo(FALSE) && ok;
    }
    // The anorectal normal-value standard: the 2014 joint multi-centre one.
    if (Missing("AnoBZType.ini")) {
        CStdioFile file;
        const bool opened = file.Open(ShellSettingsPath("AnoBZType.ini"), CFile::modeCreate | CFile::modeWrite);
        if (opened) {
            file.WriteString("4\n");
            file.Close();
        }
        ok = opened && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "demosettings: the settings cannot be written in %s/iniPara\n", argv[1]);
        return 1;
    }
    return 0;
}
