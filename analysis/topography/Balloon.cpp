/*
 * Asks for the value that belongs to the mark placed last and writes it into the last entry of
 * g_marks. The study type and g_currentMarkKind pick the wording and the input control when the
 * dialog opens, and on closing they pick the destination: the mark's text, the mark's volume or
 * g_catheterDepth. Both button handlers first pull the controls into the members with
 * UpdateData(TRUE). The result kind and the volume stay in the members for the caller to read
 * after the dialog has ended.
 */
#include "analysis/topography/Balloon.h"

#include <cstdlib>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

bool UpperType() { return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压"; }
bool LowerType() { return g_testType == "肛直肠测压" || g_testType == "结肠测压"; }

// Null when the study has no marks, so callers test the pointer before they write through it.
markitem* LastMark() { return g_marks.empty() ? nullptr : &g_marks.back(); }

}  // namespace

BEGIN_MESSAGE_MAP(Balloon, CDialog)
    ON_BN_CLICKED(IDOK, OnClickedOk)
    ON_BN_CLICKED(IDCANCEL, OnClickedCancel)
    ON_EN_CHANGE(IDC_BALLOON_VALUE, OnChangeValue)
END_MESSAGE_MAP()

Balloon::Balloon(CWnd* parent) : CDialog(IDD_BALLOON, parent) {}

void Balloon::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_BALLOON_PRESET, m_presets);
    DDX_Text(dx, IDC_BALLOON_LABEL, m_label);
    DDX_Text(dx, IDC_BALLOON_VALUE, m_value);
    DDX_CBString(dx, IDC_BALLOON_PRESET, m_preset);
}

// The edit box and the preset list take turns: one is hidden when the other is shown.
// m_presetsShown records which of them OnClickedOk has to read.
void Balloon::ShowPresets(bool shown)
{
    GetDlgItem(IDC_BALLOON_VALUE)->ShowWindow(shown ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_BALLOON_PRESET)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    m_presetsShown = shown;
}

BOOL Balloon::OnInitDialog()
{
    // Has to run first: the base class performs the data exchange that binds m_presets to its
    // control, and AddString below needs that binding.
    CDialog::OnInitDialog();
    const CString& kind = g_currentMarkKind;
    ShowPresets(false);
    if (UpperType()) {
        if (kind == "Define Mark" || kind == "UES Manometry") {
            const bool ues = kind == "UES Manometry";
            m_label = ues ? "请输入UES测压内容:" : "请输入自定义内容:";
            SetWindowText(ues ? CString("UES测压自定义内容 ") : g_testType + "自定义内容 ");
            if (g_testType == "食管测压" && g_recordedChannelCount < 24) {
                for (const char* text : {"腹痛", "肠鸣", "排气", "进餐", "进餐结束", "入睡"})
                    m_presets.AddString(text);
                ShowPresets(true);
            }
        }
        m_value.Empty();
    } else if (LowerType()) {
        if (kind == "RAIR") {
            // For RAIR the two buttons become the answers "felt" and "not felt", so Cancel is a
            // reply here and OnClickedCancel stores the volume as well.
            SetDlgItemText(IDOK, "有感觉");
            SetDlgItemText(IDCANCEL, "无感觉");
            m_label = "请输入RAIR气体容积(ml):";
        } else if (kind.Left(9) == "Sensation" && kind.GetLength() == 10 && kind[9] >= '1' && kind[9] <= '4') {
            // Reached for "Sensation1" to "Sensation4", nine letters and one digit. A kind such as
            // "Sensation5" ends at the balloon volume label below.
            m_label = "请输入感觉测试气体容积(ml):";
        } else if (kind == "Catheter") {
            m_label = "请输入肛门口导管刻度(cm)：";
            m_value.Format("%.1f", g_catheterDepth);
        } else if (kind == "Define Mark") {
            m_label = "请输入自定义内容:";
            SetWindowText(g_testType + "自定义内容 ");
        } else {
            m_label = "请输入球囊容积(ml)：";
        }
    }
    // The label and the value set above are only members until this call copies them to the
    // controls.
    UpdateData(FALSE);
    return TRUE;
}

// Reads the leading number of the text, so "120ml" gives 120 and text without a number gives 0. A
// negative number is stored in the mark as 0. The warning comes after the store and does not undo
// it.
int Balloon::StoreVolume()
{
    const int v = std::atoi(m_value);
    if (markitem* mark = LastMark())
        mark->m_volume = v > 0 ? v : 0;
    if (v >= 300)
        MessageBox("当前气囊容积大于300ml,请注意气囊破裂!", nullptr, MB_OK);
    return v;
}

void Balloon::OnClickedOk()
{
    UpdateData(TRUE);
    const CString& kind = g_currentMarkKind;
    markitem* mark = LastMark();
    if (LowerType()) {
        // Free text is handled before the test for an empty value, so confirming an empty box
        // clears the text of the mark.
        if (kind == "Define Mark") {
            m_resultKind = 0;
            if (mark)
                mark->m_text = m_value;
            EndDialog(IDOK);
            return;
        }
        if (!m_value.IsEmpty()) {
            m_volume = StoreVolume();
            if (kind == "RAIR") {
                m_resultKind = 1;
            } else if (kind == "Catheter") {
                const double d = std::atof(m_value);
                // Zero, a negative number or text that is no number keeps the catheter depth set
                // before.
                if (d > 0)
                    g_catheterDepth = (float)d;
                m_resultKind = 3;
            } else if (kind == "其它") {
                if (mark)
                    mark->m_text = m_value;
                m_resultKind = 0;
            }
        }
    } else if (UpperType()) {
        // The edit box is hidden while presets are shown, so the choice in the list replaces its
        // text.
        if (m_presetsShown)
            m_value = m_preset;
        if (mark)
            mark->m_text = m_value;
        m_resultKind = 10;
    }
    EndDialog(IDOK);
}

void Balloon::OnClickedCancel()
{
    UpdateData(TRUE);
    const CString& kind = g_currentMarkKind;
    markitem* mark = LastMark();
    if (g_testType == "肛直肠测压") {
        if (kind == "Define Mark") {
            if (mark)
                mark->m_text = m_value;
            EndDialog(IDCANCEL);
            return;
        }
        // A volume entered for RAIR is kept with result kind 2, against kind 1 from OK. The dialog
        // still ends with IDCANCEL, so the caller has to look at the result kind to notice the
        // answer. An empty box stores nothing.
        if (kind == "RAIR") {
            if (!m_value.IsEmpty()) {
                m_volume = StoreVolume();
                m_resultKind = 2;
            }
        } else if (mark) {
            mark->m_volume = 0;
        }
    }
    EndDialog(IDCANCEL);
}

void Balloon::OnChangeValue() {}
