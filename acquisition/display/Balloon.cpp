/*
 * Asks for the value belonging to the mark named in g_pendingMarkName. That name and g_testType
 * are read again at each stage: on opening to choose prompt and start value, on closing to choose
 * where the answer goes. The mark has to be counted in g_eventCount before the dialog closes,
 * because the answer goes to slot g_eventCount - 1. Slot texts and typed volumes are written under
 * the owner's display lock, and m_resultKind tells afterwards which kind of answer was given.
 */
#include "acquisition/display/Balloon.h"

#include <algorithm>
#include <cstdlib>

#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/MarkDialogIds.h"

// One text for all studies: what was accepted for a custom mark in one study is offered as the
// start value in the next.
CString g_lastCustomMarkText;
CString g_lastRairVolumeText;

namespace {

bool Anorectal() { return g_testType == "肛直肠测压"; }

bool OtherFreeTextStudy()
{
    return g_testType == "ODDIS测压" || g_testType == "十二指肠测压" || g_testType == "结肠测压";
}

// Find gives 0 only for a match at the very start, so a name that merely contains the prefix
// further on does not count.
bool Starts(const CString& text, const char* prefix) { return text.Find(prefix) == 0; }

} // namespace

BEGIN_MESSAGE_MAP(Balloon, CDialog)
    ON_BN_CLICKED(IDC_ACQ_BALLOON_MINUS, OnMinus)
    ON_BN_CLICKED(IDC_ACQ_BALLOON_PLUS, OnPlus)
END_MESSAGE_MAP()

Balloon::Balloon(CDrawDlg* owner) : CDialog(IDD_ACQ_BALLOON, owner), m_owner(owner) {}

void Balloon::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_ACQ_BALLOON_PRESET, m_presets);
    DDX_Text(dx, IDC_ACQ_BALLOON_PROMPT, m_prompt);
    DDX_Text(dx, IDC_ACQ_BALLOON_VALUE, m_value);
    DDX_CBString(dx, IDC_ACQ_BALLOON_PRESET, m_preset);
}

// The base call comes first because, as in MFC, it runs the data exchange that attaches m_presets,
// which FillPresetList needs. The members are set next, and UpdateData(FALSE) at the end brings
// them into the controls. A mark name that no branch knows keeps the default prompt.
BOOL Balloon::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_resultKind = 0;
    m_presetMode = 0;
    const CString& name = g_pendingMarkName;
    bool stepButtons = false;
    if (g_testType == "食管测压" && (name == "Define Mark" || name == "UES Manometry")) {
        const bool ues = name == "UES Manometry";
        m_prompt = ues ? "请输入UES测压内容:" : "请输入自定义内容:";
        SetWindowText(ues ? "UES测压自定义内容 " : "食管测压自定义内容 ");
        m_value = g_lastCustomMarkText;
    } else if (OtherFreeTextStudy() && name == "Define Mark") {
        m_prompt = "请输入自定义内容:";
        SetWindowText(g_testType + "自定义内容 ");
        m_value = g_lastCustomMarkText;
    } else if (Anorectal()) {
        if (name == "RAIR") {
            // For RAIR both buttons are answers, felt and not felt, so OnCancel also stores a
            // volume.
            SetDlgItemText(IDOK, "有感觉");
            SetDlgItemText(IDCANCEL, "无感觉");
            m_prompt = "请输入RAIR气体容积(ml):";
            m_value = g_lastRairVolumeText;
            stepButtons = true;
        } else if (Starts(name, "Sensation")) {
            m_prompt = "请输入感觉测试气体容积(ml):";
            m_value.Empty();
        } else if (name == "Catheter") {
            m_prompt = "请输入肛门口导管刻度(cm)：";
            m_value.Format("%.1f", g_catheterDepthCopy);
        } else if (name == "Define Mark") {
            m_prompt = "请输入自定义内容:";
            SetWindowText("肛直肠测压自定义内容 ");
            m_value = g_lastCustomMarkText;
        }
    }
    for (UINT id : {IDC_ACQ_BALLOON_MINUS, IDC_ACQ_BALLOON_PLUS})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(stepButtons ? SW_SHOW : SW_HIDE);
    FillPresetList();
    // Start point of the - and + buttons: with "30" offered, the first + shows 35.
    m_shownValue = m_value;
    UpdateData(FALSE);
    return TRUE;
}

