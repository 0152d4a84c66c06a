// Opening study files from the study view: the ".heso" and ".hano" readers, the 3-D
// anorectal reader and the old-device import, each on the study type and catheter in force.
#include <algorithm>

#include "analysis/render/RenderSettings.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/MainStudyLoader.h"
#include "analysis/studyfile/Read3DAnorectalStudy.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyImporter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyResults.h"
#include "analysis/studyfile/StudySectionReader.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyview/DrawDlg.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

// What a study-view reader keeps of the program's state while the main window's reading
// procedure runs: the catheter chosen in the program decides these, not the file.
struct keptstate {
    // The initialisers take the snapshot, so a keptstate must be constructed before the loader
    // runs; constructed later it would hold the file's values.
    CString perfusionType = g_perfusionType;
    CString catheterModel = g_catheterModel;
    std::vector<int> channelVisible = g_channelVisible;
    bool hasImpedance = g_hasImpedance;
    float catheterDepthSelected = g_catheterDepthSelected;
    // Restore does not put this one back. The esophageal reader compares it with the new count,
    // and the anorectal reader restores it itself.
    int recordedChannelCount = g_recordedChannelCount;

    // With channelVisibility false, the visibility left by the loader stays in force.
    void Restore(bool channelVisibility) const {
        g_perfusionType = perfusionType;
        g_catheterModel = catheterModel;
        if (channelVisibility)
            g_channelVisible = channelVisible;
        g_hasImpedance = hasImpedance;
        g_catheterDepthSelected = catheterDepthSelected;
    }
};

// Cancelling yields an empty string, which the callers take as nothing to read.
CString ChooseFile(CWnd* parent, const char* extension, const char* filter, DWORD flags = 0) {
    CFileDialog dialog(TRUE, extension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | flags, filter, parent);
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetPathName();
}

// Works in place, so each value averages an already smoothed left neighbour with two raw ones: 0,
// 30, 0, 0 becomes 0, 10, 3, 0. The first and last samples stay as they are. Writing the bound as
// s + 1 keeps an empty channel from wrapping the unsigned size.
void Smooth(std::vector<std::vector<int>>& channels) {
    for (std::vector<int>& v : channels)
        for (size_t s = 1; s + 1 < v.size(); ++s)
            v[s] = (v[s - 1] + v[s] + v[s + 1]) / 3;
}

// The marks whose sample lies past the samples are left out, with their records, and the
// marks behind them move up; the read goes on with what follows them.
template <typename Record>
void DropMarksPastSamples(Record* records, int recordCount) {
    // Record i belongs to mark i, so both are moved down together. With 500 samples and marks at
    // 100, 900 and 300, the third mark and its record move to place 1 and two marks remain. A mark
    // exactly at g_sampleCount is kept, and records behind the last kept mark are not cleared.
    int kept = 0;
    for (int i = 0; i < (int)g_marks.size(); ++i) {
        if (g_marks[i].m_sample > g_sampleCount)
            continue;
        if (kept != i) {
            g_marks[kept] = std::move(g_marks[i]);
            if (i < recordCount)
                records[kept] = records[i];
        }
        ++kept;
    }
    g_marks.resize(kept);
}

} // namespace

// A study opened here starts from no marks and clean records: nothing of the study read
// before stays.
void CDrawDlg::ResetRecordsForOpen() {
    g_marks.clear();
    ResetStudyResults();
    // Both record sets are cleared whatever the study type, so a change of type does not bring
    // back records of the other one.
    for (int i = 0; i < kMarkRecordCount; ++i) {
        g_esoResults[i] = CESOProperty();
        g_anoResults[i] = CANOProperty();
    }
    SetResultFlags();
}

// The readers call this once m_channelCount has its new value. Before the views are built there is
// no anatomy to renew, and the call does nothing.
void CDrawDlg::TakeLandmarkLines() {
    if (m_viewsBuilt)
        CreateAnatomy();
}

void CDrawDlg::OnOpenStudyFile() {
    g_analysed = false;
    g_marks.clear();
    for (int c = 0; c < std::min(m_channelCount, (int)m_channelBuffers.size()); ++c)
        m_channelBuffers[c].clear();
    g_operationNumber.Empty();
    bool read = false;
    if (g_testType == "食管测压") {
        for (CESOProperty& record : g_esoResults)
            record.m_uesAnalysed = false;
        read = ReadEsophagealStudyFile();
    } else if (g_testType == "肛直肠测压") {
        // A matrix catheter sends the anorectal type to the 3-D reader, so the catheter chosen in
        // the program, not the file, picks the format.
        read = IsMatrixCatheter(g_catheterModel) ? Read3DAnorectalStudyFile() : ReadAnorectalStudyFile();
    } else {
        return;
    }
    if (read) {
        // Playback is stopped before the still cloud of the new study is drawn.
        m_playing = false;
        OnStaticCloud();
    }
}

