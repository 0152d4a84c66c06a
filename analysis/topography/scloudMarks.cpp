// Event marks of the topography window: the record limit of the study type and placing a
// mark at a click.
#include <algorithm>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"

int scloud::MarkRecordLimit() const
{
    return g_testType == "结肠测压" ? kColonMarkRecordCount : kMarkRecordCount;
}

BOOL scloud::PlaceMark(CPoint)
{
    return FALSE;
}

void scloud::DrawMarks() {}

void scloud::StepMark(int) {}
