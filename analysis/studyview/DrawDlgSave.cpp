// Saving from the study view: a study file of the short layout "Version 1.0.0.4" in the
// folder of study files with its one Study row, the alternating backup files and the reader
// of a raw impedance file.
#include <algorithm>
#include <cstdlib>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/ColonBaseline.h"
#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudySectionWriter.h"
#include "analysis/studyfile/StudyTypeSectionWriter.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyview/DrawDlg.h"
#include "platform/base/FileSystem.h"
#include "platform/db/Ado.h"
#include "platform/db/NextNumber.h"
#include "platform/ui/MessageBox.h"

namespace {

// OnSaveStudy copies this into g_fileVersion before it writes, and the writers take the version
// from there.
const char* const kShortVersion = "Version 1.0.0.4";

// Code 201 is the one that needs the catheter model as well: a matrix catheter gives ".3dhano",
// another ".hano". An unknown code gives an empty extension.
CString ExtensionOfExamCode(int code) {
    switch (code) {
    case 101: return ".heso";
    case 201: return IsMatrixCatheter(g_catheterModel) ? ".3dhano" : ".hano";
    case 301: return ".hbio";
    case 401: return ".hods";
    case 501: return ".hduo";
    case 601: return ".hcol";
    default: return "";
    }
}

// The format must hold exactly one %s. The cast is needed because a _bstr_t object cannot go
// through the variable arguments of Format.
void ShowComError(CWnd* owner, const char* format, const _com_error& e) {
    CString text;
    text.Format(format, (const char*)e.Description());
    ShowMessageBox(owner, text, "信息提示...", MB_OK);
}

} // namespace

// The order of the calls is the order of the sections in the file, so it cannot be changed without
// the reader. g_fileVersion, g_fileTestCode and g_testType must be set before the call.
void CDrawDlg::WriteShortLayout(CArchive& ar, int sampleCount, int markCount) {
    const CString version = g_fileVersion;
    CStudySectionWriter w(ar, version);
    w.WriteHeader(g_fileTestCode);
    w.WritePatient();
    w.WriteFileData();
    w.WriteCatheter();

    // The recorded channels as held, never the raw rows of a 3-D catheter. Colonic samples
    // are stored minus the colonic baseline, which the colonic reader adds back.
    const int S = std::max(sampleCount, 0);
    const int rows = std::max(g_recordedChannelCount, 0);
    // With a baseline of 10 a colonic sample of 30 is stored as 20; for the other study types
    // nothing is taken off.
    const int baseline = g_testType == "结肠测压" ? ColonBaselineValue(g_analysisSetup.colonBaseline) : 0;
    ar << CString("PRESSURE DATA INFORMATION") << S;
    if (S > 0)
        for (int c = 0; c < rows; ++c)
            for (int s = 0; s < S; ++s) {
                // A missing channel or one shorter than S is filled up with 0, so the section
                // holds rows times S values whatever the buffers hold: 24 channels of 2400 samples
                // give 57600.
                const bool held = c < (int)g_pressureData.size() && s < (int)g_pressureData[c].size();
                ar << (held ? g_pressureData[c][s] - baseline : 0);
            }
    // Impedance samples without impedance channels would make a file no reader accepts.
    w.WriteImpedance(0, g_impedanceChannelCount > 0 ? g_impedanceSampleCount : 0);

    // The indexes are collected first because the count stands before the records in the stream.
    // Marks not in use or without an annotation are left out of both.
    std::vector<int> saved;
    for (int i = 0; i < std::min(markCount, (int)g_marks.size()); ++i)
        if (g_marks[i].m_inUse && !g_marks[i].m_annotations.empty())
            saved.push_back(i);
    ar << CString("EVENT OPERATION INFORMATION") << (int)saved.size();
    if (g_testType != "生物反馈")
        for (int i : saved)
            w.WriteMarkRecord(g_marks[i], 0, false, nullptr);

    // The depth comes from the view's own member, not from g_catheterDepth.
    ar << CString("CATHETER DEEP") << m_catheterDepth;
    CStudyTypeSectionWriter sections(ar, version);
    if (g_testType == "食管测压")
        sections.WriteLandmarks("GASTRIC INFORMATION", 0, 0);
    else if (g_testType == "肛直肠测压")
        ar << CString("ANORECTAL INFORMATION");
    w.WriteTrailer();
}

