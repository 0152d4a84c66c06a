#include "platform/usb/SimulatedPhysiology.h"

#include <cmath>

namespace {

// In samples of 20 Hz, as the synthetic study builds them.
const double kRate = 20.0;
const double kSigma = 30.0;   // width of the contraction waves
const double kReach = 180.0;  // samples on each side of a wave's peak
const double kUesDrop = 4.0;  // samples before the swallow at which the upper sphincter relaxes
const int kBodyFirst = 5;

double Wave(double s, double peak)
{
    double x = (s - peak) / kSigma;
    return std::exp(-0.5 * x * x);
}

// Samples from the first whole-mmHg sample at 30 mmHg or more to the peak of a body wave.
int FrontToPeak(double amplitude)
{
    int d = 0;
    while (d < kReach && std::lround(3.0 + amplitude * Wave(0, d + 1)) >= 30)
        ++d;
    return d;
}

} // namespace

long SimulatedPhysiology::CycleSample(double seconds)
{
    const long sample = std::lround(seconds * kRate) - (std::lround(kFirstSwallow * kRate) - kCycleLead);
    return sample < 0 ? -1 : sample % kCycleSamples;
}

double SimulatedPhysiology::Pressure(int channel, int channels, double seconds)
{
    return InCycle(channel, channels, CycleSample(seconds));
}

double SimulatedPhysiology::InCycle(int channel, int channels, long sample)
{
    const int n = channels;
    const int p = n - 1 - channel;  // position from the top
    const int lesFirst = n - 5;
    double v = p < 2 ? 0.0 : p < kBodyFirst ? 60.0 : p < lesFirst ? 3.0 : p < n - 2 ? kGastric + kLesRest : kGastric;

    if (sample < 0 || sample >= kCycleSamples)
        return v;
    // Samples from the swallow's start.
    const double s = (double)(sample - kCycleLead);
    const double lesArrival = kDistalLatency * kRate;
    if (s >= lesArrival + 2 * kReach)
        return v;
    if (p < 2) {
        v += 100.0 * Wave(s, 4.0);
    } else if (p < kBodyFirst) {
        if (s >= -kUesDrop && s < 12)
            v = 2.0;
        v += 60.0 * Wave(s, 24.0);
    } else if (p < lesFirst) {
        // The wave runs from the top of the body to the lower sphincter in the latency.
        const double lastPeak = lesArrival - kUesDrop - 1 + FrontToPeak(kBodyAmplitude);
        const int spacing = lesFirst - 1 - kBodyFirst > 1 ? lesFirst - 1 - kBodyFirst : 1;
        v += kBodyAmplitude * Wave(s, 20.0 + (p - kBodyFirst) * (lastPeak - 20.0) / spacing);
    } else if (p < n - 2) {
        if (s >= 0 && s < lesArrival + 40)
            v = kGastric + kIrp;
        v += kBodyAmplitude * Wave(s, lesArrival + 60.0);
    }
    return v;
}

double SimulatedPhysiology::Temperature(double seconds)
{
    return 36.8 + 0.2 * std::sin(seconds / 60.0);
}
