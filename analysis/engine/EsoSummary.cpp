/*
 * Keeps the results of the last oesophageal analysis as plain globals that start at zero.
 * TakeSphincterResults copies the sphincter edges, so these must be set first; a length is lower
 * minus upper edge, 43.0 to 46.5 giving 3.5.
 */
#include "analysis/engine/EsoSummary.h"

#include "analysis/studyfile/StudyModel.h"

float g_uesRestPressure = 0.0f;
float g_uesResidualMean = 0.0f;
float g_lesRestPressure = 0.0f;
float g_uesRestPressureMin = 0.0f;
float g_lesRestPressureMin = 0.0f;
bool g_restMarkFound = false;

float g_uesUpperResult = 0.0f;
float g_uesLowerResult = 0.0f;
float g_uesLength = 0.0f;
float g_lesUpperResult = 0.0f;
float g_lesLowerResult = 0.0f;
float g_lesLength = 0.0f;
float g_pipResult = 0.0f;
float g_abdominalLesLength = 0.0f;

void TakeSphincterResults()
{
    g_uesUpperResult = g_uesUpperEdge;
    g_uesLowerResult = g_uesLowerEdge;
    g_uesLength = g_uesLowerEdge - g_uesUpperEdge;
    g_lesUpperResult = g_lesUpperEdge;
    g_lesLowerResult = g_lesLowerEdge;
    g_lesLength = g_lesLowerEdge - g_lesUpperEdge;
}