// Reports a failure only by its result, without a message, which suits the backups. Close stands
// inside the try, so an error while the file is being finished also returns false.
bool CDrawDlg::WriteStudyFileShort(CString path, int sampleCount, int markCount) {
    try {
        CStudyFileWriter file(path, g_fileVersion);
        WriteShortLayout(file.Archive(), sampleCount, markCount);
        file.Close();
    } catch (CException&) {
        return false;
    }
    return true;
}

// Proposes the highest number in Study plus one. The number is not reserved, so OnSaveStudy may
// still have to take another when it inserts the row. An empty result means the query could not be
// opened; COM errors thrown here are caught by OnSaveStudy.
CString CDrawDlg::NextOperationNumber() {
    if (FAILED(g_recordset.CreateInstance("ADODB.Recordset")))
        return CString();
    _CommandPtr command;
    command.CreateInstance("ADODB.Command");
    command->PutActiveConnection(g_connection);
    command->PutCommandText(_bstr_t("SELECT MAX(操作编号) FROM Study"));
    if (g_recordset->Open(command, vtMissing, adOpenUnspecified, adLockUnspecified, adCmdUnknown) != S_OK)
        return CString();
    CString found;
    for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext()) {
        // MAX without GROUP BY returns one row even for an empty table, holding NULL then, so the
        // value is tested as well as the end of the rows.
        const CString value = VariantToText(g_recordset->GetCollect(_variant_t(0)));
        if (!value.IsEmpty()) {
            found = value;
            break;
        }
    }
    g_recordset->Close();
    CString number;
    // A highest number of 10003 gives 10004; without one the numbering starts at 10001.
    number.Format("%d", found.IsEmpty() ? 10001 : std::atoi(found) + 1);
    return number;
}

