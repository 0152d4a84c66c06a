// The owner's storage for an anatomy diagram, and its state table pointing into it.
#include "analysis/render/AnatomyLink.h"

// The numbers index shapes, shown, drags and offsets of AnatomyLink, so reordering any of those
// means changing this table too. The third row, for example, ties shape 1, drag flag 4 and offset
// 0 to the LES upper edge.
const LandmarkGrip kLandmarkGrips[9] = {
    {11, kLinkUes, 3, 3, &CAnatomyDiagram::m_uesActive},
    {12, kLinkLes, 2, 2, &CAnatomyDiagram::m_lesActive},
    {1, kLinkLesUpper, 4, 0, &CAnatomyDiagram::m_lesUpperActive},
    {0, kLinkUesLower, 5, 1, &CAnatomyDiagram::m_uesLowerActive},
    {2, kLinkUesUpper, 0, 8, &CAnatomyDiagram::m_uesUpperActive},
    {3, kLinkLesLower, 1, 7, &CAnatomyDiagram::m_lesLowerActive},
    {8, kLinkPip, -1, 6, &CAnatomyDiagram::m_pipActive},
    {9, kLinkGas, -1, 5, &CAnatomyDiagram::m_gasActive},
    {10, kLinkTz, -1, 4, &CAnatomyDiagram::m_tzActive},
};

// Points every entry of state at this object's own arrays, so a write through state shows up in
// them at once. A copied state would still point into the first object, which is why copying is
// deleted.
AnatomyLink::AnatomyLink()
{
    BYTE** dragEntries[6] = {&state.uesUpperDrag, &state.lesLowerDrag, &state.lesDrag,
                             &state.uesDrag,      &state.lesUpperDrag, &state.uesLowerDrag};
    for (int k = 0; k < 6; ++k)
        *dragEntries[k] = &drags[k];
    BYTE** shownEntries[9] = {&state.showLes,      &state.showUes,      &state.showUesLower,
                              &state.showLesUpper, &state.showUesUpper, &state.showLesLower,
                              &state.showPip,      &state.showGas,      &state.showTz};
    for (int k = 0; k < 9; ++k)
        *shownEntries[k] = &shown[k];
    state.pipPicked = &pipPicked;
    // The position in this list is the index into offsets, and must agree with the offset column
    // of kLandmarkGrips.
    int** offsetEntries[9] = {&state.lesUpperOffset, &state.uesLowerOffset, &state.lesOffset,
                              &state.uesOffset,      &state.tzOffset,       &state.gasOffset,
                              &state.pipOffset,      &state.lesLowerOffset, &state.uesUpperOffset};
    for (int k = 0; k < 9; ++k)
        *offsetEntries[k] = &offsets[k];
    state.pipRowGreen = &rows[0];
    state.pipRowBlue = &rows[1];
    state.pipRow = &rows[2];
}
