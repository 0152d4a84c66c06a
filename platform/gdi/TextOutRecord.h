#pragma once
// One text output of a device context, kept when the context records its text (for tests).
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

struct TextOutRecord {
    CString text;
    int x = 0;
    int y = 0;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    CString faceName;
    int height = 0;
    int escapement = 0;
};

typedef std::vector<TextOutRecord> TextOutLog;
