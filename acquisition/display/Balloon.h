#pragma once
// The value dialog of a mark just placed: a balloon or gas volume (RAIR also asks whether it
// was felt), the catheter depth at the anus or a free text. It writes into the newest event
// slot and remembers the last free text and RAIR volume for the program's run.
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

class CDrawDlg;

extern CString g_lastCustomMarkText;
extern CString g_lastRairVolumeText;

class Balloon : public CDialog {
public:
    explicit Balloon(CDrawDlg* owner);

    // 1 RAIR felt, 2 RAIR not felt, 3 catheter depth, 10 free text of a study other than
    // anorectal; 0 otherwise.
    int GetResultKind() const { return m_resultKind; }

    CString m_prompt = "请输入球囊容积(ml):";
    CString m_value;
    CString m_preset;
    BYTE m_presetMode = 0;
    int m_resultKind = 0;
    CComboBox m_presets;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnMinus();
    afx_msg void OnPlus();

    DECLARE_MESSAGE_MAP()

private:
    void FillPresetList();
    // The slot's value from the typed volume, with the warning from 300 ml on.
    void StoreVolume(int volume);
    void ShowValue(int volume);

    CDrawDlg* m_owner;
    // What the dialog last put into the edit box; the - and + buttons start from it.
    CString m_shownValue;
};
