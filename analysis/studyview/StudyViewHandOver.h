#pragma once
// Runs the topography window modally on the study model, owned by the study view.
class CWnd;

void RunTopographyWindow(CWnd* owner);
