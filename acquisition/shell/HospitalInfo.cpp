/*
 * Keeps a version tag and a row of text fields in one archive file and lets the user edit the
 * fields. Opening the dialog loads the file into m_fields and shows them; OK reads the edits back,
 * writes the file and closes the dialog only when the write succeeded.
 */
#include "acquisition/shell/HospitalInfo.h"

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/MessageBox.h"

BEGIN_MESSAGE_MAP(CHospitalInfo, CDialog)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
END_MESSAGE_MAP()

CHospitalInfo::CHospitalInfo(CWnd* parent) : CDialog(IDD_HOSPITALINFO, parent)
{
}

BOOL CHospitalInfo::SerializeHospitalInfo(BOOL load)
{
    const CString path = g_exeDir + "\\iniPara\\HospitalInfo0001.0";
    if (load && !PathFileExists(path))
        return FALSE;
    try {
        CFile file(path, load ? (UINT)CFile::modeRead : CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        CArchive ar(&file, load ? CArchive::load : CArchive::store);
        if (load) {
            // Read whole before taking any of it, so a damaged file changes nothing.
            CString version;
            CString fields[kHospitalFieldCount];
            // The archive holds bare strings without names, so this order must stay that of the
            // store branch: the version tag first, then the fields by index.
            ar >> version;
            for (CString& field : fields)
                ar >> field;
            g_fileVersion = version;
            for (int i = 0; i < kHospitalFieldCount; ++i)
                m_fields[i] = fields[i];
        } else {
            ar << g_fileVersion;
            for (const CString& field : m_fields)
                ar << field;
        }
        ar.Close();
        file.Close();
    } catch (CException&) {
        return FALSE;
    }
    return TRUE;
}

void CHospitalInfo::DoDataExchange(CDataExchange* dx)
{
    // Field i belongs to control IDC_HOSPITAL_FIRST + i, so the edit ids must stay consecutive and
    // in the order of m_fields.
    for (int i = 0; i < kHospitalFieldCount; ++i)
        DDX_Text(dx, (int)(IDC_HOSPITAL_FIRST + i), m_fields[i]);
}

BOOL CHospitalInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString path = g_exeDir + "\\iniPara\\HospitalInfo0001.0";
    if (!PathFileExists(path))
        AfxMessageBox("初次未使用RHM设置，请设置RHM！");
    else if (!SerializeHospitalInfo(TRUE))
        AfxMessageBox("配置文件读取失败:HospitalInfo0001.0");
    UpdateData(FALSE);
    return TRUE;
}

void CHospitalInfo::OnBnClickedOk()
{
    // The edits must be read first, because SerializeHospitalInfo writes m_fields and not the
    // controls.
    UpdateData(TRUE);
    if (SerializeHospitalInfo(FALSE))
        EndDialog(IDOK);
    else
        ShowMessageBox(this, "医院信息初始化失败，请重新尝试...", AfxGetAppName(), MB_OK);
}
