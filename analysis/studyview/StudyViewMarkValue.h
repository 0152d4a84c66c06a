#pragma once
// The mark-value dialog of a mark the study view placed: it completes mark `index` of g_marks
// (the one the annotation went to, which need not be the last) and stores its result kind.
class CDrawDlg;

void CompleteMarkValue(CDrawDlg* view, int index);
