#pragma once
// The feed of the outside 3-D anorectal view for studies of a 3-D matrix catheter: the view's
// window is opened with the catheter's layout, then sent a table of pressures per sensor row
// and position and a 64 x 64 grid of colours for the display column shown. The library is
// loaded from the program folder on first use and kept until the feed is destroyed.
#include <vector>

#include "analysis/render/CAnatomyDiagram.h"
#include "platform/base/CString.h"
#include "platform/base/Library.h"
#include "platform/base/Types.h"

// The exports of the view library, with the standard calling convention of their names.
typedef int (*Show3DDialogProc)(float** viewTable, int rows, int columns, float scale, float angle, int* grid,
                                float* depths, float offset, int** positions, const char* patientId,
                                const char* operationNumber, int ringCount);
typedef int (*Show3DDataProc)(float** channelTable, int* grid, float reserved, int flag);

extern int g_matrixGridWidth, g_matrixGridHeight, g_matrixGridStep;

// The topography's palette and colour range, for the colours of the grid.
struct viewcolors {
    const std::vector<COLORREF>* palette;
    int upper;
    int lower;
};
COLORREF ViewColor(float value, const void* colors);

// The feed of the program's run: the library is loaded once per process.
class CAnorectal3DView;
CAnorectal3DView& Anorectal3DView();

class CAnorectal3DView {
public:
    static const int kGrid = 64;
    static const int kFine = 1024;

    CAnorectal3DView();
    ~CAnorectal3DView();
    CAnorectal3DView(const CAnorectal3DView&) = delete;
    CAnorectal3DView& operator=(const CAnorectal3DView&) = delete;

    // Depths, the first grid in the colour of 30 mmHg, then the view's window. The colours
    // come from color(value), the topography's palette and colour range.
    void Open(COLORREF (*color)(float value, const void* context), const void* context);
    // The table and the grid of display column `column`, then sent.
    void Update(int column, COLORREF (*color)(float value, const void* context), const void* context);
    void Send();
    // The ring table of every recorded channel at sample s.
    void FillRingMatrixAt(int sample);

    int m_lastResult = 0;
    std::vector<float> m_sensorDepths;
    float m_viewOffset = 0.0f;
    int m_grid[kGrid][kGrid][3] = {};
    std::vector<std::vector<float>> m_channelTable;  // [N][C], clamped to -10 .. 150
    std::vector<std::vector<float>> m_viewTable;     // [N][C], zeros

private:
    bool Applies() const;
    bool LoadLibraryOnce(const char* missingText);
    void FillGrid(const std::vector<float>& fine, int fineWidth,
                  COLORREF (*color)(float value, const void* context), const void* context);

    platform::ScopedLibrary* m_library = nullptr;
    std::vector<float*> m_channelRows;
    std::vector<float*> m_viewRows;
    std::vector<int*> m_positionRows;
};