void CDrawDlg::OnOpenLegacyData() {
    g_analysed = false;
    g_marks.clear();
    for (int c = 0; c < std::min(m_channelCount, (int)m_channelBuffers.size()); ++c)
        m_channelBuffers[c].clear();
    // The old-device import exists for the esophageal type only; for other types nothing is read
    // or redrawn.
    if (g_testType != "食管测压")
        return;
    if (ImportLegacyEsoFile()) {
        m_playing = false;
        OnStaticCloud();
    }
}

bool CDrawDlg::ReadEsophagealStudyFile() {
    const CString path = ChooseFile(this, ".heso", ".heso文件(*.heso)|*.heso||");
    if (path.IsEmpty())
        return false;
    return ReadEsophagealStudyPath(path);
}

bool CDrawDlg::ReadAnorectalStudyFile() {
    const CString path = ChooseFile(this, ".hano", ".hano文件(*.hano)|*.hano||", OFN_NOCHANGEDIR);
    if (path.IsEmpty())
        return false;
    return ReadAnorectalStudyPath(path);
}

// Reads a known path without a dialog. The loader fills the globals, the program's catheter
// settings are then put back, and last the view takes its own counts and buffers from the globals.
bool CDrawDlg::ReadEsophagealStudyPath(const CString& path) {
    if (path.IsEmpty()) {
        ShowMessageBox(this, "未找到合法文件路径，请重新查找", nullptr, MB_OK);
        return false;
    }
    if (!PathFileExists(path))
        return false;
    // The reset comes before the loader, which brings in the file's own marks, and after the path
    // checks, so a missing file does not clear the records.
    ResetRecordsForOpen();
    const keptstate kept;
    CStudyFileLoader loader;
    const int read = loader.ReadEsophagealStudyFile(path);
    const bool channelsChanged = g_recordedChannelCount != kept.recordedChannelCount;
    if (channelsChanged)
        g_studyLoaded = 1;
    // The kept visibility returns only if no study counts as loaded and the channel count is
    // unchanged. With a different count the old flags would not match the channels, which is why
    // g_studyLoaded is set just above.
    kept.Restore(!g_studyLoaded);
    // One below the row count, because the depth tables need an entry more than there are
    // channels.
    m_channelCount = std::clamp(g_pressureSensorCount, 0, (int)kCloudSensorRowCount - 1);
    m_catheterDepth = g_catheterDepth;
    TakeLandmarkLines();
    m_channelBuffers2.assign(std::max(g_recordedChannelCount, 0), {});
    m_channelBuffers = g_pressureVectors;  // interpolated and smoothed by the loader
    // This has to precede the loop below, which addresses records by their final places.
    DropMarksPastSamples(g_esoResults, kMarkRecordCount);
    // The factor 20 is the same ratio of samples to seconds that OnLButtonDown uses for marks: a
    // window of 30 gives 600.
    for (int i = 0; i < std::min((int)g_marks.size(), (int)kMarkRecordCount); ++i)
        g_esoResults[i].m_windowLength = g_restPressureWindow * 20;
    // Failure is reported only now, after the view has taken over the counts and buffers, so that
    // view and globals agree in either case.
    if (!read)
        return false;
    // The topography window reads the study model: it shows the samples the study view holds.
    g_studyLoaded = 1;
    return true;
}

