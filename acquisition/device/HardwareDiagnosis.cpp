#include "acquisition/device/HardwareDiagnosis.h"

#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/base/MessageHook.h"

namespace {

constexpr UINT kOkCancel = 1;

} // namespace

std::vector<std::vector<int>> CHardwareDiagnosis::CopyPressureMatrix()
{
    int channels = g_recordedChannelCount < 0 ? 0 : std::min(g_recordedChannelCount, kStoreChannels);
    int samples = g_sampleCount < 0 ? 0 : std::min(g_sampleCount, kStoreSamples);
    std::vector<std::vector<int>> copy(channels);
    for (int c = 0; c < channels; ++c)
        copy[c].assign(g_pressureStore[c], g_pressureStore[c] + samples);
    return copy;
}

void CHardwareDiagnosis::OnHardwareDiagnosis()
{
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
    if (diagnose && samples > 0) {
        std::vector<int*> rows;
        for (std::vector<int>& row : copy)
            rows.push_back(row.data());
        diagnose(rows.data(), samples, (int)rows.size());
    }
    FreeLibrary(library);
}
