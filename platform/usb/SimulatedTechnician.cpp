#include "platform/usb/SimulatedTechnician.h"

#include <mutex>

#include "platform/base/MessageHook.h"
#include "platform/usb/SimulatedBus.h"

namespace {

constexpr int kOk = 1;      // IDOK
constexpr int kCancel = 2;  // IDCANCEL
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
    std::call_once(once, [] {
        platform::AddMessageBoxReader(&SimulatedTechnician::Read);
        platform::AddDialogReader(&SimulatedTechnician::ReadDialog);
    });
}

void SimulatedTechnician::Read(const CString& text, int answer)
{
    std::lock_guard<std::mutex> g(g_lock);
    // Raised as soon as the high position is asked for, lowered when it is cancelled or at the
    // next box.
    const bool raised = text.Find("请把导管放在高位") >= 0 && answer != kCancel;
    const bool preparing = Preparing(text);
    if (raised == g_raised && !preparing)
        return;
    for (const auto& device : SimulatedBus::Devices()) {
        if (raised != g_raised)
            device->RaiseCatheter(raised ? kWaterColumnMmHg : 0.0);
        if (preparing)
            device->RestPatient();
    }
    g_raised = raised;
}

void SimulatedTechnician::ReadDialog(const CString& caption, int result)
{
    if (caption != "导管位置设置" || result != kOk)
        return;
    for (const auto& device : SimulatedBus::Devices())
        device->InsertCatheter();
}
