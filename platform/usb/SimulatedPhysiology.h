#pragma once
// Pressures that a catheter in the oesophagus would see, channel 0 being the deepest sensor:
// the layout and the swallows of the synthetic study of the analysis tests, so that a study
// recorded on the simulator analyses to known values. From the top, positions 0-1 lie in the
// pharynx, 2-4 in the upper sphincter, then the body down to the lower sphincter (positions
// N-5 .. N-3) and the stomach (N-2, N-1), 1 cm apart. A wet swallow starts every 30 seconds
// from the thirtieth second on: the upper sphincter relaxes, a peristaltic wave runs down the body
// and the lower sphincter relaxes to kIrp above the stomach until the wave reaches it.

class SimulatedPhysiology {
public:
    static constexpr double kFirstSwallow = 30.0;   // s after the device started
    static constexpr double kSwallowPeriod = 30.0;  // s
    static constexpr double kGastric = 5.0;         // mmHg
    static constexpr double kLesRest = 25.0;        // mmHg above the stomach
    static constexpr double kIrp = 10.0;            // mmHg above the stomach while relaxed
    static constexpr double kDistalLatency = 6.5;   // s from the swallow to the wave front at the LES
    static constexpr double kBodyAmplitude = 29.372; // mmHg: a 2012 DCI of 1500 mmHg·s·cm with 36 sensors

    // Samples (20 Hz) of one swallow's cycle, which begins kCycleLead samples (9 s) before the
    // swallow.
    static constexpr long kCycleSamples = 600;
    static constexpr long kCycleLead = 180;

    // mmHg at sensor `channel` of `channels` sensors, `seconds` after the device started.
    static double Pressure(int channel, int channels, double seconds);
    // The same `sample` samples into a swallow's cycle; before the cycle (a negative sample)
    // and after it the sensor is at rest.
    static double InCycle(int channel, int channels, long sample);
    // Sample of the cycle in which the fixed schedule puts `seconds` (negative before the
    // first swallow).
    static long CycleSample(double seconds);
    // Catheter temperature in degrees Celsius.
    static double Temperature(double seconds);
};
