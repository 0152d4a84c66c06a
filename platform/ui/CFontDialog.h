#pragma once
// The font dialog; under a test script the scripted face, size and weight are the answer.
#include "platform/base/CString.h"
#include "platform/ui/RichEditTypes.h"

class CWnd;

inline constexpr DWORD CF_SCREENFONTS = 0x1;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x40;
inline constexpr DWORD CF_EFFECTS = 0x100;

class CFontDialog {
public:
    CFontDialog(const LOGFONT* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS, CWnd* parent = nullptr);
    INT_PTR DoModal();
    // The choice as a character format: face, size, effects and colour.
    void GetCharFormat(CHARFORMAT& format) const;
    void GetCurrentFont(LOGFONT* font) const { *font = m_font; }
    COLORREF GetColor() const { return m_color; }

    struct {
        COLORREF rgbColors;
        DWORD Flags;
    } m_cf;

private:
    LOGFONT m_font;
    COLORREF m_color = 0;
    int m_points = 10;
    CWnd* m_parent;
};

