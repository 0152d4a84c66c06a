/*
 * Prepares an examination: exam kind, doctor and catheter are chosen here and left in globals that
 * describe the coming study. OnChooseCatheter runs the catheter library, and LoadCatheter then
 * reads the catheter's main row and its sensor rows into those globals. m_catheterText doubles as
 * the sign that a usable catheter is chosen; changing the exam kind empties it. OnStart checks all
 * of this, asks for confirmation and opens the acquisition window. Database reads share
 * g_recordset, so each one closes it before the next begins.
 */
#include "acquisition/shell/Cchildlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/LibraryCall.h"
#include "acquisition/shell/PatientQuery.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlg.h"
#include "common/CatheterConfigure.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowScrollBar.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

// SplitExamChoice cuts these by byte position, so each entry needs a perfusion type of two
// double-byte characters, one hyphen and then the test type.
const char* const kExamChoices[] = {"液态-食管测压",   "固态-食管测压",     "液态-肛直肠测压", "固态-肛直肠测压",
                                    "液态-ODDIS测压",  "固态-ODDIS测压",    "液态-十二指肠测压",
                                    "固态-十二指肠测压", "液态-结肠测压", "固态-结肠测压"};
constexpr int kMaxDoctors = 100;
// Also the size given to the spacing and visibility arrays, so ReadCatheterRows stores no index
// from 36 up.
constexpr int kMaxSensors = 36;
constexpr int kMaxCatheterUses = 50;
const char kRefusalCaption[] = "提醒...";

// The last text is a format with one %s for the error's description.
const LibraryCommand kCatheterChoice = {"\\Sondrel.dll", kCatheterChoiceExport, "导管配置文件丢失，请联系管理员！",
                                        "警告:调用导管编辑发生意外出错。错误信息:%s"};

// The format must hold exactly one %s, which takes the error's description.
void ShowStatementError(const char* format, const _com_error& e)
{
    CString text;
    text.Format(format, (const char*)e.Description());
    AfxMessageBox(text);
}

// Study types whose pressure rows run from the catheter tip: rows keep their order.
bool UpperGut(const CString& type)
{
    return type == "食管测压" || type == "ODDIS测压" || type == "十二指肠测压";
}

// For these types pressure rows are stored in reverse and the other sensor kinds in row order, the
// opposite of UpperGut. A type in neither group gets no sensor rows at all.
bool LowerGut(const CString& type)
{
    return type == "结肠测压" || type == "肛直肠测压" || type == "生物反馈";
}

// Gives 0 for an unknown type, which OnStart refuses.
int TestCode(const CString& type)
{
    static const struct {
        const char* type;
        int code;
    } codes[] = {{"食管测压", 1}, {"ODDIS测压", 4}, {"十二指肠测压", 5}, {"结肠测压", 6}, {"肛直肠测压", 2},
                 {"生物反馈", 3}};
    for (const auto& c : codes)
        if (type == c.type)
            return c.code;
    return 0;
}

// Only an empty value takes the default; a stored "0" stays 0.
float FloatOr(const _variant_t& value, float empty)
{
    const CString text = VariantToText(value);
    return text.IsEmpty() ? empty : (float)atof(text);
}

} // namespace

BEGIN_MESSAGE_MAP(Cchildlg, CDialog)
    ON_CBN_SELCHANGE(IDC_EXAM_KIND, OnExamSelChange)
    ON_CBN_SELCHANGE(IDC_DOCTOR, OnDoctorSelChange)
    ON_BN_CLICKED(IDC_CHOOSE_CATHETER, OnChooseCatheter)
    ON_BN_CLICKED(IDC_START_EXAM, OnStart)
    ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

Cchildlg::Cchildlg(CWnd* parent) : CDialog(IDD_CHILDLG, parent)
{
}

BOOL Cchildlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    g_childPanelWidth = window.Width();
    m_examCombo.ResetContent();
    for (const char* choice : kExamChoices)
        m_examCombo.AddString(choice);
    // The combo must already be attached to its control, which the base OnInitDialog does through
    // DoDataExchange.
    LoadDoctors();
    return TRUE;
}

void Cchildlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_EXAM_KIND, m_examCombo);
    DDX_Control(dx, IDC_DOCTOR, m_doctorCombo);
    DDX_Text(dx, IDC_PATIENT_NUMBER, m_patientId);
    DDX_Text(dx, IDC_PATIENT_NAME, m_patientName);
    DDX_CBString(dx, IDC_EXAM_KIND, m_examChoice);
    DDX_Text(dx, IDC_CATHETER_TEXT, m_catheterText);
    DDX_CBString(dx, IDC_DOCTOR, m_doctorName);
}

