#pragma once
// The expert-diagnosis settings dialog: normal ranges and limits, the diagnosis standard with
// its DCI option, the report and age modes, read from and stored into the diagnosis file.
// Nothing reaches the record before OK or "存储为默认值".
#include "analysis/engine/DataDeal.h"
#include "platform/ui/CDialog.h"

class CDiagnoseSetup : public CDialog {
public:
    explicit CDiagnoseSetup(CWnd* parent = nullptr);

    CString m_lesNormalRange, m_uesNormalRange, m_lowPressureLimit, m_highPressureLimit, m_contractionPressure;
    CString m_maleSphincterRest, m_femaleSphincterRest, m_rairVolume, m_paradoxicalPercent;
    CString m_hapcChannels, m_hapcDistance, m_lapcChannels, m_lapcSpeed, m_colonBaseline;
    int m_standard = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnClickedOk();
    afx_msg void OnLoadDefaults();
    afx_msg void OnSaveDefaults();
    afx_msg void OnChicago2012();
    afx_msg void OnChicago2014();
    afx_msg void OnMakerNorms();
    afx_msg void OnReportModeOne();
    afx_msg void OnReportModeTwo();
    afx_msg void OnReportParameters();

    DECLARE_MESSAGE_MAP()

private:
    void EnableDciOptions(BOOL enable);
    int GetDciOption() const;
    // The standard of the three radios: 2012, 2014, 2022, or 0 when none is checked.
    int ChosenStandard() const;
    int ChosenReportMode() const;
    int ChosenAgeMode(int unchanged) const;
    void TextsFromRecord();
    void TextsToRecord() const;
    void SetDefaultTexts();
    void ShowColonicFields(BOOL show);

    CDataDeal m_dataDeal;
};
