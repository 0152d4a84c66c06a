#pragma once
// The hardware and link settings dialog: the link and valve settings of SysSetup0001.0 on
// 确定, and the device settings files, each stored by its own apply button.
#include "acquisition/device/DataDeal.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

class CSystemSetup : public CDialog {
public:
    explicit CSystemSetup(CWnd* parent = nullptr);

    // SysSetup0001.0: the link type, then the valve mode.
    BOOL SerializeSystemSetup(BOOL load);

    CString m_chamberSideEso;  // combo 1005, "左侧" or "右侧"
    CString m_chamberSideAno;  // combo 1006

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnBnClickedOk();
    afx_msg void OnApplySolidLink();
    afx_msg void OnApplyCatheterMake();
    afx_msg void OnApplyControllerGeneration();
    afx_msg void OnSelChangeCalChamberEso();
    afx_msg void OnSelChangeCalChamberAno();
    afx_msg void OnApplyCalChamber();
    afx_msg void OnApplyHis();
    afx_msg void OnApplyCatheterScan();

    DECLARE_MESSAGE_MAP()

private:
    // The value of the first checked radio in ids, or `value` unchanged when none is checked.
    int CheckedValue(const UINT* ids, const int* values, int count, int value) const;
    void ReportStore(BOOL stored, const char* failureText);
    void Restart(const char* text);

    CComboBox m_comboEso;
    CComboBox m_comboAno;
    CDataDeal m_dataDeal;
};
