// Random bytes through the frame parser under every amplifier family and catheter layout:
// the first bytes choose the configuration, the rest is the receive ring, held in a buffer of
// exactly its size so that any read past the received bytes is caught.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "platform/base/MessageHook.h"

namespace {

void Configure(const uint8_t* c)
{
    static const char* const models[] = {"USB RNX-31C", "TRAVX", "KVT-31C", "KVT-52C", "KVT-64C"};
    static const char* const studies[] = {"食管测压", "肛直肠测压", "结肠测压", "ODDIS测压"};
    static const char* const versions[] = {"", "V1.0", "V1.1"};
    static const char* const catheters[] = {"", "HR-3D", "KT7702-02-3D", "AB"};
    g_amplifierModel = models[c[0] % 5];
    g_perfusionType = (c[0] & 0x08) ? "液态" : "固态";
    g_testType = studies[(c[0] >> 4) & 3];
    g_controllerGeneration = (c[0] & 0x40) ? 2 : 1;
    g_solidCatheterMake = c[0] >> 7 ? 2 : 1;
    g_pressureSensorCount = c[1] % 40;
    g_recordedChannelCount = c[2] % 56;
    g_temperatureSensorCount = c[3] % 4;
    g_impedanceChannelCount = c[3] >> 3;
    g_catheterParamVersion = versions[c[4] % 3];
    g_catheterModel = catheters[(c[4] >> 2) & 3];
    g_rawSampleMode = (c[4] >> 4) & 1;
    g_solidParamsLoaded = (c[4] >> 5) & 1;
    g_zeroingActive = (c[4] >> 6) & 1;
    g_calibrationCaptureActive = c[4] >> 7;
    g_matrixLeadCount = (int8_t)c[5];
    g_matrixRingEnd = (int8_t)c[6];
    g_matrixRingWidth = (int8_t)c[7];
    g_amplifierSerial = (c[1] & 0x80) ? "PXQ-C7-232R" : "";
    g_sampleCount = (c[2] & 0x80) ? 3455990 : 0;
    g_zeroSampleCount = c[5] % 110;
    g_calibrationCaptureCount = c[6] % 101;
    g_parseIndex = 0;
    g_parserReset = 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t header = 8;
    if (size < header)
        return 0;
    Configure(data);
    std::vector<int> ring(data + header, data + size);
    int count = (int)ring.size();
    CDataDeal dataDeal;
    int isWater = g_perfusionType == "液态" ? 1 : 0;
    // Two polls: half of the bytes, then all of them.
    dataDeal.ParseFrames(isWater, ring.data(), count / 2);
    dataDeal.ParseFrames(isWater, ring.data(), count);
    return 0;
}
