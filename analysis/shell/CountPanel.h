#pragma once
// A borderless one-line panel of the main window that shows a count beside its label; it
// publishes its client height for the main window's layout when it is created.
#include "platform/ui/CDialog.h"

class CCountPanel : public CDialog {
public:
    CCountPanel(UINT templateId, UINT countId, int* publishedHeight, const char* countText, CWnd* parent);

    CString m_countText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    UINT m_countId;
    int* m_publishedHeight;
};
