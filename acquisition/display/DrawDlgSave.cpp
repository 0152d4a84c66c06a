// Saving a recording: the study file in the data folder of its type and its Study row.
#include <cstdlib>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/ShellGlobals.h"
#include "platform/base/FileSystem.h"
#include "platform/db/NextNumber.h"
#include "platform/ui/MessageBox.h"

namespace {

const char kInfoCaption[] = "信息提示...";
// With no usable number in Study, ReadNextOperationNumber starts from one below this, so the first
// number handed out is 10001.
const long kFirstOperationNumber = 10001;

// The result is appended to g_exeDir. For 301 it is empty, which makes g_exeDir itself the folder;
// a code without a case goes to esofiles.
const char* DataFolder()
{
    switch (g_fileTestCode) {
    case 201: return "\\Qorfd\\anofiles";
    case 301: return "";
    case 401: return "\\Qorfd\\odsfiles";
    case 501: return "\\Qorfd\\duofiles";
    case 601: return "\\Qorfd\\colfiles";
    default: return "\\Qorfd\\esofiles";
    }
}

// Cuts at the last backslash and drops it: C:\data\a.x gives C:\data. A bare file name gives an
// empty string.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    return slash >= 0 ? path.Left(slash) : CString();
}

} // namespace

void CDrawDlg::OnSaveRecording()
{
    SaveRecording();
}

bool CDrawDlg::FolderExists(const CString& path)
{
    // PathIsDirectory reports success with a nonzero value that need not equal TRUE, hence the
    // comparison with FALSE.
    return PathIsDirectory(path) != FALSE;
}

void CDrawDlg::MakeFolder(const CString& path)
{
    CreateDirectory(path);
}

// Existing folders are left alone. A folder that cannot be made raises no message here;
// SaveRecording falls back to \Qorfd when its folder is not there.
void CDrawDlg::CreateDataFolders()
{
    for (const char* folder :
         {"\\Qorfd\\esofiles", "\\Qorfd\\anofiles", "\\Qorfd\\colfiles", "\\Qorfd\\duofiles", "\\Qorfd\\odsfiles"})
        if (!FolderExists(g_exeDir + folder))
            MakeFolder(g_exeDir + folder);
}

// Patient id 55 and number 10001 give 55-10001, followed directly by the patient name and a space,
// then the optional Z, the types, the catheter model and the extension. All but the number is read
// from the current state on each call, which lets InsertStudyRow rebuild the name for another
// number.
CString CDrawDlg::StudyFileName(const CString& operationNumber) const
{
    CString name = g_patientId + "-" + operationNumber + g_patientName + " ";
    if (g_impedanceChannelCount > 0)
        name += "Z";
    return name + g_perfusionType + g_testType + g_catheterModel + StudyFileExtension();
}

// The largest operation number plus one; false when the query cannot run. The connection
// stays open either way: the whole program shares it.
bool CDrawDlg::ReadNextOperationNumber(long* number)
{
    try {
        if (FAILED(g_recordset.CreateInstance("ADODB.Recordset")))
            return false;
        if (g_recordset->Open("SELECT MAX(操作编号) FROM Study", g_connection, adOpenStatic,
                              adLockReadOnly, adCmdText) != S_OK)
            return false;
        long largest = kFirstOperationNumber - 1;
        while (!g_recordset->GetadoEOF()) {
            const _variant_t value = g_recordset->GetCollect(_variant_t(0));
            // MAX over an empty table yields one row holding NULL, which must be skipped before
            // the conversion; largest then stays 10000. A stored maximum of 10057 gives 10058.
            if (!value.IsNull() && !CString((const char*)_bstr_t(value)).IsEmpty()) {
                largest = std::atol((const char*)_bstr_t(value));
                break;
            }
            g_recordset->MoveNext();
        }
        g_recordset->Close();
        *number = largest + 1;
        return true;
    } catch (const _com_error& e) {
        AfxMessageBox(CString("读取检查编号失败:") + (const char*)e.Description());
        return false;
    }
}

