/*
 * Shows the catheter of the current study from the study model's globals. The type texts are read
 * during the data exchange itself, while the sensor counts are formatted into members first, so
 * those must be set before UpdateData(FALSE).
 */
#include "analysis/shell/NewCatheter.h"

#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Velcora/resource.h"

BEGIN_MESSAGE_MAP(NewCatheter, CDialog)
END_MESSAGE_MAP()

NewCatheter::NewCatheter(CWnd* parent) : CDialog(IDD_CATHETER_PROPERTIES, parent)
{
}

void NewCatheter::DoDataExchange(CDataExchange* dx)
{
    // The exchange works on local copies, so text coming back from the controls never reaches the
    // study's globals.
    CString testType = g_testType, perfusion = g_perfusionType, model = g_catheterModel;
    DDX_Text(dx, IDC_CATHETER_NAME, testType);
    DDX_Text(dx, IDC_CATHETER_KIND, perfusion);
    DDX_Text(dx, IDC_CATHETER_MODEL, model);
    DDX_Text(dx, IDC_CATHETER_PRESSURE_COUNT, m_pressureCountText);
    DDX_Text(dx, IDC_CATHETER_IMPEDANCE_COUNT, m_impedanceCountText);
    DDX_Text(dx, IDC_CATHETER_PH_COUNT, m_phCountText);
    DDX_Text(dx, IDC_CATHETER_TEMPERATURE_COUNT, m_temperatureCountText);
}

BOOL NewCatheter::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A negative count is set to 0 in the global itself, not just in the text shown.
    if (g_impedanceChannelCount < 0)
        g_impedanceChannelCount = 0;
    m_pressureCountText.Format("%d", g_pressureSensorCount);
    m_impedanceCountText.Format("%d", g_impedanceChannelCount);
    m_phCountText.Format("%d", g_phSensorCount);
    m_temperatureCountText.Format("%d", g_temperatureSensorCount);
    UpdateData(FALSE);
    return TRUE;
}
