#pragma once
// Shapes of the synthetic pressure traces, in seconds.
#include <algorithm>
#include <cmath>

namespace waveforms {

const double kTwoPi = 6.283185307179586;

// 0 to 1 along half a cosine as x runs from 0 to 1.
inline double Rise(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(x * kTwoPi / 2);
}

// 1 from a to b, rising over the first and falling over the last 'edge' seconds, else 0.
inline double Plateau(double t, double a, double b, double edge)
{
    if (t <= a || t >= b)
        return 0.0;
    return std::min(Rise((t - a) / edge), Rise((b - t) / edge));
}

// A pulse of the width (s) centred on c, 1 at its centre.
inline double Pulse(double t, double c, double width)
{
    const double x = (t - c) / width;
    return std::fabs(x) >= 0.5 ? 0.0 : 0.5 + 0.5 * std::cos(x * kTwoPi);
}

inline double Gauss(double t, double c, double sigma)
{
    const double x = (t - c) / sigma;
    return std::fabs(x) > 6 ? 0.0 : std::exp(-0.5 * x * x);
}

// Rises from 'start' over 'rise' seconds to 1, then decays with the time constant tau.
inline double Kick(double t, double start, double rise, double tau)
{
    if (t <= start || t > start + rise + 10 * tau)
        return 0.0;
    if (t < start + rise)
        return Rise((t - start) / rise);
    return std::exp(-(t - start - rise) / tau);
}

} // namespace waveforms