// Does nothing until a status bar is set and its window exists.
void Cchildlg::SetStatusPane(int pane, const CString& text)
{
    if (m_statusBar && m_statusBar->m_hWnd)
        m_statusBar->SetPaneText(pane, text);
}

// Returns 0 when the query fails and 1 otherwise, even if the table holds no doctor.
int Cchildlg::LoadDoctors()
{
    m_doctorCombo.ResetContent();
    int count = 0;
    BOOL truncated = FALSE;
    try {
        CPatientQuery query;
        query.m_statement = "SELECT 医生姓名 FROM Person";
        if (!query.Open())
            return 0;
        for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext(), ++count) {
            // Tested before adding: at the 101st row count is 100, so exactly 100 names are listed
            // and a table of just 100 brings no message.
            if (count == kMaxDoctors) {
                truncated = TRUE;
                break;
            }
            m_doctorCombo.AddString(VariantToText(g_recordset->GetCollect(0L)));
        }
        g_recordset->Close();
    } catch (_com_error& e) {
        ShowStatementError("警告:查询医生信息失败。错误信息:%s", e);
        return 0;
    }
    if (truncated)
        ShowMessageBox(this, "医生人数超过100位，医生列表只列出前100位医生。", "信息提示", MB_OK);
    m_doctorName.Empty();
    if (m_doctorCombo.GetCount() > 0) {
        m_doctorCombo.SetCurSel(0);
        // SetCurSel sends no selection-change message, so OnDoctorSelChange does not run and the
        // name and g_examDoctor are set by hand.
        m_doctorCombo.GetLBText(0, m_doctorName);
    }
    g_examDoctor = m_doctorName;
    return 1;
}

void Cchildlg::SplitExamChoice()
{
    // For "液态-食管测压" the first four bytes give "液态", byte 4 is the hyphen and byte 5 onward gives
    // "食管测压". A choice of five bytes or fewer leaves the test type empty.
    g_perfusionType = m_examChoice.Left(4);
    g_testType = m_examChoice.GetLength() > 5 ? m_examChoice.Mid(5) : CString();
}

void Cchildlg::OnExamSelChange()
{
    UpdateData(TRUE);
    SplitExamChoice();
    SetStatusPane(1, "检查项目:  " + m_examChoice);
    // A catheter chosen for the previous exam kind no longer counts; OnStart refuses until a new
    // one is chosen.
    m_catheterText.Empty();
    UpdateData(FALSE);
}

void Cchildlg::OnDoctorSelChange()
{
    UpdateData(TRUE);
    g_examDoctor = m_doctorName;
}

void Cchildlg::OnChooseCatheter()
{
    UpdateData(TRUE);
    // LoadCatheter replaces g_testType with the catheter's own value, so the exam choice is split
    // again before each selection.
    SplitExamChoice();
    if (g_perfusionType.IsEmpty() || g_testType.IsEmpty())
        return;
    // Stays TRUE when the user picks no catheter: an id of 0 or less skips LoadCatheter and counts
    // as result 1, so no failure is reported.
    BOOL loaded = TRUE;
    bool mismatch = false;
    // The library writes the scanned code into a buffer of its own size.
    char code[kCatheterCodeSize] = {};
    // Copying one byte less than the size keeps the final zero of the cleared buffer, so the code
    // stays terminated however long it is.
    std::strncpy(code, g_catheterScanSetup.catheterCode, kCatheterCodeSize - 1);
    const BOOL called = CallLibrary<ShowCatheterConfigureFromProc>(kCatheterChoice, [&](ShowCatheterConfigureFromProc show) {
        g_selectedCatheterId = show(g_connection, g_testType, g_perfusionType, g_catheterScanSetup.scanMode, code);
        const int result = g_selectedCatheterId > 0 ? LoadCatheter(g_selectedCatheterId) : 1;
        // The mismatch result has to be told apart before the plain success test, since it is
        // neither success nor an ordinary failure.
        if (result == kPerfusionMismatch)
            mismatch = true;
        else if (!result)
            loaded = FALSE;
    });
    if (!called)
        return;
    // LoadCatheter has already told the user why, so this only resets the choice and shows the
    // catheter as not ready.
    if (mismatch) {
        g_selectedCatheterId = 0;
        m_catheterText.Empty();
        SetStatusPane(2, "测压导管:  未就绪");
        UpdateData(FALSE);
        return;
    }
    if (!loaded) {
        ShowMessageBox(this, "测压导管配置失败!", AfxGetAppName(), MB_OK);
        return;
    }
    // The buffer is the library's way of returning a scanned code; outside scan mode the stored
    // code is left alone.
    if (g_catheterScanSetup.scanMode)
        g_catheterScanSetup.catheterCode = code;
    m_catheterText = g_selectedCatheterId > 0 ? "测压导管:  " + g_testType + " " + g_catheterModel : CString();
    // The limit is exceeded from 51 recorded studies; 50 still passes. Emptying the text makes
    // OnStart refuse this catheter.
    if (g_catheterScanSetup.scanMode && CheckCatheterUses(g_catheterScanSetup.catheterCode) > kMaxCatheterUses) {
        m_catheterText.Empty();
        ShowMessageBox(this,
                       "当前导管编号为" + g_catheterScanSetup.catheterCode +
                           "超出有效使用次数，如果继续使用将有未知风险，请更换导管!",
                       AfxGetAppName(), MB_OK);
    }
    SetStatusPane(2, m_catheterText);
    // Cleared first, so the flag does not keep the previous catheter's state while the new table
    // loads.
    g_solidParamsLoaded = 0;
    g_solidParamsLoaded = CTESTDlg::LoadSolidCatheterTable(g_catheterModel) ? 1 : 0;
    UpdateData(FALSE);
}

