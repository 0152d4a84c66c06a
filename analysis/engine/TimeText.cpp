#include "analysis/engine/TimeText.h"

#include <cmath>

namespace {

CString TwoDigits(int value)
{
    CString text;
    if (value >= 0 && value <= 9)
        text.Format("0%d", value);
    else
        text.Format("%d", value);
    return text;
}

}  // namespace

// Hours and minutes are floored, so a time before the start reads back from the hour before it.
CString FormatTimeText(float seconds)
{
    const int h = (int)(float)std::floor(seconds / 3600.0);
    const int m = (int)(float)std::floor((seconds - 3600.0 * h) / 60.0);
    const int s = (int)(seconds - 3600.0 * h - 60.0 * m);
    const int ms = (int)std::floor((seconds - std::floor(seconds)) * 1000.0 + 0.5);
    CString text = TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    if (ms > 0)
        text.AppendFormat(".%d", ms);
    return text;
}
