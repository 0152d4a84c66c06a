#pragma once
// The playback panel of the topography window (in the band below the plots): playback start
// and stop with its speed, the pressure reference, the picture snapshot, the distance axis of
// the diagram and the step to the next mark.
#include "platform/ui/CDialog.h"
#include "platform/ui/CSliderCtrl.h"

class CcloudChild : public CDialog {
public:
    explicit CcloudChild(CWnd* parent = nullptr);

    CSliderCtrl m_speedSlider;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnPlayStop();
    afx_msg void OnReferenceToggle();
    afx_msg void OnSnapshot();
    afx_msg void OnAxisMode();
    afx_msg void OnNextMark();

    DECLARE_MESSAGE_MAP()
};
