#pragma once
// The customer information dialog ("用户信息注册") and its file iniPara\HospitalInfo0001.0:
// the version text of g_fileVersion, then the 13 texts of the edits 1001 to 1013.
#include "platform/ui/CDialog.h"

class CHospitalInfo : public CDialog {
public:
    static constexpr const char* kFileName = "HospitalInfo0001.0";
    static constexpr int kTextCount = 13;

    explicit CHospitalInfo(CWnd* parent = nullptr);

    // Load (nonzero) or store (0) the version text and the 13 texts; TRUE when done.
    BOOL SerializeHospitalInfo(BOOL load);

    CString m_texts[kTextCount];  // hospital name, address, post code, contact, support

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnClickedOk();

    DECLARE_MESSAGE_MAP()
};
