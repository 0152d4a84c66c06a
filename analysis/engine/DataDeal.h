#pragma once
// The analysis class of the analysis program. Every instance works on the one study of the
// process-wide study model; the instance carries only a few working fields.
//
// Positions and channels: a catheter of N pressure sensors has positions p = 0 .. N-1 at the
// depths D(p) = g_displayDepths[N-1-p], growing with p; region labels and depths are indexed
// by position, the samples of position p are those of channel N-1-p.

#include <vector>

#include "platform/base/CString.h"

class CDataDeal {
public:
    // Region location (DataDeal.cpp).
    int ChannelAtRegionLine(int unused, int mode, int markIndex);
    int ChannelAtPip(int mode);
    // Mode 1: first p with D(p) > depth gives p, D(p) == depth gives p + 1.
    // Mode 0: first p with D(p) >= depth gives p - 1. No match gives 0.
    int ChannelAtDepth(float depth, int mode);
    int LabelAnorectalChannels();
    int LabelColonChannels();
    bool CorrectBodyBaseline(int markCount);
    float FindMaxInRange(int start, int end, int channel, int& index);
    float FindMinInRange(int start, int end, int channel, int& index);
    float SamplesToSeconds(int unused, int start, int end);

    // --- Oesophageal, UES, EGJ and LES metrics (DataDealSwallow.cpp and neighbours) ---
    // Swallow metrics (DataDealSwallow.cpp).
    void AnalyzeEsophagealSwallow(int markSample, int markIndex, int unused1, int unused2);
    float CalcWindowStatistics(int end, int start, int channel);
    bool FindLocalExtremes(int unusedStart, int unusedEnd, int markIndex, int channel);
    int FindLesRiseSample(int channel, int markIndex, int year);
    void SetAnalysisWindowEnd(int sample, int markIndex);
    int ClassifyContraction(int markIndex);
    float CalcFrontVelocity(int markIndex, float& onsetVelocity, float& unused, int unused1, int unused2);
    float CalcPeristalticBreaks(int start, int end, int markIndex);
    int FindDistalPeakSample(int a, int b, int markIndex);
    // Contraction front (DataDealFront.cpp): its samples, end points, distal latency and
    // velocity; pxPerCm scales the heights of a line set by hand (0: its velocity is kept).
    void CalcContractionFront(int markIndex, float pxPerCm);
    // The pharyngeal front of a "UES Manometry" mark between the sensors about 8 and 5 cm above
    // the UES, and its velocity.
    void CalcPharyngealFront(int markIndex);
    // Pixels per cm of a view of the topography whose sensors span [viewTop, viewBottom].
    static float FrontPixelsPerCm(int viewTop, int viewBottom);
    float MeanContinuousSwallowDci(int markCount, int year);

    // EGJ and LES metrics (DataDealEGJ.cpp).
    void CalcRestPressures(int end, int length, float& uesRest, float& uesRestMin, float& lesRest,
                           float& lesRestMin, int markIndex);
    float CalcResidualPressure(int a, int b, float& lowestValue, int markIndex, int year);
    float CalcIntrabolusPressure(int a, int b, float& highMean, int markIndex);
    float CalcDci(int markIndex, int level, int year);
    float CalcProximalIntegral(int markIndex, int level);
    float CalcLesSwallowPressure(int markIndex, int& start, int end);
    int PositionBeforeLabel(int markIndex, const char* label);

    // UES analysis (DataDealUES.cpp).
    bool FindUesPeakIndex(int firstSample, int endSample, int markIndex, int& peakSample);
    void AnalyzeUesSwallow(int firstSample, int endSample, int markIndex);
    // The IRP and intrabolus windows of the mark from its UES nadir and the end of the first
    // contraction it holds.
    void SetSwallowWindows(int markIndex);
    CString BuildUesPressureText(int markCount);

    // Settings files of "iniPara" (DataDealSettings.cpp); load TRUE reads, FALSE writes.
    BOOL SerializeIsoBarParams(BOOL load);
    BOOL SerializeGeneralParams(BOOL load);
    BOOL SerializeAnalysisParams(BOOL load);
    BOOL SerializeDiagnosisParams(BOOL load);
    BOOL SerializeHisSettings(BOOL load);
    BOOL SerializeCatheterScanSettings(BOOL load);
    void SetDefaultAnalysisParams();
    // The expert-diagnosis defaults: the fourteen texts, standard 2014, DCI option, report
    // and age mode 1, the source of the norms shown.
    void SetDefaultDiagnosisParams();
    // --- end of the metrics block ---

    // --- Colonic analysis and oesophageal diagnosis texts ---
    // Colonic contraction marks (DataDealColon.cpp).
    CString AnalyzeColonMark(int markIndex);
    bool AnalyzeColon(int markCount);
    void SwitchColonMarkKind(int markIndex, const CString& kind);
    bool CheckOddiAnnotationMarks(int n);
    bool CheckDuodenalAnnotationMarks(int n);

