#pragma once
// The picture selection frame: hosts the picture window and opens the report window once
// both background documents are ready and a picture is chosen. It is not left while a
// document thread runs.
#include "platform/ui/CDialog.h"

class BitmapSelReport;

class CDialog2 : public CDialog {
public:
    explicit CDialog2(CWnd* parent = nullptr);
    ~CDialog2() override;

protected:
    BOOL OnInitDialog() override;
    // Enter and Escape take the way of the close request.
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnBrowseReport();
    afx_msg void OnClose();
    // The picture window goes with the frame, before the frame's widgets.
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    BitmapSelReport* m_pictures = nullptr;
};
