#pragma once
// Synthetic oesophageal-type studies with known contents, built into the study model and
// written through the study-file writer. Deterministic: no noise, whole mmHg samples.
//
// Layout of positions p = 0 .. N-1 (channel N-1-p), 1 cm apart from 15 cm: pharynx 0-1,
// UES 2-4, oesophageal body 5 .. N-6, LES N-5 .. N-3, stomach N-2 .. N-1. A rest period of
// m_restSeconds is followed by one wet swallow every m_swallowInterval seconds.
#include <functional>
#include <vector>

#include "platform/base/CString.h"

class CSyntheticStudy {
public:
    CString m_testType = "食管测压";
    int m_channels = 36;
    int m_swallows = 10;
    int m_minutes = 0;               // 0: just long enough for the swallows
    int m_restSeconds = 30;
    int m_swallowInterval = 30;
    float m_gastricPressure = 5.0f;  // mmHg
    float m_lesRestPressure = 25.0f; // above gastric
    float m_irp = 10.0f;             // LES pressure above gastric while relaxed
    float m_dci = 1500.0f;           // mmHg·s·cm over the distal body (TZ to LES upper edge)
    float m_distalLatency = 6.5f;    // s from the UES relaxation to the 30 mmHg front at the last body position
    int m_breakLength = 0;           // cm of body without contraction (below 20 mmHg)
    bool m_restMark = false;         // a "Rest Pressure" mark in the rest period, before the swallows
    std::vector<int> m_hiddenChannels;  // channels the catheter marks as not shown

    // Fills the study model (samples, sensors, marks, landmarks, records).
    void Build();
    // Writes the study model in the layout of the version, with or without the analysis
    // marks; colonic studies store their samples minus the colonic baseline. Throws
    // CFileException on failure.
    static void Write(const CString& path, const CString& version, bool analysisMarks, int colonBaseline = 0);

    // What every synthetic study shares: the patient, the study type, N pressure sensors at the
    // spacing (cm) with no other sensors, and no marks.
    static void BuildHeader(const CString& testType, int channels, const CString& perfusion, float spacing);
    // The depth of the deepest sensor (channel 0), that the depth axis starts at.
    static void SetCatheterDepth(float depth);
    // The samples of every position p (channel N-1-p) at t seconds, in whole mmHg, and the
    // views' copy of them as the lower-gut readers leave it.
    static void FillSamples(int samples, const std::function<double(int p, double t)>& pressure);
    // A mark in use with one annotation entry of the kind.
    static void AddMark(int sample, const char* kind, int ordinal, int volume = 0, int valueKind = 0);

    // Geometry of the built study.
    int BodyFirst() const { return 5; }
    int LesFirst() const { return m_channels - 5; }
    int TzPosition() const { return BodyFirst() + (LesFirst() - BodyFirst()) / 3; }
    static float DepthOf(int position) { return 15.0f + position; }
    int SwallowSample(int k) const { return (m_restSeconds + k * m_swallowInterval) * 20; }
    // Peak amplitude above baseline that gives the body waves the chosen DCI.
    float BodyAmplitude() const { return m_amplitude; }
    // Contractile integral (mmHg·s·cm) of rows of channels (channel N-1-p at depth top + p cm)
    // between the depths from and to, over the 20 mmHg isobar.
    static float ContractileIntegral(const std::vector<std::vector<int>>& rows, float top, float from, float to);

private:
    void BuildSensors();
    void BuildLandmarks();
    void BuildMarks();
    // One swallow's samples added onto the baseline, with body amplitude a.
    void AddSwallow(int t0, float amplitude, std::vector<std::vector<int>>& rows) const;
    float DistalContractileIntegral(float amplitude) const;
    float FitAmplitude() const;

    float m_amplitude = 0.0f;
};
