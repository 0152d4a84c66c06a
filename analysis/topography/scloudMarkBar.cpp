// The mark bar under the topography and the stepping from mark to mark.
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"

void scloud::DrawMarks() {}

void scloud::StepMark(int) {}