    // Diagnosis texts by the standard in force (DataDealEsoDiagnosis.cpp); they return the
    // conclusion and leave the sentences in report.
    CString BuildEsophagealDiagnosis(int markCount, CString& report);
    CString BuildEsophagealDiagnosis2012(int markCount, CString& report);
    CString BuildEgjTypeText();
    // --- end of the colonic and diagnosis block ---

    // Earlier swallow classifications and sentences (DataDealEarlier.cpp); no command calls
    // them. Kinds are compared as whole texts; "test swallows" are the wet 5 ml and 15 ml,
    // cookie and paste swallows.
    void FindThresholdCrossings(int markIndex, int channelA, int channelB, int threshold);
    void ClassifySlopes(int first, int end, int channel, int unused);
    int IsDoublePeak(int first, int end, int channel);
    bool TestEgjOutflow(int markCount, CString& text);
    // Class 4 peristaltic, 1 failed body, 3 simultaneous with 180 mmHg, 2 other 101 or 102.
    void ClassifyAchalasiaSwallow(int markIndex, int& swallowClass);
    bool IsBodyFailed(int markIndex, int channelCount);
    void BuildLesRestText(int markCount, CString& text);
    void BuildAchalasiaText(int markCount, CString& text);
    float CalcPressurizedShare(int markCount);
    float CalcBodyPeakShare(int markCount, int mode);
    float CalcChannelVelocity(int markIndex, int channelA, int channelB);
    void BuildHypercontractileText(CString& text, int markCount);
    void BuildDiffuseSpasmText(CString& text, int markCount);
    void BuildDistalSpasmText(CString& text, int markCount);
    void BuildEgjRelaxationText(CString& text, int markCount);

    // --- Anorectal analysis and diagnosis texts (DataDealAnorectal*.cpp) ---
    // Channels are found through the catheter position labels: label index j belongs to
    // data channel N-1-j. The per-channel arrays of CANOProperty are indexed by label index.
    // Marks and summaries (DataDealAnorectal.cpp).
    bool AnalyzeAnorectalMarks(int markCount);
    float AnalyzeCough();
    // Rest window, sphincter length, compliance and RAIR (DataDealAnorectalRest.cpp).
    void LocateSphincter(int start, int end, bool fromRestMark);
    float CalcSphincterLength(int start, int end, float rectalRest);
    float CalcRectalPressure(int start, int end, float volume);
    bool AnalyzeSphincterWindow(int sample, int volume, CString kind);
    float StrongestSphincterChannel(int start, int end);
    float MaxSphincterChannel(const float values[36], int* labelIndex);
    float MaxSphincterChannel2(const float means[36], const float rest[36]);
    // Per-mark region values (DataDealAnorectalRegions.cpp).
    void AnalyzeAnorectalDriver(int start, int end, int markIndex);
    void AnalyzeRectalRegion(int start, int end, int markIndex);
    void AnalyzeSphincterRegion(int start, int end, int markIndex);
    void AnalyzeExternalSphincterRegion(int start, int end, int markIndex);
    void EmptyMethod();
    // Diagnosis texts and normal values (DataDealAnorectalDiagnosis.cpp).
    CString BuildAnorectalDiagnosis();
    CString BuildAnorectalDiagnosisNumbered();
    CString JudgeRestPressure(int standard, float rest, float lower, float upper);
    CString JudgeSqueeze(int standard, float squeeze, float lower, float upper);
    CString JudgeSensation();
    float ParseNormBound(CString bound, int mode);
    CString GetNormSourceText(int standard);
    // --- end of the anorectal block ---

    // FIR filters and block baselines (DataDealFilters.cpp). Windows: 1 rectangular,
    // 2 triangular, 3 Hanning, 4 Hamming, 5 Blackman; filters: 1 low pass, 2 high pass,
    // 3 band pass, 4 band stop; cut-offs as fractions of the Nyquist frequency. An odd
    // order is refused with a message and gives no taps.
    std::vector<double> FirWindow(int n, int kind);
    std::vector<double> DesignFirFilter(int order, double wc, int kind, int window);
    std::vector<double> DesignBandFirFilter(int order, double w1, double w2, int kind, int window);
    // Median of the samples [a, b) of a channel; -1000 for a bad range.
    int MedianOfRange(int channel, int a, int b);
    // g_blockBaselines: the median of every whole block of 3600 samples of each channel.
    void FillBlockBaseline();

private:
    // Body and LES channel steps of AnalyzeEsophagealSwallow.
    void MeasureBodyChannel(int markSample, int markIndex, int channel);
    void MeasureLesChannel(int markSample, int markIndex, int channel);

public:
    int m_lesFirstChannel = 1000;
    int m_lesLastChannel = 0;
    int m_uesFirstChannel = 1000;
    int m_uesLastChannel = 0;
    int m_tzChannel = 0;
    bool m_tzShown = false;
};
