/*
 * Hands out channel numbers from a shared atomic counter to helper threads and the calling thread.
 * ChannelThreads sets how many run, and the first exception is kept under a lock until the joins.
 */
#include "analysis/studyfile/ChannelWork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A 36-channel study's rows take three turns on each thread.
const unsigned kMaxThreads = 12;
std::atomic<unsigned> s_threadLimit{kMaxThreads};

} // namespace

void LimitChannelThreads(unsigned threads) { s_threadLimit = threads ? std::min(threads, kMaxThreads) : kMaxThreads; }

unsigned ChannelThreads(int channels) {
    // On 8 cores, limit 12 and 5 channels give 5 threads; hardware_concurrency may return 0, hence
    // the floor of 1.
    return std::min({std::max(std::thread::hardware_concurrency(), 1u), s_threadLimit.load(),
                     (unsigned)std::max(channels, 0)});
}

void ForEachChannel(int channels, const std::function<void(int)>& work) {
    const unsigned threads = ChannelThreads(channels);
    if (threads <= 1) {
        for (int c = 0; c < channels; ++c)
            work(c);
        return;
    }
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto run = [&] {
        for (int c = next++; c < channels; c = next++) {
            try {
                work(c);
            } catch (...) {
                std::lock_guard<std::mutex> hold(failureLock);
                if (!failure)
                    failure = std::current_exception();
                // Moving the counter to the end stops further hand-outs; channels already started
                // still finish.
                next = channels;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(run);
        } catch (const std::system_error&) {
            break;  // fewer helpers; the caller's thread takes what is left
        }
    }
    run();
    // The joins come before the rethrow because the helpers use this function's locals by
    // reference.
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}
