// The settings commands of the topography window: analysis parameters, expert diagnosis,
// analysed regions, system and display settings, catheter depth, channel display and position.
#include "analysis/engine/AnalysisDlg.h"
#include "analysis/engine/AnalysisPart.h"
#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DiagnoseSetup.h"
#include "analysis/shell/HRMProject.h"
#include "analysis/shell/HRMSetup.h"
#include "analysis/shell/NewCatheter.h"
#include "analysis/shell/SystemSet.h"
#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/DisplaySetup.h"
#include "analysis/topography/scloud.h"
#include "analysis/topography/setcolor.h"
#include "analysis/topography/setport.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyIds.h"
#include "resources/Velcora/TopographyPagesIds.h"
#include "resources/Velcora/resource.h"

namespace {

bool IsOesophagealType()
{
    return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压";
}

bool IsLowerGutType()
{
    return g_testType == "肛直肠测压" || g_testType == "结肠测压";
}

const char kNoSettings[] = "该检查类型没有分析参数设置";

}  // namespace

// The settings menu by study type; every opening turns all analysed regions on again.
void scloud::AdaptSettingsMenu()
{
    g_analysePartUes = g_analysePartBody = g_analysePartLes = g_analysePartGastric = 1;
    if (IsOesophagealType())
        m_menuMain.ModifyMenu(ID_CLOUD_ANALYSIS_PARAMS, MF_BYCOMMAND | MF_STRING, ID_CLOUD_ANALYSIS_PARAMS,
                              "食管分析参数设置(&A)");
    else if (IsLowerGutType())
        m_menuMain.ModifyMenu(ID_CLOUD_ANALYSIS_PARAMS, MF_BYCOMMAND | MF_STRING, ID_CLOUD_ANALYSIS_PARAMS,
                              "肛直肠分析参数设置(&A)");
    if (g_testType == "肛直肠测压")
        m_menuMain.EnableMenuItem(ID_CLOUD_ANALYSIS_PART, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    // The study view that opened the window takes its options command (the window has none).
    if (GetOwner())
        m_menuMain.EnableMenuItem(ID_CLOUD_STUDY_VIEW_OPTIONS, MF_BYCOMMAND | MF_ENABLED);
}

void scloud::OnAnalysisParameters()
{
    if (IsOesophagealType()) {
        CAnalysisDlg(this).DoModal();
        return;
    }
    if (IsLowerGutType()) {
        OnDiagnosisSettings();
        return;
    }
    AfxMessageBox(kNoSettings);
}

void scloud::OnDiagnosisSettings()
{
    if (!IsOesophagealType() && !IsLowerGutType()) {
        AfxMessageBox(kNoSettings);
        return;
    }
    CDiagnoseSetup(this).DoModal();
    if (IsOesophagealType())
        g_diagnosisStandard = g_analysisSetup.diagnosisStandard;
}

void scloud::OnAnalysisPart()
{
    CAnalysisPart(this).DoModal();
}

// The catheter's properties in a window of their own beside this one.
void scloud::OnViewCatheter()
{
    m_catheterWindow = std::make_unique<NewCatheter>(this);
    if (m_catheterWindow->Create(IDD_CATHETER_PROPERTIES, this))
        m_catheterWindow->ShowWindow(SW_SHOW);
}

// The analysis-data save folder.
void scloud::OnSystemSettings()
{
    CSystemSet(this).DoModal();
    ComputeSensorPositions(1);
}

void scloud::OnHrmSettings()
{
    CHRMSetup(this).DoModal();
    if (m_cloudPage)
        RedrawShownPage();
}

void scloud::OnCatheterDepth()
{
    setcolor().DoModal();
    if (g_catheterDepth > 0)
        ComputeDepthScale();
}

void scloud::OnChannelDisplaySettings()
{
    DisplaySetup().DoModal();
}

void scloud::OnAnalysisOptions()
{
    HRMProject(this).DoModal();
}

void scloud::OpenChannelPositionDialog(int channel)
{
    setport(channel, m_channelCount).DoModal();
}
