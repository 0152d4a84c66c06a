#pragma once
// The expert-diagnosis settings dialog "专家诊断参数设置": nine reference values the analysis
// program reads from the head of Diasetup0001.1.
#include "platform/ui/CDialog.h"

class CDiagnoseSetup : public CDialog {
public:
    static constexpr int kValueCount = 9;

    explicit CDiagnoseSetup(CWnd* parent = nullptr);

    // 1 loads the file's nine texts into m_values, 0 stores them; whether it succeeded. The
    // store rewrites the whole file with its version text and everything after the nine texts.
    bool SerializeSettings(int load);

    // In the order of the table: LES, UES, the two limits, the contraction pressure, the male
    // and female sphincter rest pressures, the RAIR volume and the paradoxical percentage.
    CString m_values[kValueCount];

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnLoadDefaults();
    afx_msg void OnStoreDefaults();

    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
    void ReadValues();
};
