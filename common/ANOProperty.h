#pragma once
// Result record of one mark of an anorectal study. Per-channel arrays are indexed by
// pressure channel; sample indices at 20 samples per second.
#include "platform/base/CString.h"

class CANOProperty {
public:
    enum { kChannels = 36 };

    // Clears the results of the mark; the window, flag and copied mark fields stay.
    void ClearResults()
    {
        CANOProperty cleared;
        cleared.m_windowLength = m_windowLength;
        cleared.m_windowStart = m_windowStart;
        cleared.m_included = m_included;
        cleared.m_reviewed = m_reviewed;
        cleared.m_kind = m_kind;
        cleared.m_volume = m_volume;
        cleared.m_sensationAnswer = m_sensationAnswer;
        cleared.m_text = m_text;
        cleared.m_excluded = m_excluded;
        *this = cleared;
    }

    int m_windowLength = 0;
    int m_windowStart = 0;
    bool m_included = false;
    bool m_reviewed = false;
    float m_restPressure[kChannels] = {};
    float m_baseline[kChannels] = {};
    float m_maxPressure[kChannels] = {};
    float m_meanPressure[kChannels] = {};
    float m_pressureIncrease[kChannels] = {};
    int m_eventStart[kChannels] = {};
    float m_duration[kChannels] = {};
    CString m_kind;
    int m_volume = 0;
    int m_regionCode[kChannels] = {};
    int m_markSample = 0;
    int m_closedEventEnd = 0;
    float m_squeezeDuration = 0;
    float m_rectalEventPressure = 0;
    float m_rectalReference = 0;
    float m_rectalIncrease = 0;
    float m_sphincterReference = 0;
    float m_sphincterChange = 0;
    float m_relaxationPercent = 0;
    float m_rectoanalGradient = 0;
    int m_sensationAnswer = 0;
    int m_sphincterChannel = 0;
    int m_rectalChannel = 0;
    float m_defecationIndex = 0;
    float m_sphincterEventPressure = 0;
    CString m_text;
    float m_squeezeMaxPressure = 0;
    float m_squeezeIncrease = 0;
    int m_excluded = 0;
    int m_rairReportChannel = 0;
    int m_rairReportValue = 0;
};
