#pragma once
// The system's face names and the installed fonts that stand in for them: "Arial" and
// "Times New Roman" by their metric-compatible Liberation fonts, the Chinese faces by a CJK font.
#include <QString>

#include "platform/base/CString.h"

QString QtFontFamily(const CString& face);
