#include "analysis/studyfile/ViewRowSmoothing.h"

namespace {

// Stretches of one run smoothed side by side, and the samples in each.
const std::size_t kStretches = 8;
const std::size_t kStretch = 1024;

} // namespace

void SmoothOnInTurn(long long& left, int& previous, const int* in, std::size_t n, int* out) {
    long long l = left;
    int p = previous;
    for (std::size_t i = 0; i < n; ++i) {
        l = (l + p + in[i]) / 3;
        out[i] = (int)l;
        p = in[i];
    }
    left = l;
    previous = p;
}

// A smoothed value always lies within the int range (it is at most the largest of three ints
// in size), so the output is the whole state behind it. Every stretch but the first starts
// from a guess, and is then mended from the true value before it until the two meet: from
// there on they are the same.
void SmoothOn(long long& left, int& previous, const int* in, std::size_t n, int* out) {
    const std::size_t run = kStretches * kStretch;
    std::size_t done = 0;
    for (; n - done >= run; done += run) {
        const int* x = in + done;
        int* y = out + done;
        long long l[kStretches];
        l[0] = (left + previous + x[0]) / 3;
        y[0] = (int)l[0];
        for (std::size_t k = 1; k < kStretches; ++k) {
            const std::size_t at = k * kStretch;
            l[k] = ((long long)x[at - 1] + x[at - 1] + x[at]) / 3;
            y[at] = (int)l[k];
        }
        for (std::size_t i = 1; i < kStretch; ++i)
            for (std::size_t k = 0; k < kStretches; ++k) {
                const std::size_t at = k * kStretch + i;
                l[k] = (l[k] + x[at - 1] + x[at]) / 3;
                y[at] = (int)l[k];
            }
        for (std::size_t k = 1; k < kStretches; ++k) {
            long long t = y[k * kStretch - 1];
            for (std::size_t at = k * kStretch; at < (k + 1) * kStretch; ++at) {
                t = (t + x[at - 1] + x[at]) / 3;
                if (t == y[at])
                    break;
                y[at] = (int)t;
            }
        }
        left = y[run - 1];
        previous = x[run - 1];
    }
    SmoothOnInTurn(left, previous, in + done, n - done, out + done);
}
