#pragma once
// The diagnosis text of the topography window: the builder picked by study type and
// standard, the UES-study sentences, and the diagnosis-result box.
#include "platform/base/CString.h"

// UES summary of the "UES Manometry" marks, as the UES-study sentences read it.
struct uesstudysummary {
    int count = 0;                // marks taken (at most 10)
    float restPressure = 0;       // mean rest pressure, mmHg
    float residualPressure = 0;   // mean residual pressure, mmHg
    int relaxDurationMs = 0;      // integer mean relaxation duration
    float pharynx8Peak = 0;       // mean pharyngeal peaks 8 cm and 5 cm above the UES centre
    float pharynx5Peak = 0;
    int coordinatedCount = 0;     // marks with coordinated relaxation
};

class CDiagnosisText {
public:
    // The diagnosis text of the study; report and conclusion receive its two parts and
    // g_diagnosisConclusion the conclusion. analysed is g_analysed, anoNormsLoaded
    // g_anoNormsLoaded of the window.
    static CString BuildDiagnosisText(bool analysed, bool anoNormsLoaded, CString& report, CString& conclusion);
    // Shows the diagnosis text in a message box titled by the study type (nothing when the
    // text is empty).
    static void DiagnosisResult(bool analysed, bool anoNormsLoaded);

    // The UES summary from the selected "UES Manometry" marks with a front velocity and a
    // relaxation duration, at most 10, in mark order.
    static uesstudysummary ComputeUesResults();
    // The two lines of the UES-study diagnosis.
    static CString BuildUesStudyText(const uesstudysummary& summary);
};