bool CDrawDlg::ReadAnorectalStudyPath(const CString& path) {
    // The file must fit the catheter chosen in the program.
    {
        // A first pass over the header and patient data finds the file's channel count before any
        // record is reset. The block closes the file before the loader opens it again.
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
            AfxMessageBox("读取数据文件失败", MB_OK);
            return false;
        }
        // The section reader writes into these two globals, so they are saved here and put back
        // after the pass, even if it throws.
        const CString version = g_fileVersion;
        const int channels = g_recordedChannelCount;
        int fileChannels = -1;
        try {
            CArchive ar(&file, CArchive::load);
            CStudySectionReader r(ar);
            r.ReadHeader();
            CString message;
            if (r.ReadPatientAndFileData(FALSE, message))
                fileChannels = g_recordedChannelCount;
        } catch (...) {
        }
        g_fileVersion = version;
        g_recordedChannelCount = channels;
        // A header that could not be read leaves fileChannels at -1, which skips this comparison
        // and leaves the verdict to the loader.
        if (fileChannels >= 0 && fileChannels != channels) {
            ShowMessageBox(this, "数据分析和测压导管选择不一致,请正确选择导管类型!", nullptr, MB_OK);
            return false;
        }
    }
    ResetRecordsForOpen();
    const keptstate kept;
    CStudyFileLoader loader;
    const int read = loader.ReadAnorectalStudyFile(path, 0);
    kept.Restore(true);
    // Needed on its own, since Restore leaves the channel count out.
    g_recordedChannelCount = kept.recordedChannelCount;
    m_channelCount = std::clamp(g_pressureSensorCount, 0, (int)kCloudSensorRowCount - 1);
    m_catheterDepth = g_catheterDepth;
    TakeLandmarkLines();
    // The view's copy: smoothed, in channel order, or reversed for older solid-state files.
    std::vector<std::vector<int>> samples = g_pressureVectors;
    Smooth(samples);
    const int n = std::max(g_recordedChannelCount, 0);
    m_channelBuffers.assign(n, {});
    m_channelBuffers2.assign(n, {});
    // g_perfusionType is the restored value here, so the catheter in force decides together with
    // the file version. With 12 channels, reversal puts channel 0 into buffer 11.
    const bool reversed = g_perfusionType == "固态" && VersionBelow(g_fileVersion, "Version 1.0.1.1");
    // Any other perfusion type keeps n empty buffers, as do channels for which the file gave no
    // samples.
    if (g_perfusionType == "液态" || g_perfusionType == "固态")
        for (int c = 0; c < std::min(n, (int)samples.size()); ++c)
            m_channelBuffers[reversed ? n - 1 - c : c] = samples[c];
    for (int i = 0; i < std::min((int)g_marks.size(), (int)kMarkRecordCount); ++i)
        if (!g_marks[i].m_annotations.empty() && g_marks[i].m_annotations.back().m_kind == "Long Contraction")
            g_anoResults[i].m_windowLength = 400;
    if (!read)
        return false;
    // Only a successful read replaces the global samples with the smoothed and ordered copy; until
    // then they are as the loader left them.
    g_pressureVectors = m_channelBuffers;
    g_studyLoaded = 1;
    return true;
}

// The main window's loader reads the file, so that a later 3-D channel build (the overall
// pressure compensation) works on what it read.
bool CDrawDlg::Read3DAnorectalStudyFile() {
    const CString path = Choose3DAnorectalStudyPath(this);
    if (path.IsEmpty())
        return false;
    ResetRecordsForOpen();
    const keptstate kept;
    const int read = MainStudyLoader().Read3DAnorectalStudyFile(path, 0);
    // Unlike in the other two readers, only the perfusion type goes back; model, visibility,
    // impedance and depth stay as the 3-D loader left them.
    g_perfusionType = kept.perfusionType;
    m_channelCount = std::clamp(g_pressureSensorCount, 0, (int)kCloudSensorRowCount - 1);
    m_catheterDepth = g_catheterDepth;
    TakeLandmarkLines();
    m_channelBuffers = g_pressureVectors;
    m_channelBuffers2.assign(m_channelBuffers.size(), {});
    if (!read) {
        AfxMessageBox("读取数据文件失败", MB_OK);
        return false;
    }
    g_studyLoaded = 1;
    return true;
}

bool CDrawDlg::ImportLegacyEsoFile() {
    ResetRecordsForOpen();
    CStudyImporter importer;
    importer.m_parent = this;
    if (!importer.ImportLegacyEsoFile(0))
        return false;
    m_channelCount = std::clamp(g_pressureSensorCount, 0, (int)kCloudSensorRowCount - 1);
    TakeLandmarkLines();
    // The importer may deliver its samples in m_studySamples or in the globals. The view prefers
    // the former, and empty globals are filled from the view below, so both sides have samples
    // whichever was used.
    m_channelBuffers = importer.m_studySamples.empty() ? g_pressureVectors : importer.m_studySamples;
    m_channelBuffers2.assign(m_channelBuffers.size(), {});
    if (g_pressureVectors.empty())
        g_pressureVectors = m_channelBuffers;
    m_catheterDepth = g_catheterDepth;
    g_studyLoaded = 1;
    return true;
}
