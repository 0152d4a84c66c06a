/*
 * Declares the constants and records with which callers format, stream and print a rich edit's
 * text. A mask names the fields or effects that count, and the effect bits then give their values;
 * ranges, streams and print areas travel in records of their own.
 */
#pragma once
// Records of the rich edit 2.0 control: character formats, ranges, streams and page formatting.
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WinDefs.h"

class PrinterDC;

inline constexpr DWORD CFM_BOLD = 0x00000001;
inline constexpr DWORD CFM_ITALIC = 0x00000002;
inline constexpr DWORD CFM_UNDERLINE = 0x00000004;
inline constexpr DWORD CFM_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFM_PROTECTED = 0x00000010;
inline constexpr DWORD CFM_LINK = 0x00000020;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_OFFSET = 0x10000000;
inline constexpr DWORD CFM_CHARSET = 0x08000000;
// CFM_LINK is not included, so code that means links as well has to add it.
inline constexpr DWORD CFM_ALL = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET;
inline constexpr DWORD CFE_BOLD = 0x0001;
inline constexpr DWORD CFE_ITALIC = 0x0002;
inline constexpr DWORD CFE_UNDERLINE = 0x0004;
inline constexpr DWORD CFE_STRIKEOUT = 0x0008;
inline constexpr DWORD CFE_PROTECTED = 0x0010;
inline constexpr DWORD CFE_LINK = 0x0020;
inline constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

inline constexpr UINT SCF_DEFAULT = 0x0000;
inline constexpr UINT SCF_SELECTION = 0x0001;
inline constexpr UINT SCF_WORD = 0x0002;
inline constexpr UINT SCF_ALL = 0x0004;
inline constexpr UINT SF_TEXT = 0x0001;
inline constexpr UINT SF_RTF = 0x0002;
// A flag to combine with SF_TEXT or SF_RTF.
inline constexpr UINT SFF_SELECTION = 0x8000;

struct CHARFORMAT {
    UINT cbSize;
    // An effect's mask bit and its CFE_ bit have the same value: switching bold off takes CFM_BOLD
    // in the mask and no CFE_BOLD in the effects.
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;          // twips
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[LF_FACESIZE];  // GBK
};

inline constexpr DWORD PFM_TABSTOPS = 0x00000010;
inline constexpr int MAX_TAB_STOPS = 32;

// Paragraph format: only the tab stops (twips from the left edge) are used.
struct PARAFORMAT {
    UINT cbSize;
    DWORD dwMask;
    // The number of entries in use in rgxTabs, at most MAX_TAB_STOPS.
    SHORT cTabCount;
    LONG rgxTabs[MAX_TAB_STOPS];
};

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

// A result other than 0 stops the stream; done receives the number of bytes moved.
typedef DWORD (*EDITSTREAMCALLBACK)(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);

struct EDITSTREAM {
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
};

// Rectangles in twips; the context is the printer's.
struct FORMATRANGE {
    PrinterDC* hdc;
    PrinterDC* hdcTarget;
    RECT rc;
    RECT rcPage;
    CHARRANGE chrg;
};
