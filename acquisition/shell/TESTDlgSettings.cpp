// The settings files the main window reads at start-up.
#include <functional>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlg.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"

namespace {

CString SettingsPath(const char* name)
{
    return g_exeDir + "\\iniPara\\" + name;
}

// Reads the file through `read`; FALSE on any file or archive error.
BOOL ReadSettingsFile(const CString& path, const std::function<void(CArchive&)>& read)
{
    try {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        read(ar);
        ar.Close();
        file.Close();
    } catch (CException&) {
        return FALSE;
    }
    return TRUE;
}

// The first-use text of the customer-information and display settings, once per run.
const char* const kRhmFirstUse = "初次未使用RHM设置，请设置RHM！";

} // namespace

CString CTESTDlg::LoadHospitalInfo()
{
    const char* const name = "HospitalInfo0001.0";
    const CString path = SettingsPath(name);
    if (!PathFileExists(path)) {
        AfxMessageBoxOnce(kRhmFirstUse);
        return CString();
    }
    CString hospital;
    if (!ReadSettingsFile(path, [&hospital](CArchive& ar) { ar >> g_fileVersion >> hospital; })) {
        AfxMessageBox(CString("配置文件读取失败:") + name);
        return CString();
    }
    return hospital;
}

// The display settings dialog writes the file without its last three fields, so a file that
// ends early keeps what it holds and the rest stays as it was.
BOOL CTESTDlg::LoadRhmSettings(BOOL load)
{
    const CString path = SettingsPath("RHM0001.0");
    if (!load)
        return FALSE;
    if (!PathFileExists(path)) {
        AfxMessageBoxOnce(kRhmFirstUse);
        return FALSE;
    }
    hrmdisplaystruct& h = g_hrmDisplay;
    ReadSettingsFile(path, [&h](CArchive& ar) {
        CString version;
        ar >> version >> h.maximumPressure >> h.baseline;
        ar >> h.timeLines >> h.pressureSchematic >> h.pressureCurves >> h.pressureColourBand >> h.catheterShown >>
            h.catheterLiveValues;
        ar >> h.isobarColour >> h.dciShown >> h.ciShown >> h.evenSpacing >> h.markTimeWindow >> h.esophagealView3D;
        ar >> h.furtherValue1 >> h.furtherValue2;
        if (version == "2019.04.01")
            ar >> h.furtherFlag;
    });
    return TRUE;
}

BOOL CTESTDlg::LoadSystemSetup(BOOL load)
{
    const char* const name = "SysSetup0001.0";
    const CString path = SettingsPath(name);
    if (!load)
        return FALSE;
    if (!PathFileExists(path)) {
        AfxMessageBox("请使用前对硬件访问和水阀控制进行设置，请设置系统配置！");
        return FALSE;
    }
    int linkType = 0;
    int valveMode = 0;
    if (!ReadSettingsFile(path, [&](CArchive& ar) { ar >> linkType >> valveMode; })) {
        AfxMessageBox(CString("配置文件读取失败:") + name);
        return FALSE;
    }
    g_hardwareLinkType = linkType;
    g_valveMode = valveMode;
    return TRUE;
}

void CTESTDlg::LoadHisFlag()
{
    CDataDeal dataDeal;
    if (!dataDeal.SerializeHisSettings(TRUE))
        g_hisSetup.hisMode = 0;
    g_hisSetup.patientColumns = g_hisSetup.hisMode ? 24 : 17;
    g_hisSetup.studyColumns = g_hisSetup.hisMode ? 14 : 9;
}

void CTESTDlg::LoadCatheterScanFlag()
{
    CDataDeal dataDeal;
    dataDeal.SerializeCatheterScanSettings(TRUE);
}
