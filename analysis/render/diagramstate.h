#pragma once
// The owner's table of pointers into its own members, handed to every anatomy view: display
// flags and drags of the landmarks, pending drag offsets, output rows and the colour buffer.
#include "platform/base/Types.h"

struct diagramstate {
    BYTE* uesUpperDrag = nullptr;
    BYTE* lesLowerDrag = nullptr;
    BYTE* lesDrag = nullptr;
    BYTE* uesDrag = nullptr;
    BYTE* lesUpperDrag = nullptr;
    BYTE* uesLowerDrag = nullptr;
    BYTE* showLes = nullptr;
    BYTE* showUes = nullptr;
    BYTE* showUesLower = nullptr;
    BYTE* showLesUpper = nullptr;
    BYTE* showUesUpper = nullptr;
    BYTE* showLesLower = nullptr;
    BYTE* showPip = nullptr;
    BYTE* showGas = nullptr;
    BYTE* showTz = nullptr;
    BYTE* pipPicked = nullptr;
    int* lesUpperOffset = nullptr;
    int* uesLowerOffset = nullptr;
    int* lesOffset = nullptr;
    int* uesOffset = nullptr;
    int* tzOffset = nullptr;
    int* gasOffset = nullptr;
    int* pipOffset = nullptr;
    int* lesLowerOffset = nullptr;
    int* uesUpperOffset = nullptr;
    int* pipRowGreen = nullptr;
    int* pipRowBlue = nullptr;
    int* pipRow = nullptr;
    COLORREF* colorBuffer = nullptr;
    int* channelValues = nullptr;
};
