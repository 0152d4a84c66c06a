#pragma once
// A query of the patient list: the statement and the values bound to its parameters.
#include <vector>

#include "platform/base/CString.h"
#include "platform/db/Ado.h"

// The order of every patient list: the newest registrations first.
inline constexpr const char* kPatientOrder = " ORDER BY 登记日期 DESC, 病人编号 DESC";

class CPatientQuery {
public:
    // The 17 columns of the list, or the 24 in HIS mode, comma-separated.
    static CString Columns(BOOL hisMode);
    // The newest patients first: all of them, or the newest `limit` when it is above 0.
    static CPatientQuery Newest(BOOL hisMode, int limit);

    // Opens g_recordset on the query over g_connection; raises _com_error.
    BOOL Open() const;

    CString m_statement;
    std::vector<_variant_t> m_values;
};
