#pragma once
// Pressures that a catheter in the oesophagus would see: a resting upper sphincter, a
// quiet body, a resting lower sphincter above the stomach, breathing, and a swallow every
// 30 seconds with the upper sphincter relaxing and a peristaltic wave running down.

class SimulatedPhysiology {
public:
    // mmHg at sensor `channel` of `channels` sensors, `seconds` after the device started.
    static double Pressure(int channel, int channels, double seconds);
    // Catheter temperature in degrees Celsius.
    static double Temperature(double seconds);
};
