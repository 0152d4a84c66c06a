/*
 * Takes what stands before the next separator until none is left, having first made sure the text
 * ends in one.
 */
#include "analysis/shell/SplitStr.h"

void CSplitStr::SetData(const CString& data)
{
    m_data = data;
    m_data.Trim();
}

void CSplitStr::GetSplitStrArray(CStringArray& pieces) const
{
    CString rest = m_data;
    if (m_separator.IsEmpty())
        return;
    if (rest.Right(m_separator.GetLength()) != m_separator)
        rest += m_separator;
    for (int at = rest.Find(m_separator); at >= 0; at = rest.Find(m_separator)) {
        const CString piece = rest.Left(at);
        // With a comma, "a,,b" gives a and b, or a, an empty piece and b when the flag is off.
        if (!piece.IsEmpty() || !m_sequenceAsOne)
            pieces.Add(piece);
        rest = rest.Mid(at + m_separator.GetLength());
    }
}
