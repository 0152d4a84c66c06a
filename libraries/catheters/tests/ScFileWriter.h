#pragma once
// Writes catheter parameter files (.sc) for the tests, block by block, with every field and
// label open to change.
#include <vector>

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

namespace sondrel_test {

struct ScBlock {
    CString header = "LIQUIT CATHETER PARAMETER TABLE";
    CString version = "V1.0";
    CString model = "LQ5107";
    CString type = "A";
    int pNumber = 8;
    int tNumber = 0;
    int iNumber = 0;
    // The labels in file order; the 3-D label is written only for 3-D models.
    std::vector<CString> labels = {"ALL PARAMETER LIST",           "PRESSURE DATA INFORMATINO",
                                   "IMPEDANCE DATA INFORMATION",   "PRESSURE DATA INFORMATION",
                                   "TEMPERATURE DATA INFORMATION", "PRESSURE SENSOR INFORMATION",
                                   "FINISHED"};
    std::vector<float> pd;  // empty: 1.0 for each pressure sensor
    int cNumber = 0;
    std::vector<CString> pp;
    float baseline = 25.5f, linearity = 0.75f, gain = 2.0f;
};

inline void WriteBlock(CArchive& ar, const ScBlock& b) {
    ar << b.header << b.version << b.model << CString("CODE-1") << b.type << 2024 << 3 << 7 << CString("B01")
       << CString("S0001") << b.pNumber << b.tNumber << b.iNumber << b.labels[0] << b.labels[1];
    for (int i = 0; i < b.pNumber; ++i)
        ar << (b.pd.empty() ? 1.0f : b.pd[(size_t)i]);
    ar << b.labels[2];
    for (int i = 0; i < b.iNumber; ++i)
        ar << 0.5f;
    ar << b.labels[3];
    for (int i = 0; i < b.pNumber; ++i)
        ar << 1.25f;
    ar << b.labels[4];
    if (b.tNumber > 0)
        for (int i = 0; i < b.pNumber; ++i)
            ar << 0.01f;
    if (b.model.Find("-3D") > 0) {
        ar << b.labels[5] << b.cNumber;
        if (b.cNumber > 0)
            for (int i = 0; i < b.pNumber; ++i)
                ar << (i < (int)b.pp.size() ? b.pp[(size_t)i] : CString());
    }
    if (b.version == "V1.1")
        ar << b.baseline << b.linearity << b.gain;
    ar << b.labels[6];
}

// The blocks as one file; `cut` bytes are left off its end.
inline void WriteScFile(const CString& path, const std::vector<ScBlock>& blocks, ULONGLONG cut = 0) {
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        for (const ScBlock& b : blocks)
            WriteBlock(ar, b);
        ar.Close();
        file.Close();
    }
    if (cut > 0) {
        CFile file(path, CFile::modeReadWrite);
        file.SetLength(file.GetLength() - cut);
        file.Close();
    }
}

} // namespace sondrel_test
