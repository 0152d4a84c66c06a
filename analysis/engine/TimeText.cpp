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

CString FormatTimeText(float seconds)
{
    const int whole = (int)seconds;
    const int ms = (int)std::floor((seconds - whole) * 1000.0f + 0.5f);
    CString text = TwoDigits(whole / 3600) + ":" + TwoDigits(whole / 60 % 60) + ":" + TwoDigits(whole % 60);
    if (ms > 0)
        text.AppendFormat(".%d", ms);
    return text;
}
