// The owner's storage for an anatomy diagram, and its state table pointing into it.
#include "analysis/render/AnatomyLink.h"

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
    int** offsetEntries[9] = {&state.lesUpperOffset, &state.uesLowerOffset, &state.lesOffset,
                              &state.uesOffset,      &state.tzOffset,       &state.gasOffset,
                              &state.pipOffset,      &state.lesLowerOffset, &state.uesUpperOffset};
    for (int k = 0; k < 9; ++k)
        *offsetEntries[k] = &offsets[k];
    state.pipRowGreen = &rows[0];
    state.pipRowBlue = &rows[1];
    state.pipRow = &rows[2];
}
