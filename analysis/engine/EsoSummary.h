#pragma once
// Summary results of the oesophageal analysis of a study.

// UES rest pressure of the study (mmHg).
extern float g_uesRestPressure;
// Mean UES residual pressure of the selected "Wet Swallow 5ml" marks (mmHg).
extern float g_uesResidualMean;
