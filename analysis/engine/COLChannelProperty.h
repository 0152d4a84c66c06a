#pragma once
// One channel's part of a colonic contraction.

class CCOLChannelProperty {
public:
    float m_baseline = 0;
    float m_baselineCopy = 0;
    float m_peak = 0;
    int m_peakSample = 0;
    int m_onsetSample = 0;
    float m_durationSamples = 0;
    int m_channel = 0;
};
