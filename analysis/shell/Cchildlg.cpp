/*
 * Leads the user from exam item through catheter to the start of the examination. The chosen item
 * is split into g_perfusionType and g_testType, the catheter choice calls back into LoadCatheter,
 * which fills the sensor globals from the database, and OnStartExam opens the study view once
 * patient, test type and catheter are set. The steps pass their results on through globals and
 * m_catheterText. Changing the exam item empties that text, so a catheter must be chosen again
 * before an examination can start.
 */
#include "analysis/shell/Cchildlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/PatientColumns.h"
#include "analysis/shell/ShellStatement.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyview/CatheterChoice.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowScrollBar.h"
#include "resources/Velcora/resource.h"

namespace {

// SplitExamItem cuts these texts at fixed places, so each needs the same form: a prefix of equal
// length, one hyphen, then the test type.
const char* const kExamItems[] = {"液态-食管测压",   "固态-食管测压",     "液态-肛直肠测压", "固态-肛直肠测压",
                                  "液态-ODDIS测压",  "固态-ODDIS测压",    "液态-十二指肠测压", "固态-十二指肠测压",
                                  "液态-结肠测压",   "固态-结肠测压"};

// Ties the type text of the sensor table to the globals that receive its rows. The pointers lead
// straight into shared state, and the spacing vector must have its size before rows are stored.
struct SensorKind {
    const char* type;  // 传感器类型
    CString* names;
    CString* positions;
    std::vector<float>* spacing;
};

// A count field as a whole number: one that holds no number counts as 0.
int CountField(const CString& text)
{
    int value = 0;
    return ParseWholeNumber(text, value) ? value : 0;
}

// Channel order of a kind's rows: upper-gut studies list the pressure rows from the top and
// the other kinds from the bottom; lower-gut studies the other way round.
bool ReversedOrder(bool pressure)
{
    // For 食管测压 pressure rows keep their order and the other kinds are reversed; for 结肠测压 it is the
    // opposite. g_testType must be set before this is asked.
    const bool lowerGut = g_testType == "肛直肠测压" || g_testType == "生物反馈" || g_testType == "结肠测压";
    return pressure ? lowerGut : !lowerGut;
}

} // namespace

BEGIN_MESSAGE_MAP(Cchildlg, CDialog)
    ON_CBN_SELCHANGE(IDC_NAV_EXAM_ITEM, OnSelchangeExamItem)
    ON_BN_CLICKED(IDC_NAV_SELECT_CATHETER, OnSelectCatheter)
    ON_BN_CLICKED(IDC_NAV_START, OnStartExam)
    ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

Cchildlg::Cchildlg(CWnd* parent) : CDialog(IDD_NAVIGATION, parent)
{
    // The other methods cast this to the main window type and skip their main window step when the
    // cast gives null.
    g_mainDialog = parent;
}

BOOL Cchildlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    g_navigationPanelWidth = client.Width();
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_NAV_EXAM_ITEM))) {
        combo->ResetContent();
        for (const char* item : kExamItems)
            combo->AddString(item);
    }
    return TRUE;
}

void Cchildlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_NAV_PATIENT_NO, m_patientNo);
    DDX_Text(dx, IDC_NAV_PATIENT_NAME, m_patientName);
    DDX_CBString(dx, IDC_NAV_EXAM_ITEM, m_examItem);
    DDX_Text(dx, IDC_NAV_CATHETER_TEXT, m_catheterText);
    DDX_Control(dx, IDC_NAV_START, m_startButton);
}

// Takes the first four bytes as perfusion type, drops the fifth and keeps the rest as test type.
// In a double-byte Chinese code page 液态-食管测压 thus gives 液态 and 食管测压. A text of five bytes or fewer
// gives an empty test type and FALSE, but both globals have been overwritten by then.
BOOL Cchildlg::SplitExamItem()
{
    g_perfusionType = m_examItem.Left(4);
    g_testType = m_examItem.GetLength() > 5 ? m_examItem.Mid(5) : CString();
    return !g_perfusionType.IsEmpty() && !g_testType.IsEmpty();
}

void Cchildlg::SetStatusPane(int pane, const CString& text)
{
    if (auto* main = dynamic_cast<CTESTDlg*>(g_mainDialog))
        main->m_statusBar.SetPaneText(pane, text);
}

