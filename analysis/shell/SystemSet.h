#pragma once
// "系统设置" of the topography window: the folder that analysed studies are saved in, kept in
// AnalysisDataSavePath.0; without it the folder AnalysisDataFiles of the program folder.
#include "platform/ui/CDialog.h"

class CSystemSet : public CDialog {
public:
    explicit CSystemSet(CWnd* parent = nullptr);

    // Reads the folder (store clear) or stores the edit's text (store set); returns the folder.
    CString SerializeSavePath(BOOL store);

    afx_msg void OnBrowse();
    afx_msg void OnClickedOk();
    afx_msg void OnClickedCancel();

protected:
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
