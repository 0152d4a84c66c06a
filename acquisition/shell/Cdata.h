#pragma once
// The one-line panel under the search panel of the main window with the number of patient
// records the last query found ("当前患者记录数："). Created, it records its window height and
// width for the main window's layout.
#include "platform/ui/CDialog.h"

class Cdata : public CDialog {
public:
    explicit Cdata(CWnd* parent = nullptr);

    CString m_countText;  // static 1053

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
