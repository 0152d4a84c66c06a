/*
 * Compares two records member by member and returns the names of the members that differ as one
 * string, separated by blanks. A local macro turns each name in the list into a call of Same,
 * whose two overloads handle plain values and fixed-size arrays, followed by an append when the
 * values differ. Only listed members are compared, so a member added to the record must be added
 * to the list too, or a difference in it goes unreported.
 */
#pragma once
// The fields in which two oesophageal result records differ, named, for test messages.
#include <algorithm>
#include <iterator>
#include <string>

#include "common/ESOProperty.h"

namespace recorddifferences {

// Uses the type's own operator==, so floats must match exactly, without a tolerance, and a NaN
// held in both records still counts as a difference.
template <class T>
bool Same(const T& a, const T& b)
{
    return a == b;
}

// Array members pick this overload because it is the more specialised one. Through the plain
// overload the two arrays would decay to pointers, and the arrays of two separate records would
// differ even with equal contents.
template <class T, size_t N>
bool Same(const T (&a)[N], const T (&b)[N])
{
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

}  // namespace recorddifferences

// Empty when the records are equal in every field.
inline std::string RecordDifferences(const CESOProperty& a, const CESOProperty& b)
{
    std::string names;
// #f yields the name as spelt in the list, and the blank is added only before a second or later
// name: records differing in m_irp and m_dci give "m_dci m_irp", in list order. The semicolon is
// part of the macro, so the entries below need none.
#define RECORD_FIELD(f)                            \
    if (!recorddifferences::Same(a.f, b.f))       \
        names += std::string(names.empty() ? "" : " ") + #f;
    RECORD_FIELD(m_windowLength) RECORD_FIELD(m_windowStart) RECORD_FIELD(m_selected)
    RECORD_FIELD(m_peakAmplitude) RECORD_FIELD(m_contracted) RECORD_FIELD(m_peakSample)
    RECORD_FIELD(m_contractionStart) RECORD_FIELD(m_startPressure) RECORD_FIELD(m_contractionDuration)
    RECORD_FIELD(m_endPressure) RECORD_FIELD(m_onsetVelocity) RECORD_FIELD(m_peakVelocity)
    RECORD_FIELD(m_cfvLineVelocity) RECORD_FIELD(m_cfvLineX1) RECORD_FIELD(m_cfvLineY1)
    RECORD_FIELD(m_cfvLineX2) RECORD_FIELD(m_cfvLineY2) RECORD_FIELD(m_restLevel)
    RECORD_FIELD(m_contractionCode) RECORD_FIELD(m_uesAnalysed) RECORD_FIELD(m_lesRelaxSample)
    RECORD_FIELD(m_lesRiseSample2012) RECORD_FIELD(m_dci2012) RECORD_FIELD(m_dci)
    RECORD_FIELD(m_dciVariant) RECORD_FIELD(m_multiPeak) RECORD_FIELD(m_markKind)
    RECORD_FIELD(m_channelRegion) RECORD_FIELD(m_markSample) RECORD_FIELD(m_distalLatency)
    RECORD_FIELD(m_breakLength) RECORD_FIELD(m_distalPeakSample) RECORD_FIELD(m_uesRestPressure)
    RECORD_FIELD(m_uesRestPressureMin) RECORD_FIELD(m_uesRestValue3) RECORD_FIELD(m_uesRelaxOnset)
    RECORD_FIELD(m_uesRestValue4) RECORD_FIELD(m_uesResidualPressure) RECORD_FIELD(m_uesNadirSample)
    RECORD_FIELD(m_uesValue5) RECORD_FIELD(m_uesValue6) RECORD_FIELD(m_uesCentreChannel)
    RECORD_FIELD(m_uesValue7) RECORD_FIELD(m_uesRelaxDurationMs) RECORD_FIELD(m_uesOnsetToNadirMs)
    RECORD_FIELD(m_uesNadirToEndMs) RECORD_FIELD(m_uesRelaxEnd) RECORD_FIELD(m_pharynx8Baseline)
    RECORD_FIELD(m_pharynx8Onset) RECORD_FIELD(m_pharynx8End) RECORD_FIELD(m_pharynx8Peak)
    RECORD_FIELD(m_pharynx8PeakSample) RECORD_FIELD(m_pharynx5Baseline) RECORD_FIELD(m_pharynx5Onset)
    RECORD_FIELD(m_pharynx5End) RECORD_FIELD(m_pharynx5Peak) RECORD_FIELD(m_pharynx5PeakSample)
    RECORD_FIELD(m_lesRestPressure) RECORD_FIELD(m_lesSwallowPressure) RECORD_FIELD(m_lesRestPressureMin)
    RECORD_FIELD(m_lesPreWindowStart) RECORD_FIELD(m_lesPreWindowSeconds) RECORD_FIELD(m_irp)
    RECORD_FIELD(m_irp2012) RECORD_FIELD(m_eSleeveNadir) RECORD_FIELD(m_irpSamples)
    RECORD_FIELD(m_ibpLowSamples) RECORD_FIELD(m_ibpHighSamples) RECORD_FIELD(m_ibp)
    RECORD_FIELD(m_ibpMax) RECORD_FIELD(m_residualLineX1) RECORD_FIELD(m_residualLineX2)
    RECORD_FIELD(m_lesNadir3sSample) RECORD_FIELD(m_analysisWindowEnd) RECORD_FIELD(m_lesRelaxPercent)
    RECORD_FIELD(m_uesMarkerSample) RECORD_FIELD(m_uesMarkerSample2) RECORD_FIELD(m_gastricPressure)
    RECORD_FIELD(m_note) RECORD_FIELD(m_cfvStartYValue) RECORD_FIELD(m_cfvStartAxis)
    RECORD_FIELD(m_cfvEndAxis) RECORD_FIELD(m_pharyngealFrontStart) RECORD_FIELD(m_pharyngealFrontEnd)
    RECORD_FIELD(m_pharyngealUesRow) RECORD_FIELD(m_pharyngealSensors8) RECORD_FIELD(m_pharyngealSensors5)
#undef RECORD_FIELD
    return names;
}