// Counts the studies recorded with this catheter code. Outside scan mode it gives -1, which never
// exceeds the limit; an empty code or a failed query gives 0.
int Cchildlg::CheckCatheterUses(const CString& code)
{
    if (!g_catheterScanSetup.scanMode)
        return -1;
    if (code.IsEmpty())
        return 0;
    int uses = 0;
    try {
        CPatientQuery query;
        query.m_statement = "SELECT COUNT(*) FROM Study WHERE 导管编号 = ?";
        query.m_values.push_back(_variant_t(code));
        if (!query.Open())
            return 0;
        if (!g_recordset->GetadoEOF())
            uses = atoi(VariantToText(g_recordset->GetCollect(0L)));
        g_recordset->Close();
    } catch (_com_error& e) {
        ShowStatementError("警告:查询导管使用次数失败。错误信息:%s", e);
        return 0;
    }
    return uses;
}

// Returns 1 on success, 0 on failure and kPerfusionMismatch when the catheter does not suit the
// exam. The perfusion check comes before any study global is written, and the sensor counts are
// checked before the arrays are rebuilt and the sensor rows read.
int Cchildlg::LoadCatheter(int id)
{
    CString values[12];
    try {
        CPatientQuery query;
        query.m_statement = "SELECT 导管编号, 导管名称, Pressure传感器数, Impedance传感器数, pH传感器数, "
                            "Temperature传感器数, 导管名称, 导管型号, 放大系数, 温度基线, 温度线性, 测压方式 "
                            "FROM 导管主表 WHERE 导管编号 = ?";
        query.m_values.push_back(_variant_t((long)id));
        if (!query.Open())
            return 0;
        // Gain, temperature baseline and temperature slope for empty columns. If no row matches
        // the id, the texts stay empty, the pressure count becomes 0 and the catheter is refused
        // below.
        float numbers[3] = {1.1f, 0.0f, 1.0f};
        for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext()) {
            for (long c = 0; c < 12; ++c)
                values[c] = VariantToText(g_recordset->GetCollect(c));
            numbers[0] = FloatOr(g_recordset->GetCollect(8L), 1.1f);
            numbers[1] = FloatOr(g_recordset->GetCollect(9L), 0.0f);
            numbers[2] = FloatOr(g_recordset->GetCollect(10L), 1.0f);
        }
        g_recordset->Close();

        // A water-perfused exam recorded on a solid catheter (or the reverse) is wrong data.
        const CString& mode = values[11];
        // Compared only when both sides name a known perfusion type, so a catheter with an empty
        // or other mode passes.
        if ((mode == "液态" || mode == "固态") && (g_perfusionType == "液态" || g_perfusionType == "固态") &&
            mode != g_perfusionType) {
            ShowMessageBox(this,
                           "所选测压导管" + values[7] + "为" + mode + "导管，与当前检查项目“" + g_perfusionType +
                               g_testType + "”的灌注方式不符，请选择" + g_perfusionType + "测压导管！",
                           "信息提示...", MB_OK | MB_ICONINFORMATION);
            return kPerfusionMismatch;
        }

        const int pressure = atoi(values[2]);
        g_pressureSensorCount = pressure;
        if (pressure < 1) {
            ShowMessageBox(this, "系统检测到测压传感数为0,请检查测压导管", AfxGetAppName(), MB_OK);
            return 0;
        }
        // Impedance channels lie between neighbouring impedance sensors; none without sensors.
        const int impedance = std::max(atoi(values[3]) - 1, 0);
        const int ph = atoi(values[4]);
        const int temperature = atoi(values[5]);
        // The study model holds 36 sensors of each kind.
        if (pressure > kMaxSensors || impedance > kMaxSensors || ph < 0 || ph > kMaxSensors || temperature < 0 ||
            temperature > kMaxSensors) {
            ShowMessageBox(this, "测压导管传感器数超出范围，每种传感器最多36个，请检查测压导管", AfxGetAppName(),
                           MB_OK);
            return 0;
        }
        // Every array is refilled with defaults, so spacings of the previous catheter vanish and a
        // sensor without a row keeps 1, or 2 for impedance.
        g_sensorSpacing.assign(kMaxSensors, 1.0f);
        g_impedanceSensorSpacing.assign(kMaxSensors, 2.0f);
        g_phSensorSpacing.assign(kMaxSensors, 1.0f);
        g_temperatureSensorSpacing.assign(kMaxSensors, 1.0f);
        g_sensorShown.assign(kMaxSensors, true);
        // This counts channels, not sensors: 5 impedance sensors give 4 channels, while 1 or 0
        // sensors give none.
        g_impedanceChannelCount = impedance;
        g_phSensorCount = ph;
        g_temperatureSensorCount = temperature;
        // Must be set before the rows are read, because UpperGut decides their direction from it
        // and ReadCatheterRows tests it again.
        g_testType = values[1];
        g_catheterModel = values[7];
        g_catheterGain = numbers[0];
        g_temperatureBaseline = numbers[1];
        g_temperatureLinear = numbers[2];

        // Pressure rows run opposite to the other kinds, whichever group the type is in. The chain
        // stops at the first failed read, and kinds without sensors are skipped.
        if (!ReadCatheterRows(id, "Pressure传感器数", pressure, UpperGut(g_testType) ? 1 : -1) ||
            (impedance > 0 && !ReadCatheterRows(id, "Impedance传感器数", impedance, UpperGut(g_testType) ? -1 : 1)) ||
            (ph > 0 && !ReadCatheterRows(id, "pH传感器数", ph, UpperGut(g_testType) ? -1 : 1)) ||
            (temperature >= 1 &&
             !ReadCatheterRows(id, "Temperature传感器数", temperature, UpperGut(g_testType) ? -1 : 1)))
            return 0;
    } catch (_com_error& e) {
        ShowStatementError("警告:查询导管信息失败。错误信息:%s", e);
        return 0;
    }
    return 1;
}

