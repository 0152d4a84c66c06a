// The report, results, print-settings, help and assistant commands of the topography
// window, the feature pictures of its events and the picture store it empties on opening.
#include <new>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DiagnosisText.h"
#include "analysis/engine/EsoDiagnosis.h"
#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/reports/AnorectalNorms.h"
#include "analysis/reports/FeaturePictures.h"
#include "analysis/reports/ReportCommands.h"
#include "analysis/reports/ResultReports.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/MessageBox.h"

namespace {
int s_anoNormsMode = -1;  // the report mode g_anoNormsReady was taken for
}

// Report pictures never outlive a window.
void scloud::PrepareReports()
{
    ClearPictureStore(g_exeDir + "\\PImag");
    s_anoNormsMode = -1;
}

// The anorectal ranges are taken once the settings are read, so that the standard they bring
// replaces the Chicago version the settings set; without them the diagnosis settings are
// offered, whose report mode 2 needs none.
void scloud::PrepareAnorectalNorms()
{
    if (g_testType != "肛直肠测压")
        return;
    TakeAnorectalNorms();
    if (!g_anoNormsReady) {
        OnDiagnosisSettings();
        TakeAnorectalNorms();
    }
}

void scloud::TakeAnorectalNorms()
{
    if (g_testType != "肛直肠测压" || s_anoNormsMode == g_analysisSetup.reportMode)
        return;
    s_anoNormsMode = g_analysisSetup.reportMode;
    g_anoNormsReady = s_anoNormsMode == 2 ? ResetAnorectalNorms() : LoadAnorectalNorms();
}

// A failed build leaves no pictures and says why; the window goes on.
void scloud::CreateFeaturePictures()
{
    m_featurePictures.clear();
    m_pictureThumbnails.clear();
    m_pictureCount = 0;
    if (!m_pCloudFull)
        return;
    CDC* dc = GetDC();
    CString failure;
    try {
        m_featurePictures = m_makeFeaturePictures ? m_makeFeaturePictures(dc)
                                                  : CFeaturePictures::DrawFeaturePictures(*m_pCloudFull, dc, g_marks,
                                                                                          m_pressureMax, m_pressureMin);
    } catch (const std::bad_alloc&) {
        failure = CMemoryException().GetErrorMessage();
    } catch (const CException& e) {
        failure = e.GetErrorMessage();
    } catch (...) {
        failure = "载入浏览图片异常退出";
    }
    if (!failure.IsEmpty())
        m_featurePictures.clear();
    // The strip's copies are made with the pictures, so that drawing the strip allocates nothing.
    for (size_t k = 0; k < m_featurePictures.size(); ++k)
        if (m_featurePictures[k])
            Thumbnail((int)k, dc);
    ReleaseDC(dc);
    if (!failure.IsEmpty())
        MessageBox(failure, nullptr, MB_OK);
    m_pictureCount = (int)m_featurePictures.size();
}

void scloud::OnCreateReport()
{
    if (!CReportCommands::CheckReportReady(this))
        return;
    TakeAnorectalNorms();
    CString report, conclusion;
    const CString text = CDiagnosisText::BuildDiagnosisText(g_analysed, g_anoNormsReady, report, conclusion);
    // The builders take the study's diagnosis (for oesophageal studies the diagnosis alone)
    // from g_diagnosisText.
    g_diagnosisText = text.IsEmpty() ? CString() : g_diagnosisConclusion;
    if (!m_pCloudFull)
        return;
    CDC* dc = GetDC();
    const bool built = CReportCommands::CreateReport(*m_pCloudFull, dc, g_marks, m_pressureMax, m_pressureMin, report,
                                                     conclusion, g_anoNormsReady);
    ReleaseDC(dc);
    if (!built)
        return;
    // The window is drawn again as the user left it, its time window and scroll position
    // kept, with new feature pictures beside the diagram.
    RedrawShownPage();
    if (m_cloudPage && m_diagramShown)
        CreateFeaturePictures();
}

void scloud::OnViewAnalysisResult()
{
    if (!g_analysed || !m_diagramShown) {
        OnShowHideDiagram();
        return;
    }
    CResultReports::ShowResultReport(m_channelCount, g_restPressureMode);
}

void scloud::OnReportPrintSettings() { CReportCommands::OpenPrintSettings(); }
void scloud::OnHelpDocument() { CReportCommands::OpenHelpDocument(); }
void scloud::OnAssistantAchalasia() { CReportCommands::OpenAssistantAchalasia(); }
void scloud::OnAssistantIneffectiveMotility() { CReportCommands::OpenAssistantIneffectiveMotility(); }
void scloud::OnAssistantNutcracker() { CReportCommands::OpenAssistantNutcracker(); }
void scloud::OnAssistantSpasm() { CReportCommands::OpenAssistantSpasm(); }
void scloud::OnAssistantEgjObstruction() { CReportCommands::OpenAssistantEgjObstruction(); }
void scloud::OnAssistantNormalValues() { CReportCommands::OpenAssistantNormalValues(); }
