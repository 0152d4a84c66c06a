#include "analysis/engine/EsoSummary.h"

float g_uesRestPressure = 0.0f;
float g_uesResidualMean = 0.0f;
float g_lesRestPressure = 0.0f;
