#pragma once
// The system's face names and the installed fonts that stand in for them: "Arial" and
// "Times New Roman" by their metric-compatible Liberation fonts, the Chinese faces by a CJK
// font; each family is followed by the faces that draw what it lacks (platform/gdi/LayerFont.h).
#include <QStringList>

#include "platform/base/CString.h"

QStringList QtFontFamilies(const CString& face);
