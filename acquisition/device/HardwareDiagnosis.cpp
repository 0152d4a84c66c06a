/*
 * Loads a study file into the shared recording store, copies the matrix out and passes that copy
 * to a function looked up in a library at run time. Because recordings use the same store, the
 * command first refuses if one is at stake. The library stays loaded only for the one call.
 */
#include "acquisition/device/HardwareDiagnosis.h"

#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/base/MessageHook.h"

namespace {

constexpr UINT kOkCancel = 1;
constexpr UINT kIconInformation = 0x40;

} // namespace

std::vector<std::vector<int>> CHardwareDiagnosis::CopyPressureMatrix()
{
    // Negative counts become 0 and larger ones are cut to the store's size, so the copy never
    // reads outside g_pressureStore.
    int channels = g_recordedChannelCount < 0 ? 0 : std::min(g_recordedChannelCount, kStoreChannels);
    int samples = g_sampleCount < 0 ? 0 : std::min(g_sampleCount, kStoreSamples);
    std::vector<std::vector<int>> copy(channels);
    for (int c = 0; c < channels; ++c)
        copy[c].assign(g_pressureStore[c], g_pressureStore[c] + samples);
    return copy;
}

// The reader fills the recording's own store, marks and conversion values: a recording that
// runs, waits for its save or was restored at window start would be overwritten.
bool CHardwareDiagnosis::RecordingAtStake() const
{
    if (m_window.m_recording)
        return true;
    // An unsaved recording blocks the command only from kBackupSamples samples on.
    if (m_window.m_recordingUnsaved && g_sampleCount >= CRecordingControl::kBackupSamples)
        return true;
    return g_recordingRestored && !g_lastRecordingStopped;
}

void CHardwareDiagnosis::OnHardwareDiagnosis()
{
    if (RecordingAtStake()) {
        platform::ShowMessageBox("当前记录尚未保存，硬件诊断会覆盖记录数据！请先停止并保存记录，再进行硬件诊断。",
                                 "信息提示...", kIconInformation);
        return;
    }
    if (!m_window.ReadEsophagealStudyFile(false)) {
        platform::ShowMessageBox("READ DATA FROM FILE FAILED ERROR", "ERROR", kOkCancel);
        return;
    }
    std::vector<std::vector<int>> copy = CopyPressureMatrix();
    CString path = g_exeDir + "\\Praxwell.dll";
    if (!PathFileExists(platform::LibraryFileName(path))) {
        platform::ShowMessageBox("硬件诊断文件丢失，请联系管理员！");
        return;
    }
    HMODULE library = LoadLibrary(path);
    if (!library)
        return;
    auto diagnose = (DiagnoseFunction)GetProcAddress(library, "ShowHardwareDiagnoseFrom");
    int samples = copy.empty() ? 0 : (int)copy[0].size();
    // A library without the export gives null, and an empty matrix gives 0 samples; either way the
    // call is skipped.
    if (diagnose && samples > 0) {
        // The function takes one pointer per channel; they point into copy, which therefore has to
        // outlive the call.
        std::vector<int*> rows;
        for (std::vector<int>& row : copy)
            rows.push_back(row.data());
        diagnose(rows.data(), samples, (int)rows.size());
    }
    FreeLibrary(library);
}
