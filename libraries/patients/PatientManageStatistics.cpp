// The statistics command: one CSV line per examination in a date range.
#include "libraries/patients/FolvaneGlobals.h"
#include "libraries/patients/PatientExport.h"
#include "libraries/patients/PatientManage.h"
#include "platform/base/CFile.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

// Titles, the SELECT list below and kCsvColumns must agree in number and order, since the fields
// are read by position.
const char* const kHeader =
    "病人编号,病人名称,性别,年龄,身高,体重,出生年月,婚否,住址,联系方式,主要症状,住院号,备注,操作编号,操作类型,数据路径,"
    "医生,操作者,检查日期\n";
constexpr long kCsvColumns = 19;

// Dates are compared as yyyy-MM-dd text, which sorts like the dates themselves, so both end days
// count in full whatever the time of day. The inner join leaves out examinations without a patient
// row.
const char* const kStatisticsQuery =
    "SELECT PATIENT.病人编号, 病人名称, 性别, 年龄, 身高, 体重, 出生年月, 婚否, 住址, 联系方式, 主要症状, 住院号, "
    "备注, 操作编号, 操作类型, 数据路径, 医生, 操作者, 日期 AS 检查日期 FROM Study INNER JOIN Patient ON "
    "Study.病人编号 = Patient.病人编号 WHERE Format(日期, 'yyyy-MM-dd') BETWEEN ? AND ?";

// A value in double quotes; a quote inside it is doubled so that the line keeps its columns.
CString Quoted(const CString& value) {
    // The text a"b becomes "a""b".
    CString text = value;
    text.Replace("\"", "\"\"");
    return "\"" + text + "\"";
}

} // namespace

void CPatientManage::OnStatistics() {
    CPatientExport range(this);
    if (range.DoModal() != IDOK)
        return;
    const CString start = range.GetStartTime().Format("%Y-%m-%d");
    const CString end = range.GetEndTime().Format("%Y-%m-%d");
    CFileDialog save(FALSE, "csv", "Data", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "Excel文件(*.csv)|*.csv|所有文件(*.*)|*.*||", this);
    if (save.DoModal() != IDOK)
        return;
    CStdioFile file;
    if (!file.Open(save.GetPathName(), CFile::modeCreate | CFile::modeWrite | CFile::typeText)) {
        AfxMessageBox("创建文件失败！");
        return;
    }
    try {
        file.WriteString(kHeader);
        g_pRecordset.CreateInstance(ADODB::Recordset::ProgId);
        // The connection argument stays missing because ADO takes the connection from the command
        // object.
        g_pRecordset->Open(Command(kStatisticsQuery, {_variant_t(start), _variant_t(end)}), vtMissing, adOpenStatic,
                           adLockReadOnly, adCmdText);
        // The state is tested first because reading EOF on a closed recordset raises an error.
        for (; g_pRecordset->GetState() == adStateOpen && !g_pRecordset->GetadoEOF(); g_pRecordset->MoveNext()) {
            CString line;
            // A long index picks the field by its position; each field but the first gets a comma
            // in front.
            for (long c = 0; c < kCsvColumns; ++c)
                line += (c ? "," : "") + Quoted(VariantToText(g_pRecordset->GetCollect(_variant_t(c))));
            file.WriteString(line + "\n");
        }
        // Closing inside the try block lets a failure while writing the last buffered data reach
        // the CFileException handler.
        file.Close();
    } catch (_com_error& e) {
        // The file that was there before stays as it was.
        file.Abort();
        ShowError("错误信息是:%s", e, "出错提示");
        return;
    } catch (CFileException&) {
        file.Abort();
        AfxMessageBox("创建文件失败！");
        return;
    }
    Inform("导出数据成功！");
}
