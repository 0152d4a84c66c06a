/*
 * Defines the shared diagnosis globals; the IRP limit starts at 15 mmHg.
 */
#include "analysis/engine/EsoDiagnosis.h"

float g_irpDiagnosisLimit = 15.0f;
CString g_diagnosisConclusion;
