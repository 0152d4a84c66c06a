/*
 * Spreads the parts of one call over the calling thread and a few lasting helper threads. Run
 * publishes the call under m_lock and wakes the helpers; caller and helpers then draw part numbers
 * from one shared counter. Run returns only when every part is done and no helper is still inside
 * the call, so the shared fields can be reused for the next one.
 */
#include "analysis/render/CloudRowWorkers.h"

#include <algorithm>
#include <system_error>

namespace {

// Helpers beside the caller: a render is short and the programs run other threads.
const unsigned kMostSlots = 4;

// Set for good in helpers and during a shared call in its caller, so a nested Run never tries a
// lock its own thread holds.
thread_local bool t_insideRun = false;
std::atomic<bool> s_alone{false};

}  // namespace

void CCloudRowWorkers::KeepToCaller(bool alone) { s_alone = alone; }

int CCloudRowWorkers::Slots() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // slot, the caller's.
    static const int slots = (int)std::clamp(std::thread::hardware_concurrency(), 1u, kMostSlots);
    return slots;
}

CCloudRowWorkers& CCloudRowWorkers::Shared() {
    static CCloudRowWorkers workers;
    return workers;
}

CCloudRowWorkers::~CCloudRowWorkers() {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& helper : m_helpers) helper.join();
}

void CCloudRowWorkers::Start() {
    // Set before any thread is made, so a failed start is not tried again at every call.
    m_started = true;
    m_helpers.reserve(Slots() - 1);
    for (int slot = 1; slot < Slots(); ++slot) {
        try {
            m_helpers.emplace_back(&CCloudRowWorkers::Helper, this, slot);
        } catch (const std::system_error&) {
            break;  // fewer helpers; the caller takes what is left
        }
    }
}

void CCloudRowWorkers::Take(int slot, Work work, void* context, int parts) {
    for (int part = m_next.fetch_add(1); part < parts; part = m_next.fetch_add(1)) {
        work(context, part, slot);
        // The release pairs with the acquire load in Run, making the part's results visible to the
        // caller.
        m_done.fetch_add(1, std::memory_order_release);
    }
}

void CCloudRowWorkers::Helper(int slot) {
    t_insideRun = true;
    unsigned seen = 0;
    for (;;) {
        Work work;
        void* context;
        int parts;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            m_wake.wait(hold, [&] { return m_stopping || m_generation != seen; });
            if (m_stopping) return;
            seen = m_generation;
            // A call already closed has nothing left for a helper that woke late.
            if (m_parts == 0) continue;
            work = m_work;
            context = m_context;
            parts = m_parts;
            // Counted under m_lock, so when Run closes the call this helper is either already
            // counted or will find no parts.
            m_busy.fetch_add(1, std::memory_order_relaxed);
        }
        Take(slot, work, context, parts);
        m_busy.fetch_sub(1, std::memory_order_release);
    }
}

void CCloudRowWorkers::Run(int parts, Work work, void* context) {
    if (parts <= 0) return;
    std::unique_lock<std::mutex> call(m_callLock, std::defer_lock);
    // try_lock comes last and does not wait: a caller that finds the pool busy does its own parts.
    if (parts == 1 || Slots() == 1 || t_insideRun || s_alone || !call.try_lock()) {
        for (int part = 0; part < parts; ++part) work(context, part, 0);
        return;
    }
    if (!m_started) Start();
    if (m_helpers.empty()) {
        for (int part = 0; part < parts; ++part) work(context, part, 0);
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_work = work;
        m_context = context;
        m_parts = parts;
        m_next = 0;
        m_done = 0;
        ++m_generation;
    }
    m_wake.notify_all();
    t_insideRun = true;
    Take(0, work, context, parts);
    t_insideRun = false;
    while (m_done.load(std::memory_order_acquire) < parts) std::this_thread::yield();
    {
        // Closed: a helper that wakes from now on takes nothing; the ones inside leave.
        const std::lock_guard<std::mutex> hold(m_lock);
        // Without this, a late helper could carry the old work into the next call's counter.
        m_parts = 0;
    }
    while (m_busy.load(std::memory_order_acquire) > 0) std::this_thread::yield();
}
