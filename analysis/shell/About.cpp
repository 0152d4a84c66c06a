#include "analysis/shell/About.h"

#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CTime.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/base/Process.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "resources/Velcora/resource.h"

namespace {

// The file name of this program without its folder.
CString ProgramName()
{
    char path[MAX_PATH] = {};
    if (!GetModuleFileName(nullptr, path, MAX_PATH))
        return CString();
    const CString full(path);
    // With "C:\A\Z.exe" the last backslash is at 4 and the text from 5 on is "Z.exe". Without a
    // backslash ReverseFind gives -1, so the whole text is returned.
    return full.Mid(full.ReverseFind('\\') + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CAbout, CDialog)
    ON_BN_CLICKED(IDOK, OnClickedOk)
    ON_BN_CLICKED(IDC_ABOUT_UPDATE, OnUpdateProgram)
END_MESSAGE_MAP()

CAbout::CAbout(CWnd* parent) : CDialog(IDD_ABOUT, parent)
{
}

BOOL CAbout::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString version;
    version.Format("发布版本号：%s\r\n完整版本号：%s", "V2.1", (const char*)g_appVersionText);
    SetDlgItemText(IDC_ABOUT_VERSION, version);
    SetDlgItemText(IDC_ABOUT_COMPANY, g_companyText);
    CString rights;
    rights.Format("Copyright (C) 2012-%d 版权所有", CTime::GetCurrentTime().GetYear());
    SetDlgItemText(IDC_ABOUT_RIGHTS, rights);
    return TRUE;
}

void CAbout::OnClickedOk()
{
    EndDialog(IDOK);
}

// Hands over to the updater, which replaces the program's files and starts it again.
void CAbout::OnUpdateProgram()
{
    if (ShowMessageBox(this, "确定要现在运行更新程序吗？", "信息提示...", MB_OKCANCEL) != IDOK)
        return;
    const CString folder = g_exeDir + "\\Skyrrow\\";
    const CString updater = folder + "Skyrrow.exe";
    // The first missing file ends the attempt with a message, and this program keeps running.
    for (const CString& file : {platform::ProgramFileName(updater), updater + ".config",
                                platform::LibraryFileName(folder + "ESBasic.dll"),
                                platform::LibraryFileName(folder + "ESFramework.dll")}) {
        if (!PathFileExists(file)) {
            AfxMessageBox("更新系统文件丢失，请联系开发商!");
            return;
        }
    }
    ShellExecute(nullptr, "open", updater, ProgramName(), nullptr, SW_SHOWNORMAL);
    // Ends the process at once with code 0; no destructors or closing handlers run, so nothing
    // placed after this line or left to them takes effect.
    TerminateProcess(GetCurrentProcess(), 0);
}
