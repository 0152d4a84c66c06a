#include "analysis/studyfile/ViewRowSmoothing.h"

namespace {

// A run is four stretches smoothed side by side, their states in registers. The stretch
// length is no multiple of 1024, so that the four do not fall on the same cache sets.
const std::size_t kStretch = 4000;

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
    const std::size_t run = 4 * kStretch;
    std::size_t done = 0;
    for (; n - done >= run; done += run) {
        const int* x0 = in + done;
        const int* x1 = x0 + kStretch;
        const int* x2 = x1 + kStretch;
        const int* x3 = x2 + kStretch;
        int* y0 = out + done;
        int* y1 = y0 + kStretch;
        int* y2 = y1 + kStretch;
        int* y3 = y2 + kStretch;
        long long l0 = (left + previous + x0[0]) / 3;
        long long l1 = (2LL * x1[-1] + x1[0]) / 3;
        long long l2 = (2LL * x2[-1] + x2[0]) / 3;
        long long l3 = (2LL * x3[-1] + x3[0]) / 3;
        y0[0] = (int)l0;
        y1[0] = (int)l1;
        y2[0] = (int)l2;
        y3[0] = (int)l3;
        for (std::size_t i = 1; i < kStretch; ++i) {
            l0 = (l0 + x0[i - 1] + x0[i]) / 3;
            l1 = (l1 + x1[i - 1] + x1[i]) / 3;
            l2 = (l2 + x2[i - 1] + x2[i]) / 3;
            l3 = (l3 + x3[i - 1] + x3[i]) / 3;
            y0[i] = (int)l0;
            y1[i] = (int)l1;
            y2[i] = (int)l2;
            y3[i] = (int)l3;
        }
        for (std::size_t at = kStretch; at < run; at += kStretch) {
            long long t = out[done + at - 1];
            for (std::size_t s = done + at; s < done + at + kStretch; ++s) {
                t = (t + in[s - 1] + in[s]) / 3;
                if (t == out[s])
                    break;
                out[s] = (int)t;
            }
        }
        left = out[done + run - 1];
        previous = in[done + run - 1];
    }
    SmoothOnInTurn(left, previous, in + done, n - done, out + done);
}