void Cchildlg::OnSelchangeExamItem()
{
    UpdateData(TRUE);
    SplitExamItem();
    SetStatusPane(1, "检查项目:  " + m_examItem);
    // OnStartExam refuses an empty catheter text, so a catheter chosen for the previous item
    // cannot be used unnoticed.
    m_catheterText.Empty();
    UpdateData(FALSE);
}

// The catheter the library's choice dialog returned, loaded into the study model.
int Cchildlg::LoadChosenCatheter(int catheterId)
{
    // This function is handed to the choice dialog as a plain callback and has no panel of its
    // own, so it reaches the panel through the main window.
    auto* main = dynamic_cast<CTESTDlg*>(g_mainDialog);
    if (!main || !main->m_navigationPanel.LoadCatheter(catheterId)) {
        AfxMessageBox("测压导管配置失败!");
        // The id 0 makes OnSelectCatheter show an empty catheter text instead of the failed
        // choice.
        g_selectedCatheterId = 0;
        return FALSE;
    }
    return TRUE;
}

void Cchildlg::OnSelectCatheter()
{
    try {
        UpdateData(TRUE);
        if (!SplitExamItem())
            return;
        if (!ChooseCatheterThroughLibrary(this, LoadChosenCatheter))
            return;
        // LoadCatheter has already run inside the choice dialog's callback, so the test type and
        // model shown here are those of the catheter, not necessarily those of the exam item.
        m_catheterText = g_selectedCatheterId > 0 ? "测压导管:  " + g_testType + " " + g_catheterModel : CString();
        if (g_catheterScanSetup.scanMode) {
            const CString code = g_catheterScanSetup.catheterCode;
            // The limit is strict: 50 stored studies pass, 51 give the message. Emptying the text
            // also keeps OnStartExam from going on.
            if (CheckCatheterUseCount(code) > 50) {
                m_catheterText.Empty();
                AfxMessageBox("当前导管编号为" + code + "超出有效使用次数，如果继续使用将有未知风险，请更换导管!");
            }
        }
        SetStatusPane(2, m_catheterText);
        UpdateData(FALSE);
    } catch (_com_error& e) {
        CString text;
        text.Format("警告:调用导管编辑发生意外出错。错误信息:%s", (const char*)e.Description());
        AfxMessageBox(text);
    }
}

// Counts the stored studies that carry this catheter number. It gives -1 while scan mode is off,
// and 0 for an empty number or a query that could not be opened, so neither case reaches the
// warning.
int Cchildlg::CheckCatheterUseCount(const CString& catheterCode)
{
    if (!g_catheterScanSetup.scanMode)
        return -1;
    if (catheterCode.IsEmpty())
        return 0;
    if (!(CShellStatement("SELECT * FROM Study WHERE 导管编号=?") << _variant_t(catheterCode)).Open())
        return 0;
    int count = 0;
    for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext())
        ++count;
    return count;
}

