/*
 * Edits one entry of g_pressureSensorPositions, picked by the channel index. The label is loaded
 * when the dialog opens and written back on OK only.
 */
#include "analysis/topography/setport.h"

#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyPagesIds.h"

BEGIN_MESSAGE_MAP(setport, CDialog)
    ON_BN_CLICKED(IDC_POSITION_OK, OnBnClickedOk)
    ON_BN_CLICKED(IDC_POSITION_CANCEL, OnBnClickedCancel)
END_MESSAGE_MAP()

setport::setport(int channel, int channelCount, CWnd* parent)
    : CDialog(IDD_CHANNEL_POSITION, parent), m_channel(channel), m_channelCount(channelCount)
{
}

void setport::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_POSITION_LABEL, m_label);
    DDX_Text(dx, IDC_POSITION_CAPTION, m_caption);
}

// Guards both the read and the write of the label array; the channel count plays no part.
bool setport::ChannelInRange() const
{
    return m_channel >= 0 && m_channel < kMaxSensorLabels;
}

BOOL setport::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (ChannelInRange())
        m_label = g_pressureSensorPositions[m_channel];
    // Numbers run against the index: of 24 channels, index 0 is P24 and index 23 is P1.
    m_caption.Format("通道位置P%d:", m_channelCount - m_channel);
    UpdateData(FALSE);
    return TRUE;
}

void setport::OnBnClickedOk()
{
    UpdateData(TRUE);
    if (m_label.IsEmpty()) {
        AfxMessageBox("通道位置不能为空！", MB_OK);
        return;
    }
    // A channel without a label slot keeps nothing, and the user is told.
    if (!ChannelInRange()) {
        AfxMessageBox("该通道没有位置记录，通道位置未保存！", MB_OK);
        // IDCANCEL tells the opener that nothing was stored, whereas an empty label keeps the
        // dialog open.
        EndDialog(IDCANCEL);
        return;
    }
    g_pressureSensorPositions[m_channel] = m_label;
    EndDialog(IDOK);
}

void setport::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}
