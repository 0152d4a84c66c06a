#pragma once
// The user's institution, contact and technical-support details, kept in HospitalInfo0001.0.
#include "platform/ui/CDialog.h"
#include "resources/Tarnisquesys/resource.h"

class CHospitalInfo : public CDialog {
public:
    explicit CHospitalInfo(CWnd* parent = nullptr);

    // The file's version tag goes to and comes from g_fileVersion; FALSE when the file is
    // missing, damaged or not written.
    BOOL SerializeHospitalInfo(BOOL load);

    // Hospital name, address, post code; the user's name, telephone, e-mail, post, fax; the
    // same five of the technical support. Edits 1001 to 1013.
    CString m_fields[kHospitalFieldCount];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnBnClickedOk();

    DECLARE_MESSAGE_MAP()
};
