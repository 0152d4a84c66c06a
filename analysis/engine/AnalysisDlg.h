#pragma once
// The oesophageal analysis-parameter dialog: thresholds, windows and the LES/UES method of the
// analysis, read from and stored into the analysis-parameter file.
#include "analysis/engine/DataDeal.h"
#include "platform/ui/CDialog.h"

class CAnalysisDlg : public CDialog {
public:
    explicit CAnalysisDlg(CWnd* parent = nullptr);

    CString m_baselinePercent, m_baselineWindow, m_peakStartPercent, m_peakEndPercent;
    CString m_minAmplitude, m_waveDuration;
    int m_maxChannelMethod = 1;
    int m_wetSwallow5ml = 1, m_gelSwallow = 0, m_wetSwallow15ml = 0, m_solidSwallow = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnLoadDefaults();
    afx_msg void OnClickedOk();

    DECLARE_MESSAGE_MAP()

private:
    // TRUE copies the record into the members, FALSE puts the dialog's defaults into them.
    void TransferParams(BOOL fromRecord);
    void UpdateButtons();

    CDataDeal m_dataDeal;
};
