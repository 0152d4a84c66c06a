#pragma once
// The three-point smoothing of a view row carried on over further samples: each output is
// left = (left + previous + in[i]) / 3 (in 64 bits, rounded toward 0), previous then being
// in[i]; left and previous go on to the next call.
#include <cstddef>

// One sample after another.
void SmoothOnInTurn(long long& left, int& previous, const int* in, std::size_t n, int* out);
// The same values, several stretches of a run worked side by side.
void SmoothOn(long long& left, int& previous, const int* in, std::size_t n, int* out);
