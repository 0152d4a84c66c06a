/*
 * Builds the study view on the stack and blocks until it closes.
 */
#include "analysis/shell/StudyViewLauncher.h"

#include "analysis/studyview/DrawDlg.h"

void RunStudyView(CWnd* parent)
{
    CDrawDlg view(parent);
    view.DoModal();
}
