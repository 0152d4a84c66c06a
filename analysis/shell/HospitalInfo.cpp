/*
 * Edits a fixed set of customer texts and keeps them in a settings file, with one routine for both
 * directions. Opening the dialog loads the file into m_texts and shows them; OK reads the edits
 * back into m_texts and stores them. The version text travels through g_fileVersion, so a load
 * also changes that global.
 */
#include "analysis/shell/HospitalInfo.h"

#include <algorithm>
#include <iterator>

#include "analysis/shell/SettingsArchive.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/resource.h"

BEGIN_MESSAGE_MAP(CHospitalInfo, CDialog)
    ON_BN_CLICKED(IDOK, OnClickedOk)
END_MESSAGE_MAP()

CHospitalInfo::CHospitalInfo(CWnd* parent) : CDialog(IDD_HOSPITAL_INFO, parent)
{
}

BOOL CHospitalInfo::SerializeHospitalInfo(BOOL load)
{
    const CString path = ShellSettingsPath(kFileName);
    if (load && !PathFileExists(path)) {
        AfxMessageBoxOnce("初次未使用RHM设置，请设置RHM！");
        return FALSE;
    }
    try {
        SerializeSettingsFile(path, load, [&](CArchive& ar) {
            // Reading and writing must keep the same order, version first and then the texts by
            // index, since the file carries no field names.
            if (load) {
                // Taken only once all 14 texts read, so a damaged file changes nothing.
                CString version;
                CString texts[kTextCount];
                ar >> version;
                for (CString& text : texts)
                    ar >> text;
                g_fileVersion = version;
                std::copy(std::begin(texts), std::end(texts), m_texts);
            } else {
                ar << g_fileVersion;
                for (const CString& text : m_texts)
                    ar << text;
            }
        });
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage());
        return FALSE;
    }
    return TRUE;
}

BOOL CHospitalInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    // With a missing or unreadable file the edits start out blank.
    if (!SerializeHospitalInfo(TRUE))
        for (CString& text : m_texts)
            text.Empty();
    UpdateData(FALSE);
    return TRUE;
}

void CHospitalInfo::DoDataExchange(CDataExchange* dx)
{
    // Text i belongs to control IDC_HOSPITAL_NAME + i, so the 13 edit ids must stay consecutive
    // and in file order.
    for (int i = 0; i < kTextCount; ++i)
        DDX_Text(dx, IDC_HOSPITAL_NAME + i, m_texts[i]);
}

void CHospitalInfo::OnClickedOk()
{
    UpdateData(TRUE);
    // The dialog closes only after a successful store; on failure it stays open with the typed
    // texts.
    if (SerializeHospitalInfo(FALSE))
        EndDialog(IDOK);
    else
        AfxMessageBox("医院信息初始化失败，请重新尝试...");
}
