#include "platform/usb/SimulatedTechnician.h"

#include <mutex>

#include "platform/base/MessageHook.h"
#include "platform/usb/SimulatedBus.h"

namespace {

constexpr int kOk = 1;
bool g_raised = false;
std::mutex g_lock;

// The boxes of the zeroing and the calibration, on whose way the patient is kept still.
bool Preparing(const CString& text)
{
    for (const char* part : {"基线调整完毕", "通道压力不稳定", "校准", "请把导管放"})
        if (text.Find(part) >= 0)
            return true;
    return false;
}

} // namespace

void SimulatedTechnician::Attend()
{
    static std::once_flag once;
    std::call_once(once, [] { platform::AddMessageBoxReader(&SimulatedTechnician::Read); });
}

void SimulatedTechnician::Read(const CString& text, int answer)
{
    std::lock_guard<std::mutex> g(g_lock);
    const bool raise = text.Find("请把导管放在高位") >= 0 && answer == kOk;
    const bool preparing = Preparing(text);
    if (!raise && !g_raised && !preparing)
        return;
    for (const auto& device : SimulatedBus::Devices()) {
        if (raise || g_raised)
            device->RaiseCatheter(raise ? kWaterColumnMmHg : 0.0);
        if (preparing)
            device->RestPatient();
    }
    g_raised = raise;
}
