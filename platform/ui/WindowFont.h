#pragma once
// The font a window and its control draw their text in, as the class library's SetFont
// gives it: the face by its stand-in font, the height in pixels, weight, slant, underline.
class CFont;
class CWnd;

// FALSE when the window has no widget yet or the font is not created.
bool SetWindowFont(CWnd& window, const CFont& font);
