// The analysis frames of the marks: the labels that open them and the parts that can be dragged.
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"

BOOL scloud::GrabFramePart(CPoint) { return FALSE; }

int scloud::HitMarkLabels(CPoint) { return -1; }
