/*
 * Defines the single shared settings record, starting with zero, false and empty values.
 */
#include "analysis/studyfile/AnalysisSetupRecord.h"

analysissetup g_analysisSetup;