// Reads the catheter's main row for the sensor counts, sizes the vectors by them, then reads the
// sensor rows kind by kind. The globals are changed along the way, so after FALSE they can hold a
// mixture of old and new values.
BOOL Cchildlg::LoadCatheter(int catheterId)
{
    if (!(CShellStatement("SELECT 导管编号,导管名称,Pressure传感器数,Impedance传感器数,pH传感器数,"
                          "Temperature传感器数,导管名称,导管型号 FROM 导管主表 WHERE 导管编号=?")
          << _variant_t((long)catheterId))
             .Open())
        return FALSE;
    CString fields[8];
    // If there are several rows the last one stays. Without a row the fields remain empty, the
    // pressure count becomes 0 and the catheter is refused below.
    for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext())
        for (int i = 0; i < 8; ++i)
            fields[i] = VariantToText(g_recordset->GetCollect(_variant_t((long)i)));

    g_pressureSensorCount = CountField(fields[2]);
    if (g_pressureSensorCount <= 0) {
        AfxMessageBox("系统检测到测压传感数为0,请检查测压导管");
        g_pressureSensorCount = 0;
        return FALSE;
    }
    g_sensorSpacing.assign((size_t)g_pressureSensorCount, 0.0f);
    g_channelVisible.assign((size_t)g_pressureSensorCount, 1);
    // There is one impedance channel fewer than sensors: 8 sensors give 7 channels. No sensors
    // give -1, which std::max turns into an empty vector and the loop below skips.
    g_impedanceChannelCount = CountField(fields[3]) - 1;
    g_impedanceSensorSpacing.assign((size_t)std::max(g_impedanceChannelCount, 0), 0.0f);
    g_phSensorCount = CountField(fields[4]);
    g_phSensorSpacing.assign((size_t)std::max(g_phSensorCount, 0), 0.0f);
    g_temperatureSensorCount = CountField(fields[5]);
    g_temperatureSensorSpacing.assign((size_t)std::max(g_temperatureSensorCount, 0), 0.0f);
    // Has to be set before the sensor rows are read, because ReversedOrder decides by it.
    g_testType = fields[6];
    g_catheterModel = fields[7];

    const SensorKind kinds[] = {
        {"Pressure传感器数", g_pressureSensorNames, g_pressureSensorPositions, &g_sensorSpacing},
        {"Impedance传感器数", g_impedanceSensorNames, g_impedanceSensorPositions, &g_impedanceSensorSpacing},
        {"pH传感器数", g_phSensorNames, g_phSensorPositions, &g_phSensorSpacing},
        {"Temperature传感器数", g_temperatureSensorNames, g_temperatureSensorPositions, &g_temperatureSensorSpacing}};
    const int counts[] = {g_pressureSensorCount, g_impedanceChannelCount, g_phSensorCount, g_temperatureSensorCount};
    for (int k = 0; k < 4; ++k) {
        // The name and position arrays have a fixed size, so rows beyond kMaxSensorLabels are not
        // stored.
        const int n = std::min(counts[k], (int)kMaxSensorLabels);
        if (n <= 0)
            continue;
        // The ascending order matters, since a row's place in the result becomes its channel
        // index.
        if (!(CShellStatement("select 序号,通道名称,传感器位置,间距 from 导管从表 where 导管编号=? and 传感器类型=? "
                              "order by 序号 asc")
              << _variant_t((long)catheterId) << _variant_t(kinds[k].type))
                 .Open())
            return FALSE;
        const bool reversed = ReversedOrder(k == 0);
        int r = 0;
        for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext(), ++r) {
            // With n = 3 and reversed order, rows 0, 1 and 2 go to channels 2, 1 and 0, and a
            // fourth row gives -1.
            const int i = reversed ? n - 1 - r : r;
            const float spacing = (float)std::atof(VariantToText(g_recordset->GetCollect(_variant_t(3L))));
            if (i >= 0 && i < n) {
                kinds[k].names[i] = VariantToText(g_recordset->GetCollect(_variant_t(1L)));
                kinds[k].positions[i] = VariantToText(g_recordset->GetCollect(_variant_t(2L)));
                (*kinds[k].spacing)[(size_t)i] = spacing;
            } else if (k == 1 && i == -1) {
                // In reversed order the row after the last channel lands on -1. With 8 impedance
                // sensors and 7 channels that is the eighth row, 6 - 7 = -1, and only its spacing
                // is kept.
                g_impedanceSpacing = spacing;
            }
        }
    }
    return TRUE;
}

// Checks patient, then catheter, then perfusion type; the first two explain themselves in a
// message, the last returns silently.
void Cchildlg::OnStartExam()
{
    UpdateData(TRUE);
    if (m_patientNo.IsEmpty() || m_patientName.IsEmpty()) {
        ShowMessageBox(this, "请先选择患者名字", "提醒...", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (g_testType.IsEmpty() || g_catheterModel.IsEmpty() || m_catheterText.IsEmpty()) {
        ShowMessageBox(this, "请选择检查导管类型", "提醒...", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (g_perfusionType.IsEmpty())
        return;
    if (const studytype* type = FindStudyTypeByText(g_testType))
        g_testCode = type->m_testCode;
    const CString question = "当前患者名字: " + m_patientName + "\r\n检查项目: " + g_testType +
                             "\r\n测压导管: " + g_catheterModel;
    // DoModal returns only when the study view is closed, so the list below is reloaded after the
    // examination. It is reloaded after a No as well.
    if (AfxMessageBox(question, MB_YESNO) == IDYES)
        m_studyView.DoModal();
    if (auto* main = dynamic_cast<CTESTDlg*>(g_mainDialog))
        main->LoadStudyList(g_patientId);
}

// The end of the user's resize of the panel: the horizontal scroll bar, which moves the
// controls, while it is narrower than 210 pixels.
void Cchildlg::OnExitSizeMove()
{
    ShowHorzScrollWhileNarrow(this, 210);
    // Passes the message on to the window's default handling.
    Default();
}
