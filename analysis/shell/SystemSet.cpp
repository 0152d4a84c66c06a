/*
 * Lets the user type or browse to a folder and keeps it in a settings file. One routine serves
 * both directions: opening the dialog reads the file into the edit, OK writes the edit's text
 * back, and Cancel leaves the file as it was.
 */
#include "analysis/shell/SystemSet.h"

#include "analysis/shell/SettingsArchive.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/FolderDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/resource.h"

BEGIN_MESSAGE_MAP(CSystemSet, CDialog)
    ON_BN_CLICKED(IDC_SAVE_PATH_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDOK, OnClickedOk)
    ON_BN_CLICKED(IDCANCEL, OnClickedCancel)
END_MESSAGE_MAP()

CSystemSet::CSystemSet(CWnd* parent) : CDialog(IDD_SAVE_PATH, parent)
{
}

CString CSystemSet::SerializeSavePath(BOOL store)
{
    const CString path = ShellSettingsPath("AnalysisDataSavePath.0");
    CString folder;
    // The text comes from the edit control, so storing needs the dialog window to exist.
    if (store)
        GetDlgItemText(IDC_SAVE_PATH_EDIT, folder);
    // The default folder is created on disk, but no settings file is written until the user
    // presses OK.
    if (!store && !PathFileExists(path)) {
        folder = g_exeDir + "\\AnalysisDataFiles";
        if (!PathFileExists(folder))
            CreateDirectory(folder);
        return folder;
    }
    try {
        // The helper's flag means load, the opposite of store, hence the negation.
        SerializeSettingsFile(path, !store, [&folder, store](CArchive& ar) {
            if (store)
                ar << folder;
            else
                ar >> folder;
        });
    } catch (CException&) {
        AfxMessageBox("分析数据保存路径文件读取失败，请重新设置！");
    }
    return folder;
}

BOOL CSystemSet::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_SAVE_PATH_EDIT, SerializeSavePath(FALSE));
    return TRUE;
}

void CSystemSet::OnBrowse()
{
    const CString folder = BrowseForFolder(this, "请选择目录：");
    if (!folder.IsEmpty())
        SetDlgItemText(IDC_SAVE_PATH_EDIT, folder);
}

void CSystemSet::OnClickedOk()
{
    SerializeSavePath(TRUE);
    EndDialog(IDOK);
}

void CSystemSet::OnClickedCancel()
{
    EndDialog(IDCANCEL);
}
