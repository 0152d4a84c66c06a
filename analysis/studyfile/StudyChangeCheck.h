#pragma once
// Whether the study model holds work that a save would store and that is not stored yet:
// a fingerprint of what the save writes (samples, marks, landmarks, analysis results) is
// taken when a window has the study ready and after each save, and compared when it closes.
#include <cstdint>

// The fingerprint of the whole study as a save writes it, the drawn landmark lines and their
// view range aside (they follow the layout of the window, not the study).
uint64_t StudyFingerprint();
// Remembers the study model as it is now as the stored one.
void RememberStudyAsSaved();
// True when the study model differs from the one remembered; false when none was remembered.
bool StudyChangedSinceSaved();
// Nothing remembered any more (the study was released).
void ForgetSavedStudy();
