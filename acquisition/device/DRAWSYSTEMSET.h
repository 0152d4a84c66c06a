#pragma once
// The recording settings dialog "采样记录参数设置...": the eight recording options of the
// acquisition window, stored on OK.
#include "platform/ui/CDialog.h"

class CRecordingSettings;

class DRAWSYSTEMSET : public CDialog {
public:
    DRAWSYSTEMSET(CRecordingSettings& settings, int saveOnStop, CWnd* parent = nullptr);

    // The window takes this into its save-on-stop flag after OK; the dialog starts it from
    // the window's flag and offers no control for it, so OK leaves automatic saving as it was.
    bool IsOptionSet() const { return m_saveOnStop != 0; }
    int m_saveOnStop = 0;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnBnClickedOk();

    DECLARE_MESSAGE_MAP()

private:
    CRecordingSettings& m_settings;
};
