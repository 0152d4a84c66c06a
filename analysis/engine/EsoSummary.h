#pragma once
// Summary results of the oesophageal analysis of a study.

// UES rest pressure of the study (mmHg).
extern float g_uesRestPressure;
// Mean UES residual pressure of the selected "Wet Swallow 5ml" marks (mmHg).
extern float g_uesResidualMean;
// LES rest pressure of the study (mmHg; -1000 when the LES analysis failed).
extern float g_lesRestPressure;
// Lowest summed UES and LES rest pressures of the rest window (mmHg).
extern float g_uesRestPressureMin;
extern float g_lesRestPressureMin;
// The rest pressures came from a selected "Rest Pressure" mark.
extern bool g_restMarkFound;

// Landmark depths and lengths (cm) of the last automatic analysis.
extern float g_uesUpperResult;
extern float g_uesLowerResult;
extern float g_uesLength;
extern float g_lesUpperResult;
extern float g_lesLowerResult;
extern float g_lesLength;
extern float g_pipResult;
extern float g_abdominalLesLength;
// The sphincter results and lengths from the landmark edges g_uesUpperEdge … g_lesLowerEdge.
void TakeSphincterResults();
