#pragma once
// Result record of one mark of an oesophageal, ODDI or duodenal study. Per-channel arrays
// are indexed by pressure channel; times are sample indices at 20 samples per second.
#include "platform/base/CString.h"

class CESOProperty {
public:
    enum { kChannels = 36, kSampleList = 80 };

    // Values of a record with no study behind it: taking part, UES not analysed.
    void Reset()
    {
        *this = CESOProperty();
    }

    int m_windowLength = 0;
    int m_windowStart = 0;
    bool m_selected = true;
    float m_peakAmplitude[kChannels] = {};
    bool m_contracted[kChannels] = {};
    int m_peakSample[kChannels] = {};
    int m_contractionStart[kChannels] = {};
    int m_startPressure[kChannels] = {};
    float m_contractionDuration[kChannels] = {};
    int m_endPressure[kChannels] = {};
    float m_onsetVelocity = 0;
    float m_peakVelocity = 0;
    float m_cfvLineVelocity = 0;
    int m_cfvLineX1 = 0;
    int m_cfvLineY1 = 0;
    int m_cfvLineX2 = 0;
    int m_cfvLineY2 = 0;
    float m_restLevel[kChannels] = {};
    int m_contractionCode = 0;
    bool m_uesAnalysed = false;
    int m_lesRelaxSample = 0;
    int m_lesRiseSample2012 = 0;
    float m_dci2012 = 0;
    float m_dci = 0;
    float m_dciVariant = 0;
    bool m_multiPeak[kChannels] = {};
    CString m_markKind;
    int m_channelRegion[kChannels] = {};
    int m_markSample = 0;
    float m_distalLatency = 0;
    float m_breakLength = 0;
    int m_distalPeakSample = 0;
    float m_uesRestPressure = 0;
    float m_uesRestPressureMin = 0;
    float m_uesRestValue3 = 0;
    int m_uesRelaxOnset = 0;
    float m_uesRestValue4 = 0;
    float m_uesResidualPressure = -100;
    int m_uesNadirSample = 0;
    float m_uesValue5 = 0;
    float m_uesValue6 = 0;
    int m_uesCentreChannel = 0;
    float m_uesValue7 = 0;
    int m_uesRelaxDurationMs = 0;
    int m_uesOnsetToNadirMs = 0;
    int m_uesNadirToEndMs = 0;
    int m_uesRelaxEnd = 0;
    float m_pharynx8Baseline = 0;
    int m_pharynx8Onset = 0;
    int m_pharynx8End = 0;
    float m_pharynx8Peak = 0;
    int m_pharynx8PeakSample = 0;
    float m_pharynx5Baseline = 0;
    int m_pharynx5Onset = 0;
    int m_pharynx5End = 0;
    float m_pharynx5Peak = 0;
    int m_pharynx5PeakSample = 0;
    float m_lesRestPressure = 0;
    float m_lesSwallowPressure = 0;
    float m_lesRestPressureMin = 0;
    int m_lesPreWindowStart = 0;
    float m_lesPreWindowSeconds = 0;
    float m_irp = 0;
    float m_irp2012 = 0;
    float m_eSleeveNadir = 0;
    int m_irpSamples[kSampleList] = {};
    int m_ibpLowSamples[kSampleList] = {};
    int m_ibpHighSamples[kSampleList] = {};
    float m_ibp = 0;
    float m_ibpMax = 0;
    int m_residualLineX1 = 0;
    int m_residualLineX2 = 0;
    int m_lesNadir3sSample = 0;
    float m_analysisWindowEnd = 0;
    float m_lesRelaxPercent = 0;
    int m_uesMarkerSample = 0;
    int m_uesMarkerSample2 = 0;
    float m_gastricPressure = 0;
    CString m_note;
    float m_cfvStartYValue = 0;  // start height of the computed front line, view pixels
    int m_cfvStartAxis = 0;      // depth-axis points of the computed front line's two ends
    int m_cfvEndAxis = 0;
    int m_pharyngealFrontStart = 0;  // samples of the pharyngeal front's peaks 8 and 5 cm above the
    int m_pharyngealFrontEnd = 0;    // UES (0: no front), its UES row and the two sensor counts
    int m_pharyngealUesRow = 0;
    int m_pharyngealSensors8 = 0;
    int m_pharyngealSensors5 = 0;
};
