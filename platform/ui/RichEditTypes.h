#pragma once
// Records of the rich edit 2.0 control: character formats, ranges, streams and page formatting.
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WinDefs.h"

class PrinterDC;

enum : DWORD {
    CFM_BOLD = 0x00000001, CFM_ITALIC = 0x00000002, CFM_UNDERLINE = 0x00000004, CFM_STRIKEOUT = 0x00000008,
    CFM_PROTECTED = 0x00000010, CFM_LINK = 0x00000020, CFM_SIZE = 0x80000000, CFM_COLOR = 0x40000000,
    CFM_FACE = 0x20000000, CFM_OFFSET = 0x10000000, CFM_CHARSET = 0x08000000,
    CFM_ALL = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE | CFM_COLOR |
              CFM_FACE | CFM_OFFSET | CFM_CHARSET,
    CFE_BOLD = 0x0001, CFE_ITALIC = 0x0002, CFE_UNDERLINE = 0x0004, CFE_STRIKEOUT = 0x0008,
    CFE_PROTECTED = 0x0010, CFE_LINK = 0x0020, CFE_AUTOCOLOR = 0x40000000,
};

enum : UINT { SCF_DEFAULT = 0x0000, SCF_SELECTION = 0x0001, SCF_WORD = 0x0002, SCF_ALL = 0x0004 };
enum : UINT { SF_TEXT = 0x0001, SF_RTF = 0x0002, SFF_SELECTION = 0x8000 };

struct CHARFORMAT {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;          // twips
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[LF_FACESIZE];  // GBK
};

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

typedef uintptr_t DWORD_PTR;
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
