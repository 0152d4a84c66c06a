/*
 * Cuts labels to a pixel width by measuring ever longer prefixes, so that neighbours on a row need
 * not overlap.
 */
#include "analysis/render/TextFit.h"

#include <climits>

#include "platform/base/Gbk.h"

int FittingLength(const CDC* dc, const CString& text, int width)
{
    const int length = text.GetLength();
    if (width < 0 || dc->GetTextExtent(text, length).cx <= width)
        return length;
    const char* bytes = text.GetString();
    int fit = 0;
    for (int n = 0; n < length;) {
        // A two-byte character is measured and kept whole; a lead byte that ends the text counts
        // as one byte.
        const int step = IsGbkLeadByte((unsigned char)bytes[n]) && n + 1 < length ? 2 : 1;
        if (dc->GetTextExtent(bytes, n + step).cx > width)
            break;
        n += step;
        fit = n;
    }
    return fit;
}

void TextOutUpTo(CDC* dc, int x, int y, const CString& text, int limit)
{
    const int length = limit == INT_MAX ? text.GetLength() : FittingLength(dc, text, limit - x);
    if (length > 0)
        dc->TextOut(x, y, text.GetString(), length);
}

int NextLabelStart(const int* xs, const int* rows, int count, int x, int row)
{
    int next = INT_MAX;
    for (int k = 0; k < count; ++k)
        if (rows[k] == row && xs[k] > x && xs[k] < next)
            next = xs[k];
    return next;
}
