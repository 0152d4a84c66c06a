/*
 * Brings a ".eso" recording into the study globals and the importer's sample vectors.
 * ImportLegacyEsoFile settles the path, ReadLegacyEsoFile opens the archive, and ReadEso parses it
 * into a local esofile, so the samples are checked before they are stored. SetEsoStudyModel comes
 * last because it moves the rows out of that struct.
 */
#include "analysis/studyfile/StudyImporter.h"

#include <climits>
#include <cmath>

#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

const char* const kEsoBanner = "VORNAKESTEL ESOPHAGEAL TECHNOLOGY";
const char* const kEsoFormatError = "文件格式错误";

// The contents of a ".eso" file, read and checked before the study model takes them.
struct esofile {
    CString version;
    std::vector<std::vector<int>> rows;  // 8 rows of 2n samples, in the study's channel order
};

// Each value twice, then every inner value the truncated mean of its left neighbour (already
// smoothed), itself and its right neighbour.
void DoubleAndSmooth(const float* samples, int n, std::vector<int>& row) {
    row.assign(2 * (size_t)n, 0);
    for (int s = 0; s < n; ++s)
        row[2 * s] = row[2 * s + 1] = (int)samples[s];
    // Works in place from left to right: samples 3, 9 double to 3 3 9 9 and become 3 5 7 9, as
    // (3+3+9)/3 = 5 and (5+9+9)/3 = 7. The two end values stay as they are.
    for (int s = 1; s + 1 < 2 * n; ++s)
        row[s] = (row[s - 1] + row[s] + row[s + 1]) / 3;
}

// 1 read, 0 another banner, -1 a file the fields do not fit.
int ReadEso(CArchive& ar, esofile& file) {
    CString banner;
    ar >> banner;
    if (banner != kEsoBanner && banner.Left(10) != "Quorvantik")
        return 0;
    ar >> file.version;
    CString unused;
    // The strings are dropped, but must be read to bring the archive to the sample count.
    for (int i = 0; i < 8; ++i)
        ar >> unused;
    UINT n = 0;
    int rate = 0;
    ar >> n >> rate;
    // Computed in 64 bits and compared with what is left before allocating, so a damaged count
    // cannot demand a huge buffer: n = 1000 needs 32000 bytes. The INT_MAX / 2 bound keeps the
    // doubled row length within int.
    const ULONGLONG bytes = (ULONGLONG)n * CStudyImporter::kEsoChannels * sizeof(float);
    if (n > INT_MAX / 2 || bytes > ar.BytesLeft())
        return -1;
    std::vector<float> samples((size_t)n * CStudyImporter::kEsoChannels);
    if (bytes > 0)
        ar.ReadExact(samples.data(), bytes);
    // Casting NaN or a float beyond the range of int is undefined, so such values end the read
    // before DoubleAndSmooth; the limit also keeps its sums of three far from overflow.
    for (float v : samples)
        if (!std::isfinite(v) || std::fabs(v) > 1.0e6f)
            return -1;
    file.rows.resize(CStudyImporter::kEsoChannels);
    // Channels lie one after another, n samples each, and are stored in reverse: with n = 100,
    // channel 2 starts at sample 200 and goes to row 5.
    for (int c = 0; c < CStudyImporter::kEsoChannels; ++c)
        DoubleAndSmooth(samples.data() + (size_t)c * n, (int)n, file.rows[CStudyImporter::kEsoChannels - 1 - c]);
    return 1;
}

void SetEsoStudyModel(esofile& file) {
    const int channels = CStudyImporter::kEsoChannels;
    g_fileVersion = file.version;
    g_fileTestCode = 101;
    g_sampleCount = (int)file.rows[0].size();
    g_pressureData = std::move(file.rows);
    // Copied from the global, since file.rows has already been moved from.
    g_pressureVectors = g_pressureData;
    g_compensationTaken.clear();
    g_recordedChannelCount = channels;
    g_pressureSensorCount = channels;
    g_sensorSpacing = {5, 5, 5, 2, 1, 1, 1, 3};
    for (int i = 0; i < channels; ++i)
        g_pressureSensorPositions[i] = "食管体部";
    g_impedanceChannelCount = 0;
    g_phSensorCount = 0;
    g_temperatureSensorCount = 0;
    g_patientId = "1001";
    g_patientName = "TestName";
    g_patientGender = "男";
    g_patientAge = "20";
    g_patientComplaint = "KVT-31C";
    g_studyDate = "2014.08.23";
    g_sampleRateText = "20";
}

} // namespace

bool CStudyImporter::ImportLegacyEsoFile(int flag) {
    CString path;
    if (flag == 0) {
        CFileDialog dialog(TRUE, ".eso", nullptr, OFN_HIDEREADONLY, ".eso文件(*.eso)|*.eso|所有文件(*.*)|*.*||",
                           m_parent);
        if (dialog.DoModal() != IDOK)
            return false;
        path = dialog.GetPathName();
    } else {
        if (m_studyDataPath.IsEmpty())
            return false;
        path = g_exeDir + "\\Qorfd\\" + m_studyDataPath;
    }
    if (path.IsEmpty())
        return false;
    return ReadLegacyEsoFile(path);
}

bool CStudyImporter::ReadLegacyEsoFile(const CString& path) {
    g_studyFilePath = path;
    ClearLandmarkLines();
    g_landmarkLinesValid = false;

    esofile file;
    int read = 0;
    try {
        CFile input(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&input, CArchive::load, 4096);
        read = ReadEso(ar, file);
        ar.Close();
        input.Close();
    } catch (CArchiveException&) {
        read = -1;
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
        return false;
    }
    if (read == 0) {
        AfxMessageBox("这不是 TAVO 食管运动数据文件！    \n请再次检查输入数据文件");
        return false;
    }
    if (read < 0) {
        AfxMessageBox(kEsoFormatError, MB_ICONEXCLAMATION);
        return false;
    }

    // An empty recording keeps the vectors it finds, which may hold fewer than 8 channels; hence
    // the size test in the loop below.
    if (!file.rows[0].empty()) {
        m_studySamples.assign(kEsoChannels, {});
        m_playbackSamples.assign(kEsoChannels, {});
    }
    for (int r = 0; r < kEsoChannels; ++r)
        if (r < (int)m_studySamples.size())
            m_studySamples[r].insert(m_studySamples[r].end(), file.rows[r].begin(), file.rows[r].end());
    SetEsoStudyModel(file);
    m_channelCount = kEsoChannels;
    return true;
}