// The result is true whenever the call returns. A refused row arrives as a thrown _com_error, on
// which the caller's clean-up depends.
bool CDrawDlg::InsertStudyRow(const CString& fileName) {
    _CommandPtr command;
    command.CreateInstance("ADODB.Command");
    command->PutActiveConnection(g_connection);
    command->PutCommandText(_bstr_t("INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 医生, 操作者, 日期, 分析, 打印) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The placeholders are bound by position, so this order must follow the column list above. The
    // third value is a joined text such as "液态-食管测压".
    const CString values[9] = {g_patientId,   g_operationNumber, g_perfusionType + "-" + g_testType,
                               fileName,      g_studyDoctor,     g_studyOperator,
                               g_studyRowDate, g_studyAnalysedText, g_studyPrintedText};
    // The size is one more than the length because ADO rejects a variable-length text parameter of
    // size 0, which an empty doctor or operator would give.
    for (const CString& value : values)
        command->GetParameters()->Append(
            command->CreateParameter("", adVarChar, adParamInput, value.GetLength() + 1, _variant_t(value)));
    command->Execute();
    return true;
}

// Works in a fixed order: number, file, row, backup. The file comes before the row, so a failed
// write leaves no row that names it.
void CDrawDlg::OnSaveStudy() {
    // 2400 samples for the 2 minutes of the message means 20 samples per second.
    if (g_sampleCount < 2400) {
        AfxMessageBox("当前数据小于2分钟，无法保存!");
        return;
    }
    // A study saved before from this window keeps its number: its file is written again and
    // no second row is made.
    const bool again = !m_savedOperationNumber.IsEmpty();
    if (again) {
        g_operationNumber = m_savedOperationNumber;
    } else {
        try {
            g_operationNumber = NextOperationNumber();
        } catch (_com_error& e) {
            ShowComError(this, "警告:查询检查编号发生异常。错误信息:%s", e);
            return;
        }
    }
    // This also stops the save when NextOperationNumber came back empty.
    if (g_operationNumber.IsEmpty() || g_patientId.IsEmpty()) {
        ShowMessageBox(this, "患者编号或操作编号不能为空.", nullptr, MB_OK);
        return;
    }
    // Test code 6 becomes 601 and so ".hcol"; a code outside 1 to 6 is saved as 101.
    g_fileTestCode = g_testCode >= 1 && g_testCode <= 6 ? 100 * g_testCode + 1 : 101;
    const CString extension = ExtensionOfExamCode(g_fileTestCode);
    const CString folder = g_exeDir + "\\Qorfd";
    if (!PathIsDirectory(folder))
        CreateDirectory(folder, nullptr);
    CString fileName = g_patientId + "-" + g_operationNumber + extension;
    UpdateCaption(fileName);
    CString path = folder + "\\" + fileName;
    // Must be asked before the write, since afterwards the file is there in either case. It
    // decides whether a failed insert may delete the file.
    const bool existed = PathFileExists(path);
    g_fileVersion = kShortVersion;
    if (g_pressureSensorCount <= 0)
        g_pressureSensorCount = g_recordedChannelCount;
    try {
        // Written here and not through WriteStudyFileShort, because the user is shown the text of
        // the exception.
        CStudyFileWriter file(path, g_fileVersion);
        WriteShortLayout(file.Archive(), g_sampleCount, (int)g_marks.size());
        file.Close();
    } catch (CException& e) {
        ShowMessageBox(this, "数据保存失败:" + e.GetErrorMessage(), "信息提示...", MB_OK);
        return;
    }
    if (!again) {
        try {
            // Another program may have taken the number meanwhile: the study then takes the
            // next one, and its file the name of that number.
            InsertWithNextNumber(g_connection, "Study", "操作编号", 10001, [&](long number) {
                CString taken;
                taken.Format("%ld", number);
                if (taken != g_operationNumber) {
                    const CString renamed = g_patientId + "-" + taken + extension;
                    // Number, name and path change only once the file has moved, so the row keeps
                    // naming a file that is there.
                    if (MoveFile(path, folder + "\\" + renamed)) {
                        g_operationNumber = taken;
                        fileName = renamed;
                        path = folder + "\\" + renamed;
                        UpdateCaption(fileName);
                    }
                }
                // Reads g_operationNumber for the row, so the renaming has to come first.
                InsertStudyRow(fileName);
            });
        } catch (_com_error& e) {
            // A file without its row would never be listed: it goes again.
            if (!existed)
                DeleteFile(path);
            ShowComError(this, "警告:登记检查记录失败，数据未保存。错误信息:%s", e);
            return;
        }
        // Set only after the row is in, so a save that failed is tried again as a new study.
        m_savedOperationNumber = g_operationNumber;
    }
    SaveTempFiles(g_sampleCount, (int)g_marks.size());
    ShowMessageBox(this, "数据保存成功 ):", "信息提示...", MB_OK);
}

bool CDrawDlg::SaveTempFiles(int sampleCount, int markCount) {
    CString extension;
    const int codes[6] = {101, 201, 301, 401, 501, 601};
    const char* const extensions[6] = {".heso", ".hano", ".hbio", ".hods", ".hduo", ".hcol"};
    if (g_testCode >= 1 && g_testCode <= 6) {
        extension = extensions[g_testCode - 1];
        g_fileTestCode = codes[g_testCode - 1];
    }
    const CString path = g_exeDir + "\\Qorfd\\" + (m_backupToFirst ? "tempfile1" : "tempfile2") + extension;
    if (sampleCount < 2400)
        return false;
    // The file is written whole beside the old one and renamed over it, so the old backup
    // stays until the new one is complete.
    if (!WriteStudyFileShort(path, sampleCount, markCount))
        return false;
    // Only a complete write switches the target. After a failure the next backup goes to the same
    // file and the other one stays untouched.
    m_backupToFirst = !m_backupToFirst;
    m_lastBackupSamples = sampleCount;
    return true;
}

// Reads a count and then 18 floats for each sample, sample by sample, into g_impedanceSeries.
bool CDrawDlg::LoadRawDataFile() {
    const CString path = g_exeDir + "\\1.data";
    if (!PathFileExists(path))
        return false;
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load, 4096);
        DWORD count = 0;
        // A file of less than 4 bytes throws here, so the subtraction below cannot wrap.
        ar >> count;
        // 18 floats per sample; a count the file cannot hold is not believed.
        const ULONGLONG left = file.GetLength() - 4;
        // The product is taken in 64 bits: in 32 bits a count of 59652324 would wrap to 32 bytes
        // and pass.
        if ((ULONGLONG)count * 18 * 4 > left)
            return false;
        if (g_impedanceSeries.size() < 18)
            g_impedanceSeries.resize(18);
        // Series only grow. Samples past count keep their old values, and g_impedanceSampleCount
        // tells how many belong to this file.
        for (std::vector<float>& series : g_impedanceSeries)
            if (series.size() < count)
                series.resize(count, 0.0f);
        // The channels are stored in reverse. With the values 0 to 35 for two samples, 0 goes to
        // series 17 at sample 0 and 35 to series 0 at sample 1.
        for (DWORD s = 0; s < count; ++s)
            for (int k = 0; k < 18; ++k)
                ar >> g_impedanceSeries[17 - k][s];
        g_impedanceSampleCount = (int)count;
        ar.Close();
    } catch (CException&) {
        return false;
    }
    return true;
}