// Row r goes to index r (direction 1) or count - 1 - r (direction -1); rows whose index falls
// outside the arrays are not stored, an impedance row below index 0 gives g_impedanceSpacing.
BOOL Cchildlg::ReadCatheterRows(int id, const char* kind, int count, int direction)
{
    // Any other test type counts as success with nothing read, leaving the default spacings in
    // place.
    if (!UpperGut(g_testType) && !LowerGut(g_testType))
        return TRUE;
    // Pressure is the starting choice; the branches below switch all three targets together so
    // that names, positions and spacings stay in step.
    CString* names = g_pressureSensorNames;
    CString* positions = g_pressureSensorPositions;
    std::vector<float>* spacings = &g_sensorSpacing;
    const bool impedance = std::strcmp(kind, "Impedance传感器数") == 0;
    if (impedance) {
        names = g_impedanceSensorNames;
        positions = g_impedanceSensorPositions;
        spacings = &g_impedanceSensorSpacing;
    } else if (std::strcmp(kind, "pH传感器数") == 0) {
        names = g_phSensorNames;
        positions = g_phSensorPositions;
        spacings = &g_phSensorSpacing;
    } else if (std::strcmp(kind, "Temperature传感器数") == 0) {
        names = g_temperatureSensorNames;
        positions = g_temperatureSensorPositions;
        spacings = &g_temperatureSensorSpacing;
    }
    // There is no catch here: a database error travels up to LoadCatheter, which reports it and
    // returns 0.
    CPatientQuery query;
    query.m_statement = "SELECT 序号, 通道名称, 传感器位置, 间距 FROM 导管从表 WHERE 导管编号 = ? AND 传感器类型 = ? "
                        "ORDER BY 序号";
    query.m_values.push_back(_variant_t((long)id));
    query.m_values.push_back(_variant_t(kind));
    if (!query.Open())
        return FALSE;
    for (int r = 0; !g_recordset->GetadoEOF(); g_recordset->MoveNext(), ++r) {
        // With count 9 and direction -1, row 0 goes to index 8 and row 8 to index 0. The row's
        // place in the sorted result counts, not its stored number.
        const int i = direction > 0 ? r : count - 1 - r;
        // A text that is no number gives 0, which CheckSensorSpacing later refuses for pressure
        // sensors after the first.
        const float spacing = (float)atof(VariantToText(g_recordset->GetCollect(3L)));
        if (i < 0 || i >= kMaxSensors) {
            // Five impedance sensors are read with count 4, so in reverse the rows go to 3, 2, 1,
            // 0 and -1; the fifth has no channel of its own and its spacing is kept here.
            if (impedance && i < 0)
                g_impedanceSpacing = spacing;
            // The loop header still moves to the next record and raises r.
            continue;
        }
        names[i] = VariantToText(g_recordset->GetCollect(1L));
        positions[i] = VariantToText(g_recordset->GetCollect(2L));
        (*spacings)[i] = spacing;
    }
    g_recordset->Close();
    return TRUE;
}

