#pragma once
// The study view's way into a 3-D anorectal study: a file dialog, then the main window's
// reader. The study view's own open command calls this with its per-channel buffers.
#include <vector>

class CStudyFileLoader;
class CWnd;

// TRUE when a ".3dhano" file was chosen and read; studySamples then holds g_pressureVectors.
bool Read3DAnorectalStudyFromDialog(CStudyFileLoader& mainWindow, std::vector<std::vector<int>>& studySamples,
                                    CWnd* parent);
