/*
 * Edits a range table held by reference, so OK changes the caller's vector directly. OnInitDialog
 * loads the trackbars from the table, OnHScroll mirrors them in the texts, and OK writes the
 * positions back to one channel or to all of them.
 */
#include "analysis/render/StaticWavemmHg.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Velcora/TopographyPagesIds.h"

BEGIN_MESSAGE_MAP(StaticWavemmHg, CDialog)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDCANCEL, OnBnClickedCancel)
END_MESSAGE_MAP()

StaticWavemmHg::StaticWavemmHg(std::vector<int>& ranges, int index, int channelCount, CWnd* parent)
    : CDialog(IDD_WAVE_AMPLITUDE, parent), m_ranges(ranges), m_index(index), m_channelCount(channelCount)
{
}

void StaticWavemmHg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_AMPLITUDE_MAX, m_maxSlider);
    DDX_Control(dx, IDC_AMPLITUDE_BASELINE, m_baselineSlider);
    DDX_Text(dx, IDC_AMPLITUDE_MAX_TEXT, m_maxText);
    DDX_Text(dx, IDC_AMPLITUDE_BASELINE_TEXT, m_baselineText);
}

// Entries outside the table read as 0 and are not written.
int StaticWavemmHg::Entry(int i) const
{
    return i >= 0 && i < static_cast<int>(m_ranges.size()) ? m_ranges[i] : 0;
}

void StaticWavemmHg::Store(int i, int value)
{
    // The check drops writes when m_channelCount exceeds the table: with 20 entries, channels 10
    // and up are skipped.
    if (i >= 0 && i < static_cast<int>(m_ranges.size()))
        m_ranges[i] = value;
}

BOOL StaticWavemmHg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the slider members, so it precedes their
    // setup.
    CDialog::OnInitDialog();
    // The range is set before the position because a trackbar limits its position to the current
    // range.
    m_maxSlider.SetRange(100, 300);
    m_maxSlider.SetTicFreq(10);
    m_maxSlider.SetPos(Entry(m_index));
    m_maxText.Format("%d", Entry(m_index));
    m_baselineSlider.SetRange(-10, 90);
    m_baselineSlider.SetTicFreq(10);
    m_baselineSlider.SetPos(Entry(m_index + 1));
    m_baselineText.Format("%d", Entry(m_index + 1));
    UpdateData(FALSE);
    return TRUE;
}

// The texts follow the trackbars; the table changes on OK only.
void StaticWavemmHg::OnHScroll(UINT, UINT, CScrollBar*)
{
    m_maxText.Format("%d", m_maxSlider.GetPos());
    m_baselineText.Format("%d", m_baselineSlider.GetPos());
    SetDlgItemText(IDC_AMPLITUDE_MAX_TEXT, m_maxText);
    SetDlgItemText(IDC_AMPLITUDE_BASELINE_TEXT, m_baselineText);
}

void StaticWavemmHg::OnBnClickedOk()
{
    const int maximum = m_maxSlider.GetPos();
    const int baseline = m_baselineSlider.GetPos();
    if (IsDlgButtonChecked(IDC_AMPLITUDE_ALL)) {
        // Channel 3, for example, fills entries 6 and 7.
        for (int ch = 0; ch < m_channelCount; ++ch) {
            Store(2 * ch, maximum);
            Store(2 * ch + 1, baseline);
        }
    } else {
        Store(m_index, maximum);
        Store(m_index + 1, baseline);
    }
    // EndDialog is called directly, so the texts are not read back; the values come from the
    // trackbars.
    EndDialog(IDOK);
}

void StaticWavemmHg::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}