// TRUE when each pressure sensor after the first has a spacing above zero. Index 0 is not tested,
// and with no array loaded yet there is nothing to refuse.
bool Cchildlg::CheckSensorSpacing()
{
    if (g_sensorSpacing.empty())
        return true;
    // The count and the array are set separately, so the smaller one bounds the loop.
    const int n = std::min(g_pressureSensorCount, (int)g_sensorSpacing.size());
    // Written as a negated comparison so that a NaN spacing is refused as well as zero and
    // negative ones.
    for (int i = 1; i < n; ++i)
        if (!(g_sensorSpacing[i] > 0.0f))
            return false;
    return true;
}

// The members follow the controls through their handlers; the main window's examination
// commands set the patient and the doctor before they call this.
void Cchildlg::OnStart()
{
    // Returns nothing, so "return refuse(...)" shows the message and leaves OnStart in one
    // statement.
    auto refuse = [this](const char* text) { ShowMessageBox(this, text, kRefusalCaption, MB_OK | MB_ICONINFORMATION); };
    if (!CheckSensorSpacing()) {
        AfxMessageBox("测压导管间距信息不能为0，请重新选择导管!");
        return;
    }
    if (m_patientName.IsEmpty() || m_patientId.IsEmpty())
        return refuse("请先选择患者名字");
    if (m_doctorName.IsEmpty())
        return refuse("请选择检查操作医生");
    // The model alone is not enough: it stays set after an exam change or an overused catheter,
    // while m_catheterText is emptied in both cases.
    if (g_testType.IsEmpty() || g_catheterModel.IsEmpty() || m_catheterText.IsEmpty())
        return refuse("请选择检查导管类型");
    if (g_perfusionType.IsEmpty())
        return;
    // Stored before the test, so an unknown type also leaves 0 in the global.
    g_testCode = TestCode(g_testType);
    if (g_testCode == 0)
        return refuse("当前检查项目不存在，请选择其他检查项目!");
    // Applies only to water-perfused anorectal exams, and only when "-3D" follows at least one
    // character of the model, since Find must give more than 0.
    if (g_perfusionType == "液态" && g_testType == "肛直肠测压" && g_catheterModel.Find("-3D") > 0 &&
        g_pressureSensorCount != 9) {
        ShowMessageBox(this, "当前3D肛肠测压导管错误，应为9通道3D肛肠测压导管，请重新选择！", "信息提示...", MB_OK);
        return;
    }
    CString question = "当前患者名字: " + m_patientName + "\n" + "检查项目: " + g_testType + "\n" + "测压导管: " +
                       g_catheterModel;
    // The reminder about water in the tank matters only for water-perfused exams.
    if (g_perfusionType == "液态")
        question += "\n\n注：请检查水箱中有适量的检查用水！ ";
    if (ShowMessageBox(this, question, "信息提示...", MB_YESNO) != IDYES)
        return;
    RunAcquisitionWindow();
}

// The examination is recorded in the acquisition window.
void Cchildlg::RunAcquisitionWindow()
{
    CDrawDlg window(this);
    // Runs until the window closes, so OnStart does not return before then; the window object is
    // local and goes with this call.
    window.DoModal();
}

// The end of the user's resize of the panel: the horizontal scroll bar, which moves the
// controls, while it is narrower than 210 pixels.
void Cchildlg::OnExitSizeMove()
{
    ShowHorzScrollWhileNarrow(this, 210);
    // Lets the message's default handling run as well.
    Default();
}
