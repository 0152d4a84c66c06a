#pragma once
// The person at the simulated catheter, who does what the program's boxes ask of the hands:
// while the box asks for the high position of a water calibration the catheter is raised 50 cm
// above the transducers, and it is held there, once the box was answered "OK", until the next
// box; while the program zeroes or calibrates, the demonstration patient is asked to lie still
// (SimulatedPatient::Rest); and the catheter goes into the patient when its depth is first
// confirmed in the program's "导管位置设置".
#include "platform/base/CString.h"

class SimulatedTechnician {
public:
    static constexpr double kWaterColumnMmHg = 36.77796;  // 50 cm of water

    // Reads the program's boxes and dialogs from now on (once per process).
    static void Attend();
    // One box read: shown (platform::kBoxShown), or answered with its answer.
    static void Read(const CString& text, int answer);
    // A dialog that the person ended with its result.
    static void ReadDialog(const CString& caption, int result);
};
