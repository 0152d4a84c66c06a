// The analysis and signal-conditioning commands of the topography window: the engine does
// the work on the window's state, the window redraws as the outcome asks.
#include "analysis/engine/AutoAnalysis.h"
#include "analysis/engine/DiagnosisText.h"
#include "analysis/engine/SignalConditioning.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/MainStudyLoader.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyIds.h"

// Gathers window fields and shared g_ settings into state structs, hands them to the analysis and
// conditioning engines, and turns the results into redraws. Automatic and manual analysis both
// place the landmark lines first, then run on a fresh AnalysisState and pass the outcome to
// ApplyOutcome. Four conditioning commands forward the engine's redraw code to Redraw, while the
// others choose their own redraw or only update a menu tick.
analysiswindowstate scloud::AnalysisState()
{
    analysiswindowstate state;
    state.tzIndex = m_deal.ChannelAtDepth(StudyTzDepth(m_channelCount), 1);
    state.showsTopography = m_cloudPage;
    state.diagramShown = m_diagramShown;
    state.restPressureMode = g_restPressureMode;
    state.showDci = g_hrmDisplay.dciShown;
    state.viewTop = m_plotTop;
    state.viewBottom = m_plotBottom;
    state.analysed = g_analysed;
    state.anoNormsLoaded = g_anoNormsReady;
    return state;
}

conditioningwindowstate scloud::ConditioningState()
{
    conditioningwindowstate state;
    // Passed by address, so the engine works on the shared mouse mode itself and not on a snapshot
    // like the plain fields below.
    state.normalMouseMode = &g_normalMouseMode;
    // RenderDiagramCloud fills these readings when it draws the navigation line, so they are only
    // as recent as that render.
    state.lineValues = m_navValues;
    state.lineSample = m_scrollPos + g_navLineX;
    state.sampleCount = m_sampleCount;
    state.channelCount = m_channelCount;
    state.showsTopography = m_cloudPage;
    state.diagramShown = m_diagramShown;
    // A 3-D catheter's channels are rebuilt by the main window's loader, which read the study.
    state.build3DCatheterChannels = [] { MainStudyLoader().Build3DCatheterChannels(); };
    return state;
}

// A code outside the three cases redraws nothing. The waveform code goes through RedrawShownPage,
// so it refreshes whichever page is visible.
void scloud::Redraw(int redraw)
{
    switch (redraw) {
    case kRedrawDiagramCloud:
        RedrawDiagramCloud();
        break;
    case kRedrawCloud:
        RedrawCloud();
        break;
    case kRedrawWaveform:
        RedrawShownPage();
        break;
    default:
        break;
    }
}

// Flags are raised before the redraw so that the painters see them, and the marks are drawn last,
// over the new picture. g_analysed is only ever raised here: an outcome without an analysis leaves
// an earlier true in place.
void scloud::ApplyOutcome(const analysisoutcome& outcome)
{
    if (outcome.showLandmarkLines)
        for (bool& shown : m_showLandmarks)
            shown = true;
    if (outcome.analysed)
        g_analysed = true;
    Redraw(outcome.redraw);
    if (outcome.createFeaturePictures)
        CreateFeaturePictures();
    DrawMarks();
}

void scloud::OnAutoAnalysis()
{
    PlaceLandmarkLines();
    LabelUnlabelledChannels();
    CAutoAnalysis analysis;
    // m_runAutoAnalysis, when set, replaces the engine call. The state is built here, after the
    // lines are placed and the channels labelled.
    ApplyOutcome(m_runAutoAnalysis ? m_runAutoAnalysis(AnalysisState()) : analysis.AutoAnalysis(AnalysisState()));
}

void scloud::OnManualAnalysis()
{
    PlaceLandmarkLines();
    CAutoAnalysis analysis;
    ApplyOutcome(analysis.ManualAnalysis(AnalysisState(), g_normalMouseMode));
}

void scloud::OnDiagnosisResult()
{
    // Runs first so that both flags below are read after the norms were taken.
    TakeAnorectalNorms();
    CDiagnosisText::DiagnosisResult(g_analysed, g_anoNormsReady);
}

void scloud::OnRestoreZero() { Redraw(CSignalConditioning::RestoreZero(ConditioningState())); }

void scloud::OnOverallPressureCompensation()
{
    Redraw(CSignalConditioning::OverallPressureCompensation(ConditioningState()));
}

void scloud::OnGastricPressureCompensation()
{
    Redraw(CSignalConditioning::GastricPressureCompensation(ConditioningState()));
}

void scloud::OnGastricTemperatureCompensation()
{
    Redraw(CSignalConditioning::GastricTemperatureCompensation(ConditioningState()));
}

void scloud::OnAntiInterference()
{
    if (CSignalConditioning::AntiInterference())
        RedrawShownPage();
}

void scloud::OnBodySignalProcessing()
{
    CSignalConditioning::BodySignalProcessing(ConditioningState());
    RedrawShownPage();
}

void scloud::OnMaskPharyngealBand()
{
    // The flag passes through a local copy and is written back after the call. The menu tick
    // follows the return value, not the flag.
    bool mask = g_maskPharyngealBand;
    const bool checked = CSignalConditioning::MaskPharyngealBand(mask);
    g_maskPharyngealBand = mask;
    m_menuMain.CheckMenuItem(ID_CLOUD_MASK_PHARYNX, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}
