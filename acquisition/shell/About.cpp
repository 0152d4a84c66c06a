/*
 * Shows the program's fixed product lines, then gathers device version texts as they arrive in
 * shared globals. OnInitDialog fills the members, copies them to the controls and starts a
 * one-second timer. Each tick drains the filled slots into m_deviceText and refreshes the
 * controls. OnUpdate checks the updater's files, starts it and ends this process.
 */
#include "acquisition/shell/About.h"

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/shell/ShellGlobals.h"
#include "platform/base/CTime.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Process.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

constexpr UINT_PTR kVersionTimer = 1;

// Moves a reported version text into the shown text, once.
void TakeSlot(CString& slot, CString& shown, const CString& suffix = CString())
{
    // Nothing has arrived yet; returning here also keeps the suffix from being added on its own.
    if (slot.IsEmpty())
        return;
    shown += slot + suffix;
    // Without this the next tick would append the same text again.
    slot.Empty();
}

// The file name of this program without its folder.
CString ProgramName()
{
    char path[MAX_PATH] = {};
    if (!GetModuleFileName(nullptr, path, MAX_PATH))
        return CString();
    const CString full(path);
    // With no backslash ReverseFind gives -1, so Mid(0) keeps the whole text; "C:\App\Main.exe"
    // has its last one at 6 and Mid(7) gives "Main.exe".
    return full.Mid(full.ReverseFind('\\') + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CAbout, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_ABOUT_UPDATE, OnUpdate)
END_MESSAGE_MAP()

CAbout::CAbout(CWnd* parent) : CDialog(IDD_ABOUT, parent)
{
}

void CAbout::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_ABOUT_PRODUCT, m_productText);
    DDX_Text(dx, IDC_ABOUT_VERSION, m_versionText);
    DDX_Text(dx, IDC_ABOUT_RIGHTS, m_rightsText);
    DDX_Text(dx, IDC_ABOUT_DEVICES, m_deviceText);
}

BOOL CAbout::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_productText = "产品名称：Zefra高分辨率消化道动力检测系统";
    m_versionText = "版本号：" + g_appVersionText;
    m_rightsText.Format("2012-%d Dravenscope医疗科技有限公司 版权所有", CTime::GetCurrentTime().GetYear());
    m_deviceText = "硬件设备版本信息：\n";
    // The company line has no member in DoDataExchange, so it is written to its control directly.
    SetDlgItemText(IDC_ABOUT_COMPANY, g_companyText);
    UpdateData(FALSE);
    SetTimer(kVersionTimer, 1000);
    return TRUE;
}

void CAbout::OnTimer(UINT_PTR id)
{
    if (id != kVersionTimer)
        return;
    for (CString& slot : g_amp24VersionTexts)
        TakeSlot(slot, m_deviceText);
    TakeSlot(g_controllerVersionText, m_deviceText);
    TakeSlot(g_calibrationVersionText, m_deviceText);
    for (CString& slot : g_amp8VersionTexts)
        TakeSlot(slot, m_deviceText, g_amp8SamplingMcuText + g_amp8CommMcuText);
    for (CString& slot : g_solidVersionTexts)
        TakeSlot(slot, m_deviceText);
    UpdateData(FALSE);
}

void CAbout::OnDestroy()
{
    KillTimer(kVersionTimer);
    CDialog::OnDestroy();
}

// Hands over to the updater, which replaces the program's files once it has ended.
void CAbout::OnUpdate()
{
    if (ShowMessageBox(this, "确定要现在运行更新程序吗？", "信息提示...", MB_OKCANCEL) != IDOK)
        return;
    const CString folder = g_exeDir + "\\Skyrrow";
    const CString updater = folder + "\\Skyrrow.exe";
    // All four files must exist before the launch, because this process ends right after it.
    for (const CString& file :
         {platform::ProgramFileName(updater), updater + ".config", platform::LibraryFileName(folder + "\\ESBasic.dll"),
          platform::LibraryFileName(folder + "\\ESFramework.dll")}) {
        if (!PathFileExists(file)) {
            AfxMessageBox("更新系统文件丢失，请联系开发商!");
            return;
        }
    }
    ShellExecute(nullptr, "open", updater, ProgramName(), folder, SW_SHOWNORMAL);
    TerminateProcess(GetCurrentProcess(), 0);
}
