#pragma once
// Result record of one mark of a colonic study; a value type (copies carry every field).
#include "platform/base/CString.h"

class CCOLProperty {
public:
    enum { kChannels = 36 };

    CString m_kind;
    int m_annotationSample = 0;
    CString m_annotationTime;
    bool m_included = false;
    bool m_reviewed = false;
    bool m_channelSelected[kChannels] = {};
    float m_channelValue[kChannels] = {};
    CString m_text;
    int m_windowLength = 0;
    int m_windowStart = 0;
    float m_maxPeak = 0;
    float m_minPeak = 0;
    float m_meanPeak = 0;
    float m_velocity = 0;
    int m_contractionStart = 0;
    int m_contractionEnd = 0;
    int m_durationSeconds = 0;
    float m_propagationLength = 0;
    float m_meanArea = 0;
    int m_firstChannel = 0;
    int m_lastChannel = 0;
    int m_resultCode = 0;
};
