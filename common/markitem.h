#pragma once
// One event mark of a study. Its last annotation entry names the mark and is the one a
// study file stores.
#include <vector>

#include "common/markstruct.h"
#include "platform/base/CString.h"
#include "platform/base/CPoint.h"

struct markitem {
    BYTE m_inUse = 0;           // only marks in use are saved and analysed
    int m_sample = 0;           // sample index of the mark
    int m_value1 = 0;
    int m_value2 = 0;
    POINT m_shape[4] = {};      // drawn shape, not stored
    int m_annotationCount = 0;  // entries placed at the mark
    int m_volume = 0;           // balloon volume in ml (anorectal, colonic)
    int m_valueKind = 0;        // 1 RAIR OK, 2 cancelled, 3 catheter, 10 other value, 0 text
    CString m_text;             // value text of custom marks
    std::vector<markstruct> m_annotations;
};
