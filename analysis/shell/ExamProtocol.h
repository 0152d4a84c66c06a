#pragma once
// The exam-protocol dialog "检查协议配置": a page with two buttons; nothing is stored.
#include "platform/ui/CDialog.h"

class JIANCHAXIEYI : public CDialog {
public:
    explicit JIANCHAXIEYI(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
