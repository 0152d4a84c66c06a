#pragma once
// The automatic and manual analysis commands of the topography window, as plain engine
// code: the window hands in the little state of its own that the analysis reads and does
// afterwards what the outcome asks for.
#include "platform/base/CString.h"

// What the analysis reads of the topography window.
struct analysiswindowstate {
    int tzIndex = 0;                // transition-zone index of the window
    bool showsTopography = true;    // false: the waveform page is shown
    bool diagramShown = false;      // the anatomy diagram is shown beside the topography
    int restPressureMode = 1;       // g_restPressureMode: 0 averages over the swallows
    bool showDci = false;           // "显示DCI" of the HRM display settings
    int viewTop = 0;                // view range of the window
    int viewBottom = 0;
    bool analysed = false;          // g_analysed
    bool anoNormsLoaded = false;    // g_anoNormsLoaded: the anorectal reference table is in force
};

// What the window does after a command.
enum AnalysisRedraw {
    kRedrawNone = 0,
    kRedrawDiagramCloud,  // scloud::RedrawDiagramCloud
    kRedrawCloud,         // scloud::RedrawCloud
    kRedrawWaveform,      // scloud::DrawWaveform
};

struct analysisoutcome {
    bool showLandmarkLines = false;      // set all nine landmark display flags on
    bool analysed = false;               // set g_analysed
    AnalysisRedraw redraw = kRedrawNone;
    bool createFeaturePictures = false;  // scloud::CreateFeaturePictures
};

class CAutoAnalysis {
public:
    // Runs the analysis of the loaded study for its type and mark kinds; messages are shown
    // through the layer's message boxes.
    analysisoutcome AutoAnalysis(const analysiswindowstate& window);
    // Toggles the manual analysis line normalMouseMode (0 <-> 1).
    analysisoutcome ManualAnalysis(const analysiswindowstate& window, int& normalMouseMode);

    // Copies each mark's kind name and texts into its result record, as the mark drawing does.
    static void CopyMarkTextsToRecords();

private:
    void AnalyzeRestPressures(int restMode, float markRest[], bool restKind[]);
    // Classifies the colonic contraction marks that have no result code yet.
    void ClassifyColonMarks();
    void AnalyzeAnorectalMark(int i, int s);
    void AnalyzeSwallowMark(int i, int s, const analysiswindowstate& window);
    void CaptureAnnotationMark(int i, int s);
    void AnalyzeDci(int markCount);
    void AnalyzeFronts(const analysiswindowstate& window);
};

// Relaxation percentage of the LES from its rest pressure and its residual pressure.
float LesRelaxPercent(float restPressure, float residualPressure);
