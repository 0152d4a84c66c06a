#pragma once
// The system setup dialog ("系统设置..."): hardware link and water valves, kept in
// iniPara\SysSetup0001.0 as g_linkType and g_valveMode.
#include "platform/ui/CDialog.h"

// Load (nonzero) or store (0) g_linkType and g_valveMode; a missing file shows the first-use
// message, a damaged one is reported when reportErrors is set. TRUE when done.
BOOL SerializeSysSetupFile(BOOL load, BOOL reportErrors);

class CSystemSetup : public CDialog {
public:
    explicit CSystemSetup(CWnd* parent = nullptr);

    // Load (nonzero) or store (0) the two values; TRUE when done.
    BOOL SerializeSysSetup(BOOL load);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnClickedOk();

    DECLARE_MESSAGE_MAP()
};
