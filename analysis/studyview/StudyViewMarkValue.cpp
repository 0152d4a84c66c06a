#include "analysis/studyview/StudyViewMarkValue.h"

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyview/DrawDlg.h"

void CompleteMarkValue(CDrawDlg*, int index) {
    if (index < 0 || index >= (int)g_marks.size())
        return;
    g_marks[index].m_valueKind = 0;
}
