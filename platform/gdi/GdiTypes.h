/*
 * Gives drawing code the Win32 names for handles, styles, raster operations and records. Handles
 * are plain pointers to classes that are only declared here, so this header does not need their
 * definitions. Font requests travel in LOGFONT and their measurements in TEXTMETRIC, while
 * BITMAPINFO describes a bitmap whose rows DibRows locates with the help of DibStride.
 */
#pragma once
// Constants, records and handle types of the drawing interface.
#include "platform/base/CPoint.h"
#include "platform/base/CRect.h"
#include "platform/base/CSize.h"
#include "platform/base/Types.h"

class CDC;
class CGdiObject;
class CBitmap;
class CRgn;

// Handles are the objects themselves.
typedef CDC* HDC;
typedef CGdiObject* HGDIOBJ;
typedef CBitmap* HBITMAP;
typedef CRgn* HRGN;

typedef LONG HRESULT;
#ifndef S_OK
#define S_OK ((HRESULT)0)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005L)
#endif
// Success is judged by sign, so S_OK and positive codes pass; E_FAIL counts as failure because its
// top bit makes a 32-bit LONG negative.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// Pen styles.
enum {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    PS_STYLE_MASK = 0x0000000F,
};

// Brush styles.
enum { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL };

// Background modes.
enum { TRANSPARENT = 1, OPAQUE = 2 };

// Polygon fill modes.
enum { ALTERNATE = 1, WINDING = 2 };

// Text alignment.
enum {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    // Contains the TA_RIGHT bit, as TA_BASELINE contains TA_BOTTOM, so mask the field and compare
    // for equality: align & TA_RIGHT is also nonzero for centred text.
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

// Raster operations of BitBlt.
enum : DWORD {
    SRCCOPY = 0x00CC0020,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

// Stock objects.
enum {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    SYSTEM_FONT = 13,
    DEFAULT_GUI_FONT = 17,
};

// Device capabilities.
enum { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, LOGPIXELSX = 88, LOGPIXELSY = 90 };

// Font weights, character sets and the other font request fields.
enum {
    FW_DONTCARE = 0,
    FW_THIN = 100,
    FW_LIGHT = 300,
    FW_NORMAL = 400,
    FW_MEDIUM = 500,
    FW_SEMIBOLD = 600,
    FW_BOLD = 700,
    FW_HEAVY = 900,
};
enum { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, GB2312_CHARSET = 134 };
enum { OUT_DEFAULT_PRECIS = 0, OUT_TT_PRECIS = 4 };
enum { CLIP_DEFAULT_PRECIS = 0, CLIP_LH_ANGLES = 16 };
enum { DEFAULT_QUALITY = 0, PROOF_QUALITY = 2, ANTIALIASED_QUALITY = 4 };
enum { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2, FF_DONTCARE = 0, FF_SWISS = 0x20, FF_ROMAN = 0x10 };

enum { LF_FACESIZE = 32 };

struct LOGFONT {
    // FontEngine takes a positive value as the cell height, a negative one as the em size and 0 as
    // -16.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // FontEngine allows for a name that fills all 32 bytes without a terminator.
    char lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    UINT_PTR lbHatch;
};

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    // FontEngine sets this to tmHeight less the em size, but not below 0: 20 - 18 = 2.
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// Device-independent bitmaps.
enum { BI_RGB = 0 };
enum { DIB_RGB_COLORS = 0 };

#pragma pack(push, 2)
// Packed to 2 so that bfSize follows bfType directly and the record takes 14 bytes, as in a BMP
// file; natural alignment would insert padding.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: bottom-up rows
    WORD biPlanes;
    // DibRows accepts only 24 and 32. Rows are padded: 5 pixels of 24 bits take 15 bytes and a
    // stride of 16.
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// Bytes of one DIB row: padded to a multiple of 4.
inline int DibStride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }
