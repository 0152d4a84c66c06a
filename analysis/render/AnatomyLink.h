#pragma once
// What an owner lends its anatomy diagram: the landmark shapes, the drag and
// display flags, the pending drag offsets and the output rows, tied together by `state`.
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/diagramstate.h"

// Entries of AnatomyLink::shown: the landmark display flags.
enum { kLinkLes, kLinkUes, kLinkUesLower, kLinkLesUpper, kLinkUesUpper, kLinkLesLower, kLinkPip, kLinkGas, kLinkTz };

// A landmark the mouse can grab: its shape, its display flag, its drag flag (or -1), its drag
// offset and the diagram's marker of it being held.
struct LandmarkGrip {
    int shape;
    int shown;
    int drag;
    int offset;
    BYTE CAnatomyDiagram::*held;
};
// In the order a press tries them.
extern const LandmarkGrip kLandmarkGrips[9];

struct AnatomyLink {
    AnatomyLink();
    AnatomyLink(const AnatomyLink&) = delete;
    AnatomyLink& operator=(const AnatomyLink&) = delete;

    CPoint shapes[kAnatomyShapeCount][4];
    BYTE drags[6] = {};  // UES upper, LES lower, LES, UES, LES upper, UES lower
    BYTE shown[9] = {};  // in the order of the window's landmark display flags
    BYTE pipPicked = 0;
    int offsets[9] = {};  // LES upper, UES lower, LES, UES, TZ, GAS, PIP, LES lower, UES upper
    int rows[3] = {};     // PIP rows: green, blue, red
    int held = -1;        // index of the held landmark in the grab order, or -1
    int anchorY = 0;
    diagramstate state;
};
