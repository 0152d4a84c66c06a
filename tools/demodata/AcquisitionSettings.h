#pragma once
// The acquisition program's settings for the simulated devices of MANOMETRY_USB=sim, written
// into the program folder's iniPara where they are missing: the amplifiers on USB with two
// valves, the wired solid link, the own catheter make, the second-generation controller
// (the 24-channel water amplifier with its constant-pressure controller), both calibration
// chambers on the left, a check pressure of 80 kPa and saving on stop. Returns false when a
// file cannot be written.
#include "platform/base/CString.h"

bool WriteAcquisitionSettings(const CString& programFolder);
