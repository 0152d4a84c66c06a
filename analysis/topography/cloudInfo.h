#pragma once
// The info panel of the topography window (below the legend): the patient's number and
// name, the colour-range panel, the previous-mark step and the 3-D anorectal view.
#include "analysis/topography/SetColorBar.h"
#include "platform/ui/CDialog.h"

class CcloudInfo : public CDialog {
public:
    explicit CcloudInfo(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnRange();
    afx_msg void OnPreviousMark();
    afx_msg void On2D3D();

    DECLARE_MESSAGE_MAP()
};
