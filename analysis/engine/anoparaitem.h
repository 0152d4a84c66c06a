#pragma once
// One row of the anorectal reference table (database table TAnoPara) and the in-memory
// copy of the table, addressed by position 0 to 21 (row number 1 to 22).
#include "platform/base/CString.h"

struct anoparaitem {
    int m_number = 0;      // 序号
    CString m_name;        // 参数名称
    CString m_upperBound;  // 上限值, "-" for none
    CString m_lowerBound;  // 下限值, "-" for none
    bool m_enabled = false;  // 状态
    int m_type = 0;        // 参数类型
};

const int kAnoReferenceRows = 22;

extern anoparaitem g_anoReferenceRanges[kAnoReferenceRows];
// The cough test takes part: the enabled flag of row 22 as the table holds it.
extern bool g_coughEnabled;
