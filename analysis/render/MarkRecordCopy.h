#pragma once
// Drawing a mark's label copies its kind and texts into the result record of the same index,
// which the analysis and the reports read; the topography and the waveform page both do it.
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CString.h"

// Record i of the study type's results takes the annotation's kind and the mark's texts (and,
// for anorectal studies, its volume and answer). The caller keeps i below the record count.
void CopyMarkToRecord(int i, const markitem& mark, const CString& kind);
