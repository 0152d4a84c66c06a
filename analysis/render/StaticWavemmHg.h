#pragma once
// The waveform amplitude dialog: the maximum pressure and baseline of the selected channel,
// or of all channels, in the window's range table (two entries per channel), stored on OK.
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/CSliderCtrl.h"

class StaticWavemmHg : public CDialog {
public:
    // index: the entry of the selected maximum; the baseline is the entry after it.
    StaticWavemmHg(std::vector<int>& ranges, int index, int channelCount, CWnd* parent = nullptr);

    CSliderCtrl m_maxSlider, m_baselineSlider;
    CString m_maxText = "100";
    CString m_baselineText = "0";

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();

    DECLARE_MESSAGE_MAP()

private:
    int Entry(int i) const;
    void Store(int i, int value);

    std::vector<int>& m_ranges;
    int m_index;
    int m_channelCount;
};
