#pragma once
// The exam-protocol dialog "检查协议配置": a placeholder page with two buttons that do
// nothing; Esc and the close box end it. Nothing is stored.
#include "platform/ui/CDialog.h"

class JIANCHAXIEYI : public CDialog {
public:
    explicit JIANCHAXIEYI(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
