#pragma once
// The mark value dialog: completes the last mark of the study right after it was placed with
// a balloon volume (and, for RAIR, whether it was felt), a catheter depth or a free text.
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

class Balloon : public CDialog {
public:
    explicit Balloon(CWnd* parent = nullptr);

    int GetResultKind() const { return m_resultKind; }
    int GetVolume() const { return m_volume; }

    CString m_label = "请输入球囊容积(ml)：";
    CString m_value;
    CString m_preset;
    int m_resultKind = 0;
    int m_volume = 0;
    bool m_presetsShown = false;
    CComboBox m_presets;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnClickedOk();
    afx_msg void OnClickedCancel();
    afx_msg void OnChangeValue();

    DECLARE_MESSAGE_MAP()

private:
    // The volume typed, stored into the last mark as the volume rule gives it.
    int StoreVolume();
    void ShowPresets(bool shown);
};
