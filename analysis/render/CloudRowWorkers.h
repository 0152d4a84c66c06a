#pragma once
// A small pool of threads, made once for the process, that shares the picture rows of a render
// with the calling thread. The work is cut into parts fixed by the caller; each part is done by
// one thread from start to end, so a part's result does not depend on which thread did it. A
// call allocates nothing; a call made while another one runs, or from a helper, runs alone on
// its own thread.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class CCloudRowWorkers {
public:
    // part: 0 .. parts - 1; slot: 0 .. Slots() - 1, the same for no two parts at one time.
    using Work = void (*)(void* context, int part, int slot);

    // The most threads one call uses, the caller's included.
    static int Slots();
    static CCloudRowWorkers& Shared();

    // Does work(context, part, slot) for every part and returns when all are done.
    void Run(int parts, Work work, void* context);
    // While set, every call runs on its caller alone (the plain form the shared one is held to).
    static void KeepToCaller(bool alone);

    ~CCloudRowWorkers();
    CCloudRowWorkers(const CCloudRowWorkers&) = delete;
    CCloudRowWorkers& operator=(const CCloudRowWorkers&) = delete;

private:
    CCloudRowWorkers() = default;
    void Start();
    void Helper(int slot);
    // Takes parts until none is left.
    void Take(int slot, Work work, void* context, int parts);

    std::mutex m_callLock;  // one call at a time
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<std::thread> m_helpers;
    bool m_started = false;
    bool m_stopping = false;
    unsigned m_generation = 0;  // counts the calls, under m_lock

    Work m_work = nullptr;
    void* m_context = nullptr;
    int m_parts = 0;
    std::atomic<int> m_next{0};
    std::atomic<int> m_done{0};
    std::atomic<int> m_busy{0};  // helpers inside the current call
};
