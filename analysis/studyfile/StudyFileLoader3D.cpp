// The 3-D anorectal reader of the study-file loader and the build of the pressure channels
// from the raw matrix channels.
#include <algorithm>

#include "analysis/studyfile/LowerGutFileReader.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"

namespace {

// Raw channels of one sample; indices outside them, as a faulty layout could give, read 0.
class RawSample {
public:
    // firstRow is p, the first row behind the pressure channels, so index 0 is the first raw
    // sensor.
    RawSample(int firstRow, int sample) : m_firstRow(firstRow), m_sample(sample) {}
    int operator()(int k) const {
        const int row = m_firstRow + k;
        // A negative k would land in the pressure channels in front of the raw rows.
        if (k < 0 || row >= (int)g_pressureData.size() || m_sample >= (int)g_pressureData[row].size())
            return 0;
        return g_pressureData[row][m_sample];
    }

private:
    int m_firstRow;
    int m_sample;
};

// Tells which raw values count in a ring mean: from -50 up to 450 for 液态 or 600 for 固态, ends
// included. Other perfusion texts set no upper limit.
bool IsValidRaw(int v) {
    if (v < -50)
        return false;
    if (g_perfusionType == "液态")
        return v <= 450;
    if (g_perfusionType == "固态")
        return v <= 600;
    return true;
}

void SetRing(std::vector<int>* ring, int position, int value) {
    if (ring && position >= 0 && position < (int)ring->size())
        (*ring)[position] = value;
}

} // namespace

// Reads the raw rows, then settles the ring layout, then derives the pressure channels from both.
// When reading fails it stops before the layout step, but a file version already read still
// replaces g_fileVersion.
int CStudyFileLoader::Read3DAnorectalStudyFile(const CString& path, int anorectalFlag) {
    (void)anorectalFlag;
    const CString pictures = g_exeDir + "\\3DPicture\\Temp";
    if (!path.IsEmpty() && PathIsDirectory(pictures))
        DeleteFolder(pictures);
    CFile file;
    CFile* source = OpenStudyFile(path, file, FALSE);
    if (!source)
        return 0;
    CLowerGutFileReader reader(CLowerGutFileReader::kMatrix);
    int result = 0;
    try {
        result = ReadLowerGutSections(*source, reader, path);
    } catch (...) {
        // An end of the file counts as a failure here too.
        result = 0;
    }
    file.Close();
    if (!reader.m_fileVersion.IsEmpty())
        g_fileVersion = reader.m_fileVersion;
    g_hasImpedance = false;
    if (!result)
        return 0;
    bool layout = false;
    if (m_loadMatrixLayout) {
        try {
            m_loadMatrixLayout();
            layout = true;
        } catch (...) {
            // A failed query of the catheter tables leaves the layout the file gives.
        }
    }
    if (!layout) {
        g_matrixSensorCount = g_pressureSensorCount;
        DeriveMatrixRingLayout(g_catheterModel);
    }
    // The build reads the ring limits settled above, and the views need its result, so this order
    // is fixed. The views get neither interpolation nor smoothing.
    Build3DCatheterChannels();
    BuildViewVectors(false, false);
    return 1;
}

// For each sample, turns the raw rows from p on into leading channels, ring channels (the mean of
// g raw sensors) and trailing channels. Results go only to rows below p, so the raw rows survive
// and the build can be repeated. g_matrixRingTable is overwritten at each sample and ends with the
// last one's values.
void CStudyFileLoader::Build3DCatheterChannels() {
    const int p = g_pressureSensorCount;
    if (p > g_matrixSensorCount) {
        AfxMessageBox("固态3D测压导管通道数异常，请确认!", MB_OK);
        return;
    }
    const int channels = std::min(m_channelCount, std::min(p, (int)g_pressureData.size()));
    const int f = g_matrixRingFirst, l = g_matrixRingLast, g = g_matrixRingCount;
    // There are l - f - 1 ring channels. With p = 12, l = 11, f = 2 and g = 4, c0 is 2 and c1 is
    // 10: channels 0 and 1 lead, 2 to 9 are rings, 10 and 11 trail.
    const int c0 = p - l + 1, c1 = p - f;
    const bool paired = g_catheterModel.Find("KT7702-02-3D") >= 0;
    const bool triple = g_catheterModel.Find("KT7702-03-3D") >= 0;
    // Two leading channels use four raw sensors on these models, 2 + 2 when paired and 1 + 3 when
    // triple, so later raw indices move by two.
    const int shift = paired || triple ? 2 : 0;  // raw sensors taken by the leading channels
    for (int s = 0; s < g_sampleCount; ++s) {
        const RawSample raw(p, s);
        for (int c = 0; c < channels; ++c) {
            std::vector<int>* ring = c < (int)g_matrixRingTable.size() ? &g_matrixRingTable[c] : nullptr;
            int value = 0;
            if (c < c0) {
                if (triple && c == 0) {
                    value = raw(0);
                    for (int k = 0; k < 6; ++k)
                        SetRing(ring, k, value);
                } else if (triple) {
                    value = (raw(1) + raw(2) + raw(3)) / 3;
                    const int order[6] = {3, 3, 1, 1, 2, 2};
                    for (int k = 0; k < 6; ++k)
                        SetRing(ring, k, raw(order[k]));
                } else if (paired) {
                    value = (raw(2 * c) + raw(2 * c + 1)) / 2;
                    SetRing(ring, c == 0 ? 0 : 5, raw(2 * c));
                    SetRing(ring, c == 0 ? 3 : 2, raw(2 * c + 1));
                } else {
                    value = raw(c);
                    if (ring)
                        std::fill(ring->begin(), ring->end(), value);
                }
            } else if (c < c1) {
                const int base = (c - c0) * g + c0 + shift;
                long long sum = 0;
                int valid = 0;
                for (int j = 0; j < g; ++j) {
                    const int v = raw(base + j);
                    // An out-of-range reading is left out of the mean but still goes into the ring
                    // table; a ring without a valid reading gives 0.
                    if (IsValidRaw(v))
                        sum += v, ++valid;
                    SetRing(ring, shift ? (j + 1) % g : g - 1 - j, v);
                }
                value = valid ? (int)(sum / valid) : 0;
            } else {
                // Skips the g - 1 extra sensors of each ring channel. In the example above, with
                // no shift, channel 10 reads raw 10 + 8 * 3 = 34, right behind the last ring's 30
                // to 33.
                value = raw(c + (l - f - 1) * (g - 1) + shift);
                if (ring)
                    std::fill(ring->begin(), ring->end(), value);
            }
            if (s < (int)g_pressureData[c].size())
                g_pressureData[c][s] = value;
        }
    }
}
