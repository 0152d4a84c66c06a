#pragma once
// The read-only catheter property dialog "测压导管属性" of the topography window.
#include "platform/ui/CDialog.h"

class NewCatheter : public CDialog {
public:
    explicit NewCatheter(CWnd* parent = nullptr);

    CString m_pressureCountText;
    CString m_impedanceCountText;
    CString m_phCountText;
    CString m_temperatureCountText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
