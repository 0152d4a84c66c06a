/*
 * Stores a font request as a LOGFONT and hands it back; no font is looked up here. CreatePointFont
 * turns points into pixels and calls CreateFont, which fills a LOGFONT for CreateFontIndirect, the
 * one place that stores the request and marks the object created.
 */
#include "platform/gdi/CFont.h"

#include <cstring>

#include "platform/gdi/CDC.h"

CFont::CFont() : CGdiObject(kFont) { std::memset(&m_logFont, 0, sizeof(m_logFont)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // The zeroed structure keeps its last byte as terminator when a long name is cut; a null name
    // stays empty.
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont) return FALSE;
    m_logFont = *logFont;
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_created = true;
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // Tenths of a point are 1/720 inch, and adding 360 rounds to the nearest pixel: 100 at 96 dpi
    // gives 9960 / 720 = 13, so the height is -13.
    const int height = -((pointSize * dpi + 360) / 720);
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, faceName);
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    if (!m_created || !logFont) return 0;
    *logFont = m_logFont;
    return sizeof(LOGFONT);
}

BOOL CFont::DeleteObject() {
    const BOOL was = m_created;
    // The request stays in m_logFont, but GetLogFont returns 0 until the next create.
    m_created = false;
    return was;
}
