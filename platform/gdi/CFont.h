#pragma once
// A font request by face name and height; the device context resolves it to a font file.
#include "platform/gdi/CGdiObject.h"

class CDC;

class CFont : public CGdiObject {
public:
    CFont();
    ~CFont() = default;

    // A positive height is the cell height, a negative one the character height (em size).
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // Size in tenths of a point at the context's vertical resolution (96 pixels per inch without one).
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* logFont) const;
    BOOL DeleteObject();

    LOGFONT m_logFont;
};
