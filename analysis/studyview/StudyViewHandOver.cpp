/*
 * Blocks the caller until the scloud dialog closes and drops its result.
 */
#include "analysis/studyview/StudyViewHandOver.h"

#include "analysis/topography/scloud.h"

void RunTopographyWindow(CWnd* owner) {
    scloud window(owner);
    window.DoModal();
}
