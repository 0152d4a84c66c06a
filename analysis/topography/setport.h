#pragma once
// The channel-position dialog: the anatomical position label of one pressure channel.
#include "platform/ui/CDialog.h"

class setport : public CDialog {
public:
    // channel: the index of the channel to edit; channelCount: the opener's channel count.
    setport(int channel, int channelCount, CWnd* parent = nullptr);

    CString m_label;
    CString m_caption;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();

    DECLARE_MESSAGE_MAP()

private:
    bool ChannelInRange() const;

    int m_channel;
    int m_channelCount;
};
