#pragma once
// Oesophageal diagnosis state shared with the windows and the report builders.
#include "platform/base/CString.h"

// IRP limit of the naming rules (mmHg): 13.0 for the standard 2022, else 15.0.
extern float g_irpDiagnosisLimit;
// Conclusion of the last diagnosis text, printed by the oesophageal report.
extern CString g_diagnosisConclusion;
