#pragma once
// Labels that stop where the next one starts: the longest prefix of a text (whole GBK
// characters) that fits a width in the context's font.
#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"

// Bytes of text that fit into width pixels; the whole length when width is negative (no limit).
int FittingLength(const CDC* dc, const CString& text, int width);

// text at (x, y), cut before column limit; a limit of INT_MAX leaves it whole.
void TextOutUpTo(CDC* dc, int x, int y, const CString& text, int limit);

// The column where the next label of a row starts: the smallest x among xs[0 .. count - 1] that
// lies right of x on the same row; INT_MAX when none does.
int NextLabelStart(const int* xs, const int* rows, int count, int x, int row);
