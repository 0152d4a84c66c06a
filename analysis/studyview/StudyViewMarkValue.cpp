#include "analysis/studyview/StudyViewMarkValue.h"

#include <utility>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyview/DrawDlg.h"
#include "analysis/topography/Balloon.h"

void CompleteMarkValue(CDrawDlg* view, int index) {
    if (index < 0 || index >= (int)g_marks.size())
        return;
    // The dialog completes the last mark: the mark the annotation went to stands there while
    // the dialog runs, so an earlier mark joined by the annotation gets its own value.
    const int last = (int)g_marks.size() - 1;
    if (index != last)
        std::swap(g_marks[index], g_marks[last]);
    const float depthBefore = g_catheterDepth;
    Balloon dialog(view);
    const INT_PTR result = dialog.DoModal();
    if (index != last)
        std::swap(g_marks[index], g_marks[last]);
    g_marks[index].m_valueKind = result == IDOK || result == IDCANCEL ? dialog.GetResultKind() : 0;
    // A catheter depth entered here moves the study view's depth tables.
    if (g_marks[index].m_valueKind == 3 && g_catheterDepth > 0.0f && g_catheterDepth != depthBefore) {
        view->m_catheterDepth = g_catheterDepth;
        view->ApplyCatheterDepth(g_catheterDepth);
    }
}
