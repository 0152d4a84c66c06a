// The display settings file iniPara\RHM0001.0. Its booleans are in another order than the
// record's; the anorectal flag follows only in files of the current version.
#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/SettingsArchive.h"
#include "analysis/shell/ShellSettings.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"

namespace {

const char kRhmVersion[] = "2019.04.01";

} // namespace

BOOL SerializeRhmSettingsFile(BOOL load, BOOL atStartUp)
{
    const CString path = ShellSettingsPath("RHM0001.0");
    if (load && !PathFileExists(path)) {
        AfxMessageBoxOnce("初次未使用RHM设置，请设置RHM！");
        return FALSE;
    }
    // Read into a copy, so a damaged file leaves the record as it was.
    hrmdisplaystruct h = g_hrmDisplay;
    bool markWindow = g_showMarkWindow;
    try {
        SerializeSettingsFile(path, load, [&](CArchive& ar) {
            if (load) {
                CString version;
                ar >> version >> h.maximumPressure >> h.baseline >> h.timeLines >> h.pressureSchematic >>
                    h.pressureCurve >> h.pressureColourBand >> h.catheterShown >> h.catheterLiveValues >>
                    h.colourWord >> h.dciShown >> h.ciShown >> h.evenSpacing >> markWindow >> h.view3D >>
                    h.impedanceMaximum >> h.impedanceBaseline;
                if (version == kRhmVersion)
                    ar >> h.anoContinuous;
            } else {
                ar << CString(kRhmVersion) << h.maximumPressure << h.baseline << h.timeLines << h.pressureSchematic
                   << h.pressureCurve << h.pressureColourBand << h.catheterShown << h.catheterLiveValues
                   << h.colourWord << h.dciShown << h.ciShown << h.evenSpacing << markWindow << h.view3D
                   << h.impedanceMaximum << h.impedanceBaseline << h.anoContinuous;
            }
        });
    } catch (CException& e) {
        if (atStartUp)
            ShowMessageBox(nullptr, "高清配置参数读取失败", "Kestivane", MB_OK);
        else
            AfxMessageBox(e.GetErrorMessage());
        return FALSE;
    }
    g_hrmDisplay = h;
    g_showMarkWindow = markWindow;
    return TRUE;
}
