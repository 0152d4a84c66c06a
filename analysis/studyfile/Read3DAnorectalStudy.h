#pragma once
// The study view's way into a 3-D anorectal study: a file dialog, then the main window's
// reader. The study view's own open command calls this with its per-channel buffers.
#include <vector>

#include "platform/base/CString.h"

class CStudyFileLoader;
class CWnd;

// The file dialog and the checks of the chosen name ("3dhano" after its last point; each
// refusal says why): the path, also in g_studyFilePath; empty when cancelled or refused.
CString Choose3DAnorectalStudyPath(CWnd* parent);

// TRUE when a ".3dhano" file was chosen and read; studySamples then holds g_pressureVectors.
bool Read3DAnorectalStudyFromDialog(CStudyFileLoader& mainWindow, std::vector<std::vector<int>>& studySamples,
                                    CWnd* parent);
