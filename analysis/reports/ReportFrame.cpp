/*
 * Prepares what the report builders hand to the outside libraries: the patient record, the
 * anorectal header, the mark texts and the settings paths. The records hold bare character
 * pointers, many of them into the global patient and study strings, so those strings must stay
 * unchanged until the library call has returned. NewReportHeader has to run before
 * FillReportHeader, which sets only some of the texts.
 */
#include "analysis/reports/ReportFrame.h"

#include "analysis/render/RenderSettings.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/Process.h"
#include "platform/ui/MessageBox.h"

namespace {

// Height and weight of "0" stand for none.
const char* MeasureText(const CString& value)
{
    // The result can point into value itself, which is why value comes by reference: a copy would
    // be gone before the pointer is read.
    return value == "0" ? "" : (const char*)value;
}

const char* OrDefault(const CString& value, const char* fallback)
{
    return value.IsEmpty() ? fallback : (const char*)value;
}

} // namespace

bool CReportFrame::CheckAnalysed()
{
    if (g_analysed)
        return true;
    AfxMessageBox("此数据还未分析!");
    return false;
}

personinfo CReportFrame::MakePersonInfo(int fieldCount)
{
    personinfo person;
    // The order must match kPersonInfoFields, because entry i goes to field i. With fieldCount 16
    // the bed number at index 15 is the last one passed on.
    const char* values[24] = {
        g_patientId, g_patientName, g_patientGender, g_patientAge, MeasureText(g_patientHeight),
        g_patientInpatientNo, g_studyDate, g_patientComplaint, MeasureText(g_patientWeight), g_patientBirthDate,
        g_patientMarried, g_patientAddress, g_patientContact, g_patientRemark, g_patientDepartment,
        g_patientBedNo, g_patientRequestNo, g_patientOutpatientNo, g_patientRecordNo, g_patientIdCardNo,
        g_patientQueueNo, g_patientExecState, g_patientRequestDate, g_patientVisitCount,
    };
    for (int i = 0; i < 24; ++i)
        person.*kPersonInfoFields[i] = i < fieldCount ? values[i] : "";
    return person;
}

esoreportheader CReportFrame::NewReportHeader()
{
    // The braces zero the numbers and null the pointers; the loops then put "" in place of the
    // null texts, so a reader finds a string in each.
    esoreportheader report{};
    for (const char*& text : report.texts)
        text = "";
    for (const char*& text : report.texts41)
        text = "";
    for (reportheadertable* table : {&report.tableA, &report.tableB, &report.tableC})
        for (const char*& name : table->names)
            name = "";
    return report;
}

void CReportFrame::FillReportHeader(esoreportheader& report, bool withAge)
{
    report.texts[0] = "******医院";
    report.texts[1] = "高分辨率肛直肠动力检查报告单";
    report.texts[2] = OrDefault(g_patientId, "2012001");
    report.texts[3] = OrDefault(g_patientName, "测试");
    report.texts[4] = g_patientGender;
    report.texts[5] = g_studyDate;
    report.texts[6] = "001";
    report.texts[7] = g_patientInpatientNo;
    report.texts[8] = " ";
    report.texts[9] = g_studyDate;
    report.texts[10] = g_patientComplaint;
    report.texts[11] = withAge ? (const char*)g_patientAge : "";
    if (g_diagnosisText.IsEmpty())
        AfxMessageBox("请查看分析结果后，再打印报告。");
    // texts41 begins at header text 41, so index 3 is text 44. The message above does not stop the
    // report.
    report.texts41[3] = g_diagnosisText;
}

CString CReportFrame::GetMarkDescription(CString kind, int value)
{
    // Volumes from 1 to 499 give a text such as "30ml". Any other value leaves it empty, and a
    // RAIR mark with -1 then ends in the bare hyphen.
    CString volume;
    if (value >= 1 && value < 500)
        volume.Format("%dml", value);
    if (kind == "Defecation")
        return "(模拟排便)";
    if (kind == "Contraction")
        return "(提肛收缩)";
    if (kind == "RAIR")
        return "(抑制性反射)-" + volume;
    if (kind == "Sensation1")
        return "(有感觉)-" + volume;
    if (kind == "Sensation2")
        return "(便意感)-" + volume;
    if (kind == "Sensation3")
        return "(窘迫感)-" + volume;
    if (kind == "Sensation4")
        return "(最大耐受感)-" + volume;
    if (kind == "Rest Pressure")
        return "(静息压)";
    // Only codes 101 and 102 have their own text; every other value gets the general one.
    if (kind == "HAPCs")
        return value == 101 ? "(晨起反射)" : value == 102 ? "(胃结肠反射)" : "(高幅蠕动收缩波)";
    if (kind == "LAPCs")
        return "(低幅蠕动收缩波)";
    if (kind == "Cookie Swallow")
        return "(固体食物)";
    if (kind == "Paste Swallow")
        return "(粘状食物)";
    if (kind == "Wet Swallow 5ml" || kind == "Wet Swallow 15ml")
        return "(湿咽)";
    if (kind == "Dry Swallow")
        return "(干咽)";
    if (kind == "Continous Swallow")
        return "(连续吞咽)";
    return CString();
}

CString CReportFrame::ModulePath()
{
    char szFilePath[MAX_PATH + 1] = {};
    GetModuleFileName(nullptr, szFilePath, MAX_PATH);
    CString path(szFilePath);
    // The + 1 keeps the backslash: "C:\App\run.exe" has its last one at index 6, and Left(7) gives
    // "C:\App\".
    return path.Left(path.ReverseFind('\\') + 1);
}

CString CReportFrame::SettingsPath(const char* fileName)
{
    return ModulePath() + "iniPara\\" + fileName;
}

void CReportFrame::ShowCallError(const char* text)
{
    AfxMessageBox(text);
}