// The row of the written file. When another program took the number meanwhile, the row takes
// the next one and the file is renamed to match it.
bool CDrawDlg::InsertStudyRow(const CString& path, const CString& operationNumber)
{
    CString currentPath = path;
    try {
        // The lambda has to work for whatever number it is handed, also when called again: it
        // derives text, name and target from that number and follows the file through currentPath,
        // captured by reference.
        const long number = InsertWithNextNumber(
            g_connection, "Study", "操作编号", std::atol(operationNumber), [&](long next) {
                CString text;
                text.Format("%ld", next);
                const CString name = StudyFileName(text);
                const CString target = FolderOf(currentPath) + "\\" + name;
                // If the number is still the one in the file name, nothing moves. If 10001 was
                // taken and 10002 comes instead, the file is renamed within its folder before the
                // insert, so the row stores the final name.
                if (target != currentPath) {
                    if (!MoveFile(currentPath, target))
                        throw _com_error(E_FAIL, "文件改名失败");
                    currentPath = target;
                }
                _CommandPtr command;
                command.CreateInstance("ADODB.Command");
                command->PutActiveConnection(g_connection);
                const bool his = g_hisSetup.hisMode != 0;
                command->PutCommandText(
                    his ? _bstr_t("INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 医生, 操作者, 日期, 分析, 打印, "
                                  "申请单号, 导管编号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        : _bstr_t("INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 医生, 操作者, 日期, 分析, 打印, "
                                  "导管编号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                // The placeholders are positional, so the values must keep the order of the column
                // list. 数据路径 receives the bare file name without its folder, and the examining
                // doctor fills both 医生 and 操作者.
                std::vector<CString> values = {g_patientId,   text,          g_perfusionType + "-" + g_testType,
                                               name,          g_examDoctor,  g_examDoctor,
                                               g_studyRowDate, CString(),    CString()};
                // 申请单号 stands just before 导管编号, so its value goes in between: eleven values with
                // it, ten without.
                if (his)
                    values.push_back(g_hisSetup.requestNumber);
                values.push_back(g_catheterScanSetup.catheterCode);
                for (const CString& value : values)
                    command->GetParameters()->Append(
                        command->CreateParameter("", adVarChar, adParamInput, 255, _variant_t((const char*)value)));
                command->Execute(nullptr, nullptr, adCmdText);
            });
        g_operationNumber.Format("%ld", number);
        return true;
    } catch (const _com_error& e) {
        // The file may have been renamed by now, so the current path is kept rather than the one
        // passed in; the next save must find the file where it is.
        m_unregisteredFile = currentPath;
        AfxMessageBox(CString("数据已保存，但检查记录登记失败，请再次点击“保存”登记:") + (const char*)e.Description());
        return false;
    }
}

void CDrawDlg::SaveRecording()
{
    // A file written by an earlier save whose row failed is registered now, not written again.
    if (!m_unregisteredFile.IsEmpty()) {
        // Copied before the member is emptied, because InsertStudyRow takes the path by reference.
        // If the row fails again, InsertStudyRow fills the member anew. This branch comes before
        // the unsaved check since the earlier write has already cleared that flag.
        const CString path = m_unregisteredFile;
        m_unregisteredFile.Empty();
        if (InsertStudyRow(path, m_unregisteredNumber))
            ReportSaved();
        return;
    }
    if (!m_recordingUnsaved)
        return;
    if (g_sampleCount < kMinSavedSamples) {
        AfxMessageBox("当前数据小于2分钟，无法保存!");
        return;
    }
    long number = 0;
    if (!ReadNextOperationNumber(&number))
        return;
    g_operationNumber.Format("%ld", number);
    if (g_operationNumber.IsEmpty() || g_patientId.IsEmpty()) {
        AfxMessageBox("患者编号或操作编号不能为空.");
        return;
    }
    g_fileTestCode = 101;
    const CString name = StudyFileName(g_operationNumber);
    const CString folder = g_exeDir + DataFolder();
    const CString path = (FolderExists(folder) ? folder : g_exeDir + "\\Qorfd") + "\\" + name;
    const bool written = IsMatrixCatheter() ? WriteCacheFile(path) : WriteRecordingFile(path);
    if (!written) {
        // Still unsaved: the next 保存 tries again.
        ShowMessageBox(this, "数据保存失败", kInfoCaption, MB_OK);
        return;
    }
    // Cleared before the row is tried: the samples are on disk, so a failed row is retried through
    // m_unregisteredFile with this number.
    m_recordingUnsaved = 0;
    m_unregisteredNumber = g_operationNumber;
    if (InsertStudyRow(path, g_operationNumber))
        ReportSaved();
}

// A stopped recording, once saved, is no longer one to restore: the stopped flag goes into
// BaselineCP.0 before the box, so that a crash while it is shown restores nothing.
void CDrawDlg::ReportSaved()
{
    if (!m_recording)
        SerializeBaselineState(false, 1, false);
    ShowMessageBox(this, "数据保存成功", kInfoCaption, MB_OK);
}
