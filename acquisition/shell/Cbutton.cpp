#include "acquisition/shell/Cbutton.h"

#include "acquisition/device/DeviceState.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/PatientQuery.h"
#include "acquisition/shell/ShellGlobals.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/resource.h"

BEGIN_MESSAGE_MAP(Cbutton, CDialog)
END_MESSAGE_MAP()

Cbutton::Cbutton(CWnd* parent) : CDialog(IDD_BUTTON, parent)
{
}

BOOL Cbutton::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    g_searchPanelHeight = window.Height();
    return TRUE;
}

void Cbutton::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_SEARCH_FIELD, m_fieldCombo);
    DDX_CBString(dx, IDC_SEARCH_FIELD, m_fieldName);
    DDX_Text(dx, IDC_SEARCH_VALUE, m_searchValue);
}

void Cbutton::FillFieldCombo()
{
    try {
        if (!CPatientQuery::Newest(g_hisSetup.hisMode, 0).Open())
            return;
        FieldsPtr fields = g_recordset->GetFields();
        const long count = fields->GetCount();
        if (count > 0) {
            m_fieldCombo.ResetContent();
            m_fieldCombo.AddString("检查医生");
            for (long i = 0; i < count; ++i)
                m_fieldCombo.AddString((const char*)fields->GetItem(i)->GetName());
        }
        g_recordset->Close();
    } catch (_com_error& e) {
        CString text;
        text.Format("警告:查询患者信息失败。错误信息:%s", (const char*)e.Description());
        AfxMessageBox(text);
    }
}
