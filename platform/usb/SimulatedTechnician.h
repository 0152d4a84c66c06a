#pragma once
// The person at the simulated catheter, who does what the program's boxes ask of the hands:
// answered "OK" to the question for the high position of a water calibration, the catheter is
// held 50 cm above the transducers until the next box; and while the program zeroes or
// calibrates, the demonstration patient is asked to lie still (SimulatedPatient::Rest).
#include "platform/base/CString.h"

class SimulatedTechnician {
public:
    static constexpr double kWaterColumnMmHg = 36.77796;  // 50 cm of water

    // Reads the program's boxes from now on (once per process).
    static void Attend();
    // One box read, with the answer it was given.
    static void Read(const CString& text, int answer);
};
