#pragma once
// The analysis class of the analysis program. Every instance works on the one study of the
// process-wide study model; the instance carries only a few working fields.
//
// Positions and channels: a catheter of N pressure sensors has positions p = 0 .. N-1 at the
// depths D(p) = g_displayDepths[N-1-p], growing with p; region labels and depths are indexed
// by position, the samples of position p are those of channel N-1-p.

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
    // --- end of the metrics block ---

    int m_lesFirstChannel = 1000;
    int m_lesLastChannel = 0;
    int m_uesFirstChannel = 1000;
    int m_uesLastChannel = 0;
    int m_tzChannel = 0;
    bool m_tzShown = false;
};
