#pragma once
// Summary results of the oesophageal analysis of a study.

// UES rest pressure of the study (mmHg).
extern float g_uesRestPressure;
// Mean UES residual pressure of the selected "Wet Swallow 5ml" marks (mmHg).
extern float g_uesResidualMean;
// LES rest pressure of the study (mmHg; -1000 when the LES analysis failed).
extern float g_lesRestPressure;
