#include "platform/usb/SimulatedPhysiology.h"

#include <cmath>

namespace {

const double kSwallowPeriod = 30.0;
const double kFirstSwallow = 5.0;
const double kPi = 3.14159265358979323846;

double Bump(double t, double centre, double width)
{
    double d = (t - centre) / width;
    return std::exp(-d * d);
}

} // namespace

double SimulatedPhysiology::Pressure(int channel, int channels, double seconds)
{
    double x = channels > 1 ? (double)channel / (channels - 1) : 0.0;
    double breathing = 2.0 * std::sin(2.0 * kPi * seconds / 4.0);

    // Time since the last swallow began (negative before the first one).
    double ts = seconds - kFirstSwallow;
    double since = ts >= 0 ? std::fmod(ts, kSwallowPeriod) : -1.0;

    if (x < 0.15) {
        // Upper sphincter: relaxes at the swallow, then a short after-contraction.
        double p = 60.0 + breathing * 0.5;
        if (since >= 0) {
            p *= 1.0 - Bump(since, 0.4, 0.35);
            p += 60.0 * Bump(since, 1.0, 0.25);
        }
        return p;
    }
    if (x < 0.8) {
        // Body: the wave arrives later the further down the sensor sits.
        double p = 3.0 + breathing;
        if (since >= 0) {
            double arrival = 1.2 + 6.0 * (x - 0.15) / 0.65;
            p += 80.0 * Bump(since, arrival, 0.9);
        }
        return p;
    }
    if (x < 0.95) {
        // Lower sphincter: relaxes from the swallow until the wave reaches it.
        double p = 22.0 + breathing * 1.5;
        if (since >= 0) {
            if (since > 0.5 && since < 7.0)
                p *= 0.25;
            p += 70.0 * Bump(since, 7.8, 1.0);
        }
        return p;
    }
    return 8.0 + breathing;
}

double SimulatedPhysiology::Temperature(double seconds)
{
    return 36.8 + 0.2 * std::sin(seconds / 60.0);
}
