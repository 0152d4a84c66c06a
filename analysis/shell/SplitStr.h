#pragma once
// Cuts a text at a separator; with sequence-as-one, a run of separators cuts once.
#include "platform/base/CString.h"
#include "platform/ui/CWnd.h"
#include "platform/base/CStringArray.h"

class CSplitStr : public CWnd {
public:
    void SetData(const CString& data);
    CString GetData() const { return m_data; }
    void SetSplitFlag(const CString& separator) { m_separator = separator; }
    CString GetSplitFlag() const { return m_separator; }
    void SetSequenceAsOne(BOOL sequenceAsOne) { m_sequenceAsOne = sequenceAsOne; }
    BOOL GetSequenceAsOne() const { return m_sequenceAsOne; }
    // Appends the pieces to the array.
    void GetSplitStrArray(CStringArray& pieces) const;

private:
    CString m_separator = ",";
    BOOL m_sequenceAsOne = TRUE;
    CString m_data;
};
