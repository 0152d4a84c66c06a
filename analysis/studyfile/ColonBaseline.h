#pragma once
// The colonic baseline setting: colonic study files store every pressure sample minus it.
#include "platform/base/CString.h"

// The setting's text read as a decimal integer (leading blanks and a sign allowed); 0 when
// it does not begin with a number.
int ColonBaselineValue(const CString& text);
