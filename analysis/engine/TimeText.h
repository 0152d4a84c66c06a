#pragma once
// Time on screen and in the records: "hh:mm:ss" with ".ms" when the milliseconds are not 0.
#include "platform/base/CString.h"

CString FormatTimeText(float seconds);
