#pragma once
// The font a window and its control draw their text in, as the class library's SetFont and
// GetFont give and take it: the face by its stand-in font, the height in pixels, weight,
// slant, underline.
class CFont;
class CWnd;

// FALSE when the window has no widget yet or the font is not created.
bool SetWindowFont(CWnd& window, const CFont& font);

// The font the window draws its text in (its own or the one it inherits), so that a device
// context measures that text as the window shows it. FALSE when the window has no widget yet.
bool GetWindowFont(const CWnd& window, CFont& font);
