// The main window's settings files: display (RHM0001.0), system (SysSetup0001.0), sampling
// display (SampleParaSet.0), and the customer information of the caption.
#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/FirstUseSettings.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/HospitalInfo.h"
#include "analysis/shell/SettingsArchive.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/shell/SystemSetup.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/resource.h"

namespace {

const char kProductTitle[] = "Velcora";
const char kVariantCustomerFile[] = "VariantCustomer.txt";

// The customer whose reports take the variant texts: the first line of a file of the
// installation, none when there is no such file.
CString VariantCustomerName()
{
    CString name;
    try {
        CFile file(ShellSettingsPath(kVariantCustomerFile), CFile::modeRead | CFile::typeBinary);
        char buffer[256];
        // At most 255 bytes are read, which leaves the last byte of the buffer for the terminator
        // set below.
        const UINT n = file.Read(buffer, sizeof buffer - 1);
        buffer[n] = '\0';
        name = buffer;
        // Cuts at the first carriage return or line feed: "ABC\r\nnote" has one at 3 and gives
        // "ABC". Text without a line end is taken whole.
        const int end = name.FindOneOf("\r\n");
        if (end >= 0)
            name = name.Left(end);
    } catch (CException&) {
    }
    return name;
}

} // namespace

BOOL CTESTDlg::SerializeRhmSettings(BOOL load)
{
    return SerializeRhmSettingsFile(load, TRUE);
}

void CTESTDlg::SetDefaultDisplaySettings()
{
    SetDefaultRhmSettings();
}

BOOL CTESTDlg::SerializeSysSetup(BOOL load)
{
    return SerializeSysSetupFile(load, FALSE);
}

// The version argument matters only when storing; a load goes by the version written in the file
// itself.
BOOL CTESTDlg::SerializeSampleParaSet(BOOL load, const CString& version)
{
    const CString path = ShellSettingsPath("SampleParaSet.0");
    sampleparasetstruct& s = g_sampleParaSet;
    // A missing file is no error on load: these three flags are turned off, the other fields keep
    // their values, and FALSE is returned without a message.
    if (load && !PathFileExists(path)) {
        s.firstFlag = s.secondFlag = g_showClockTime = 0;
        return FALSE;
    }
    try {
        SerializeSettingsFile(path, load, [&](CArchive& ar) {
            if (!load) {
                // The order written here is the format of the file and has to match the reads
                // below. A new field belongs at the end, behind a version test of its own, or
                // older files would be read out of step.
                ar << version << s.firstFlag << s.secondFlag << g_showClockTime << s.fourthFlag << s.number
                   << s.fifthFlag;
                return;
            }
            // Fields are taken only once the whole file read, so a damaged file leaves them off.
            sampleparasetstruct read;
            BYTE clockTime = 0;
            CString fileVersion;
            ar >> fileVersion >> read.firstFlag >> read.secondFlag >> clockTime;
            // Older files are shorter, so later fields are read only if the version says they were
            // written. "Version 1.0" stops after the clock flag, "Version 1.1" adds the fourth
            // flag, and "Version 1.2" adds the number and the fifth flag. Fields not read keep the
            // values of the fresh struct.
            if (fileVersion.Compare("Version 1.1") >= 0)
                ar >> read.fourthFlag;
            if (fileVersion.Compare("Version 1.2") >= 0)
                ar >> read.number >> read.fifthFlag;
            // The stored number is read to get past it to the fifth flag; after a load the number
            // is 0 whatever the file held.
            read.number = 0;
            s = read;
            g_showClockTime = clockTime;
        });
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage());
        return FALSE;
    }
    return TRUE;
}

// Returns an empty name both for a missing and for an unreadable file, which the caption shows as
// unregistered. Only the missing file sets m_hospitalInfoMissing.
CString CTESTDlg::LoadHospitalInfo()
{
    const CString path = ShellSettingsPath(CHospitalInfo::kFileName);
    if (!PathFileExists(path)) {
        m_hospitalInfoMissing = TRUE;
        AfxMessageBoxOnce("初次未使用RHM设置，请设置RHM！");
        return CString();
    }
    CString version;
    CString hospital;
    try {
        SerializeSettingsFile(path, TRUE, [&](CArchive& ar) { ar >> version >> hospital; });
    } catch (CException&) {
        AfxMessageBox(CString("配置文件读取失败:") + CHospitalInfo::kFileName);
        return CString();
    }
    // Set only after both texts were read, so an unreadable file leaves the earlier version in
    // place.
    g_fileVersion = version;
    return hospital;
}

CString CTESTDlg::GetProgramFileVersion()
{
    CString version;
    // A resource that is absent and one that is empty both give the fallback text, so the caption
    // never has a blank version.
    if (!AfxLoadString(VS_VERSION_INFO, version) || version.IsEmpty())
        return "None VerSion Supprot";
    return version;
}

void CTESTDlg::UpdateCaption()
{
    const CString hospital = LoadHospitalInfo();
    g_appVersionText = GetProgramFileVersion();
    g_releaseDateText = "2026.07.27";
    const CString greeting = g_hisSetup.hisMode ? " 欢迎使用ZefraHIS系统!" : "";
    if (hospital.IsEmpty())
        SetWindowText(CString(kProductTitle) + "(未注册客户信息)");
    else
        SetWindowText(CString(kProductTitle) + ")" + g_appVersionText + "(" + hospital + ")" + g_releaseDateText +
                      greeting);
    const CString variant = VariantCustomerName();
    // The empty test matters when neither file exists: both names are then empty and would compare
    // equal, turning the variant texts on. The flag is only ever set here, not cleared.
    if (!variant.IsEmpty() && hospital == variant)
        g_hospitalVariant = 1;
}