// Swaps the edit box for the list of ready texts in oesophageal studies recorded with fewer than
// 24 channels. m_presetMode then makes OnOK take the list's text instead of m_value.
void Balloon::FillPresetList()
{
    const bool presets = g_testType == "食管测压" && g_recordedChannelCount < 24;
    GetDlgItem(IDC_ACQ_BALLOON_VALUE)->ShowWindow(presets ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_ACQ_BALLOON_PRESET)->ShowWindow(presets ? SW_SHOW : SW_HIDE);
    if (!presets)
        return;
    for (const char* text : {"腹痛", "肠鸣", "排气", "进餐", "进餐结束", "入睡"})
        m_presets.AddString(text);
    m_presetMode = 1;
}

void Balloon::StoreVolume(int volume)
{
    // Without a newest slot inside the table nothing is stored, and the 300 ml warning is left out
    // too.
    if (g_eventCount <= 0 || g_eventCount > (int)g_eventSlots.size())
        return;
    {
        // The lock ends with this block, before the message box: held any longer, it would block
        // the other users of the display lock until the user closes the box.
        std::lock_guard<std::recursive_mutex> lock(m_owner->DisplayLock());
        g_eventSlots[g_eventCount - 1].value = std::max(volume, 0);
    }
    if (volume >= 300)
        ShowMessageBox(this, "当前气囊容积大于300ml,请注意气囊破裂!", nullptr, MB_OK | MB_ICONINFORMATION);
}

// Takes the answer according to study and mark name. An anorectal answer left empty changes no
// volume or depth and leaves the result kind at 0; in the other studies even an empty text
// replaces the slot's text.
void Balloon::OnOK()
{
    UpdateData(TRUE);
    const CString& name = g_pendingMarkName;
    eventslot* slot = g_eventCount > 0 && g_eventCount <= (int)g_eventSlots.size() ? &g_eventSlots[g_eventCount - 1]
                                                                                  : nullptr;
    auto setText = [&](const CString& text) {
        if (!slot)
            return;
        std::lock_guard<std::recursive_mutex> lock(m_owner->DisplayLock());
        slot->text = text;
    };
    if (Anorectal()) {
        if (name == "Define Mark") {
            m_resultKind = 0;
            setText(m_value);
            g_lastCustomMarkText = m_value;
        }
        if (!m_value.IsEmpty()) {
            StoreVolume(std::atoi(m_value));
            if (name == "RAIR") {
                m_resultKind = 1;
                g_lastRairVolumeText = m_value;
            } else if (name == "Catheter") {
                const float depth = (float)std::atof(m_value);
                // atof gives 0 for text that does not start with a number, so such input leaves
                // the depth in use unchanged.
                if (depth > 0.0f) {
                    g_catheterDepth = g_catheterDepthCopy = depth;
                    m_owner->ApplyCatheterDepth(depth, false);
                }
                m_resultKind = 3;
            }
        }
    } else if (g_testType == "食管测压" || OtherFreeTextStudy()) {
        if (m_presetMode)
            m_value = m_preset;
        setText(m_value);
        g_lastCustomMarkText = m_value;
        m_resultKind = 10;
    }
    EndDialog(IDOK);
}

// In anorectal studies this is more than a dismissal: a RAIR volume is kept as not felt with kind
// 2, a custom mark keeps its typed text, and marks other than RAIR get the value 0. In other
// studies the slot stays as it was.
void Balloon::OnCancel()
{
    UpdateData(TRUE);
    const CString& name = g_pendingMarkName;
    if (Anorectal() && g_eventCount > 0 && g_eventCount <= (int)g_eventSlots.size()) {
        eventslot& slot = g_eventSlots[g_eventCount - 1];
        if (name == "Define Mark") {
            std::lock_guard<std::recursive_mutex> lock(m_owner->DisplayLock());
            slot.text = m_value;
        }
        if (name == "RAIR") {
            if (!m_value.IsEmpty()) {
                StoreVolume(std::atoi(m_value));
                m_resultKind = 2;
            }
            g_lastRairVolumeText = m_value;
        } else {
            slot.value = 0;
        }
    }
    EndDialog(IDCANCEL);
}

void Balloon::ShowValue(int volume)
{
    m_value.Format("%d", volume);
    m_shownValue = m_value;
    SetDlgItemText(IDC_ACQ_BALLOON_VALUE, m_value);
}

void Balloon::OnMinus()
{
    // Steps of 5 that stop at 0: 3 becomes 0, not -2.
    ShowValue(std::max(std::atoi(m_shownValue) - 5, 0));
}

void Balloon::OnPlus()
{
    // Steps of 5 that stop at 60: 58 becomes 60, not 63.
    if (g_pendingMarkName == "RAIR")
        ShowValue(std::min(std::atoi(m_shownValue) + 5, 60));
}
