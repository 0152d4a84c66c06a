#pragma once
// One catheter block of a catheter parameter file (.sc), an archive of the class library.
#include <vector>

#include "platform/base/CArchive.h"
#include "platform/base/CString.h"

inline constexpr const char* kSolidHeader = "SOLID CATHETER PARAMETER TABLE";
inline constexpr const char* kLiquidHeader = "LIQUIT CATHETER PARAMETER TABLE";
inline constexpr int kMaxSensorsPerList = 36;

class CCatheterParameterFile {
public:
    // Reads the next block. FALSE with the message to show when a header, a label or a count
    // is wrong; an archive that ends early throws CArchiveException.
    BOOL Read(CArchive& ar, CString& message, CString& caption);
    BOOL IsSolid() const { return m_header == kSolidHeader; }
    BOOL HasMatrix() const;

    CString m_header;
    CString szVersion;
    CString mCatheterID;
    CString mCatheterCode;
    CString mCatheterType;
    int mYear = 0;
    int mMonth = 0;
    int mDay = 0;
    CString mBatchNumber;
    CString mSequenceNumber;
    int pNumber = 0;
    int tNumber = 0;
    int iNumber = 0;
    std::vector<float> pd;
    std::vector<float> id;
    std::vector<float> k;
    std::vector<float> t;
    int cNumber = 0;
    std::vector<CString> pp;
    float mTbaseline = 0.0f;
    float mTk = 1.0f;
    float mHardwareAmp = 1.0f;
};
