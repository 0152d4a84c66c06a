/*
 * Declares a modal dialog that keeps the chosen range in two members, which the caller reads
 * through the getters after it has closed with IDOK.
 */
#pragma once
// The date range of the patient statistics.
#include "platform/base/CTime.h"
#include "platform/ui/CDialog.h"

class CPatientExport : public CDialog {
public:
    explicit CPatientExport(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    CTime GetStartTime() const { return m_startTime; }
    CTime GetEndTime() const { return m_endTime; }

protected:
    afx_msg void OnExport();
    afx_msg void OnCancelButton();

    DECLARE_MESSAGE_MAP()

private:
    CTime m_startTime;
    CTime m_endTime;
};
