#pragma once
// The two copies of the pressure samples. g_pressureVectors holds them conditioned as the
// views draw them (smoothed, hidden channels interpolated) and is what the analysis reads;
// g_pressureData keeps them as recorded for the study file. Signal conditioning moves a
// sample of both copies by the same step, so a save keeps the user's corrections.
#include "analysis/studyfile/StudyModel.h"

namespace conditioned {

// Samples of channel c in the analysed copy (0 for a missing row).
int RowLength(int c);
// Moves sample t of channel c in both copies by delta.
void Shift(int c, int t, int delta);
// Sets the analysed sample to value and moves the recorded one by the same step.
void Set(int c, int t, int value);

}  // namespace conditioned
