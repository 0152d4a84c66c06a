/*
 * Parses the baseline with strtol, then clamps it to the int range.
 */
#include "analysis/studyfile/ColonBaseline.h"

#include <climits>
#include <cstdlib>

int ColonBaselineValue(const CString& text) {
    const long value = std::strtol(text, nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : (int)value;
}
