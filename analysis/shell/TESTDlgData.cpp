// Study data operations of the main window: restore of the last recording's backup, export
// of a study file and the move of a study to another patient.
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/ShellStatement.h"
#include "analysis/shell/SplitStr.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudyTypes.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/db/NextNumber.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

// Brings back a study from the larger of two backup files, copies a chosen study file to a place
// the user picks, and hands a study over to another patient. Restore and move both let
// InsertWithNextNumber supply the operation number, because the number is part of the file name as
// well as of the Study row. File and row are therefore made in the same step, and a failed insert
// takes its copy away again. The chosen study and patient come from the shared globals and the
// selected row of the study list.
const char kInfoCaption[] = "信息提示...";
// Numbering starts here: with no number in the table, GetNextOperationNumber begins at 10000 and
// returns 10001.
const long kFirstOperationNumber = 10001;

// The placeholders are filled by position, so the order of the values streamed in must follow this
// column order.
const char kInsertStudy[] =
    "INSERT INTO Study (病人编号,操作编号,操作类型,数据路径,医生,操作者,日期,分析,打印) VALUES (?,?,?,?,?,?,?,?,?)";
const char kInsertMovedStudy[] = "INSERT INTO Study (病人编号,操作编号,操作类型,数据路径,医生,操作者,日期,分析,打印,"
                                 "申请单号) VALUES (?,?,?,?,?,?,?,?,?,?)";

// Thrown out of an insert attempt when its file could not be copied.
struct CopyFailed {};

// The result ends in a backslash, so callers append a subfolder or file name directly.
CString DataFolder()
{
    return g_exeDir + "\\Qorfd\\";
}

// The folder under Qorfd with its backslash, empty for a type without one.
CString TypeFolder(const studytype* type)
{
    return type && type->m_folder[0] ? CString(type->m_folder) + "\\" : CString();
}

// The byte size of a file, -1 when it cannot be opened.
LONGLONG FileSize(const CString& path)
{
    if (!PathFileExists(path))
        return -1;
    CFile file;
    // Sharing is left open to others, so a backup that another handle still holds open can be
    // measured as long as that handle allows reading.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return -1;
    return (LONGLONG)file.GetLength();
}

CString NumberText(long number)
{
    CString text;
    text.Format("%ld", number);
    return text;
}

} // namespace

CString CTESTDlg::GetNextOperationNumber()
{
    if (!CShellStatement("SELECT MAX(操作编号) FROM Study").Open())
        return CString();
    // One below the first number, so the common "largest + 1" at the end also fits an empty table.
    long largest = kFirstOperationNumber - 1;
    try {
        for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext()) {
            const _variant_t value = g_recordset->GetCollect(_variant_t(0L));
            // MAX over an empty table gives one row holding Null, which has no text. Converting
            // that Null to long would throw, so the start value is kept instead.
            if (!VariantToText(value).IsEmpty()) {
                largest = (long)value;
                break;
            }
        }
        g_recordset->Close();
    } catch (_com_error& e) {
        ReportDatabaseError("查询操作编号", e);
        return CString();
    }
    return NumberText(largest + 1);
}

void CTESTDlg::OnDataRestore()
{
    // No is the default button, so a stray Enter does not start the restore.
    if (ShowMessageBox(this, "确定要执行系统数据恢复吗？", "提示", MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // Patient number and name become part of the file name, and the number also goes into the row,
    // so neither may be empty.
    if (g_patientId.IsEmpty() || g_patientName.IsEmpty()) {
        ShowMessageBox(this, "恢复数据之前，请先选择该受试者信息", kInfoCaption, MB_OK);
        return;
    }
    if (g_testType.IsEmpty() || g_perfusionType.IsEmpty()) {
        ShowMessageBox(this, "恢复数据之前，请先选择该当前数据检查使用导管信息", kInfoCaption, MB_OK);
        return;
    }
    // Every study type's backups carry its own extension, as the study view writes them.
    const studytype* type = FindStudyTypeByText(g_testType);
    // Matrix catheters have an extension of their own within the same study type. A text that
    // matches no type gives an empty extension.
    const CString extension =
        !type ? CString() : CString(IsMatrixCatheter(g_catheterModel) ? type->m_matrixExtension : type->m_extension);
    const CString backup1 = DataFolder() + "tempfile1" + extension;
    const CString backup2 = DataFolder() + "tempfile2" + extension;
    const LONGLONG size1 = FileSize(backup1), size2 = FileSize(backup2);
    if (size1 < 0 && size2 < 0) {
        ShowMessageBox(this, "未找到可恢复的数据源路径", kInfoCaption, MB_OK);
        return;
    }
    // A missing backup counts as -1 and loses to an existing one: sizes -1 and 500 choose the
    // second file, 800 and 500 the first. Equal sizes choose the second.
    const CString source = size1 > size2 ? backup1 : backup2;
    const CString folder = DataFolder() + TypeFolder(type);

    try {
        // The name holds the number, so a number taken meanwhile by another program gets a
        // fresh copy under the next one.
        InsertWithNextNumber(g_connection, "Study", "操作编号", kFirstOperationNumber, [&](long n) {
            const CString name = g_patientId + "-" + NumberText(n) + g_patientName + " " + g_perfusionType +
                                 g_testType + g_catheterModel + extension;
            // TRUE makes the copy fail when the name is already taken, so an existing study file
            // is not overwritten and the cleanup below deletes just the copy made here.
            if (!CopyFile(source, folder + name, TRUE))
                throw CopyFailed();
            try {
                (CShellStatement(kInsertStudy)
                 << _variant_t(g_patientId) << _variant_t(n) << _variant_t(g_perfusionType + "-" + g_testType)
                 << _variant_t(name) << _variant_t(g_studyDoctor) << _variant_t(g_studyOperator)
                 << _variant_t(g_studyRowDate) << _variant_t(g_studyAnalysedText) << _variant_t(g_studyPrintedText))
                    .Execute();
            } catch (...) {
                // The copy belongs to a row that was not written. It goes before the error is
                // passed on, so a further attempt under another number leaves no stray file.
                DeleteFile(folder + name);
                throw;
            }
        });
    } catch (CopyFailed&) {
        ShowMessageBox(this, "数据恢复失败 ):", kInfoCaption, MB_OK);
        return;
    } catch (_com_error& e) {
        ReportDatabaseError("数据恢复", e);
        return;
    }
    ShowMessageBox(this, "数据恢复成功 ):", kInfoCaption, MB_OK);
}

void CTESTDlg::OnUpdateExportData()
{
    CString extension, fileName;
    // Zero asks OpenStudy for the path alone. It also sets g_studyFileName from the selected row,
    // which is used below as the suggested name.
    const CString path = OpenStudy(0, extension, fileName);
    if (path.IsEmpty() || g_studyFileName.IsEmpty()) {
        // Without a selected row OpenStudy returns silently, so the hint is given here. For a
        // missing file it has already shown its own message.
        if (SelectedRowText(m_studyList, 0).IsEmpty())
            ShowMessageBox(this, "请先选择要导出的检查记录", kInfoCaption, MB_OK);
        return;
    }
    // Every study type is exported under its own extension.
    if (!FindStudyTypeByExtension(extension)) {
        ShowMessageBox(this, "不支持导出该类型的数据文件", kInfoCaption, MB_OK);
        return;
    }
    // MakeUpper changes the string in place, so a copy keeps the original spelling for the filter.
    CString upper = extension;
    upper.MakeUpper();
    // For "heso" this gives "heso files(*.heso)|*.heso||", where the double bar ends the filter
    // list.
    const CString filter = extension + " files(*." + extension + ")|*." + extension + "||";
    CFileDialog dialog(FALSE, upper, g_studyFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // FALSE replaces an existing file, as the dialog has already asked the user about overwriting.
    if (CopyFile(path, dialog.GetPathName(), FALSE))
        ShowMessageBox(this, "导出数据成功!", kInfoCaption, MB_OK);
    else
        ShowMessageBox(this, "导出数据失败!", kInfoCaption, MB_OK);
}

void CTESTDlg::OnUpdateMoveData()
{
    g_patientId = SelectedRowText(m_studyList, 0);
    g_operationNumber = SelectedRowText(m_studyList, 1);
    g_studyFileName = SelectedRowText(m_studyList, 3);
    // The row is copied into locals before the patient search opens, so the later insert does not
    // depend on what is selected by then.
    const CString studyType = SelectedRowText(m_studyList, 2);
    const CString doctor = SelectedRowText(m_studyList, 4);
    const CString date = SelectedRowText(m_studyList, 5);
    const CString analysed = SelectedRowText(m_studyList, 6);
    const CString printed = SelectedRowText(m_studyList, 7);
    if (g_studyFileName.IsEmpty()) {
        ShowMessageBox(this, "请先选择要移动的检查记录", kInfoCaption, MB_OK);
        return;
    }
    m_patientSearch.DoModal();
    if (g_moveTargetPatientId.IsEmpty())
        return;

    CSplitStr splitter;
    splitter.SetData(g_studyFileName);
    splitter.SetSplitFlag(" ");
    splitter.SetSequenceAsOne(TRUE);
    CStringArray pieces;
    splitter.GetSplitStrArray(pieces);
    // The tail is the first space-separated piece with a dot. From "7-10005A X.heso" it is
    // "X.heso", and a move to patient 9 named B under number 10012 gives "9-10012-M-B X.heso".
    CString tail;
    for (INT_PTR i = 0; i < pieces.GetSize() && tail.IsEmpty(); ++i)
        if (pieces[i].Find('.') >= 0)
            tail = pieces[i];
    // The folder of the file's own type, so studies of every type are found.
    CString extension;
    GetFileBaseName(g_studyFileName, extension);
    const studytype* type = FindStudyTypeByExtension(extension);
    CString folder = TypeFolder(type);
    // With an unknown extension, the test name inside the tail decides the folder. If that fails
    // too, the file is looked for directly under Qorfd.
    if (!type)
        folder = tail.Find("食管测压") >= 0 ? "esofiles\\" : tail.Find("肛直肠测压") >= 0 ? "anofiles\\" : "";
    folder = DataFolder() + folder;
    const CString source = folder + g_studyFileName;
    if (!PathFileExists(source)) {
        ShowMessageBox(this, g_studyFileName + "数据不存在!", kInfoCaption, MB_OK);
        return;
    }

    // Copy, insert and delete stand or fall together: a failed step leaves the old row and
    // file as they were and no new ones. The copy is written before the transaction and only
    // renamed inside it, so the database is not held while a file is written.
    const CString staged = folder + "~" + g_studyFileName + ".part";
    if (!CopyFile(source, staged, FALSE)) {
        // A copy that broke off may have left a partial file behind.
        DeleteFile(staged);
        ShowMessageBox(this, "数据存储失败!", kInfoCaption, MB_OK);
        return;
    }
    CString placed;
    // Captures by reference and so sees the latest state: an empty placed means the copy still has
    // its staged name, otherwise it lies under the last target name.
    const auto dropCopy = [&] {
        DeleteFile(placed.IsEmpty() ? staged : placed);
    };
    try {
        // Stands outside the inner try, so a transaction that failed to begin is not rolled back.
        g_connection->BeginTrans();
        try {
            InsertWithNextNumber(g_connection, "Study", "操作编号", kFirstOperationNumber, [&](long n) {
                const CString target =
                    folder + g_moveTargetPatientId + "-" + NumberText(n) + "-M-" + g_moveTargetPatientName + " " + tail;
                // When a later attempt brings another number, the file already placed is renamed
                // once more, so there is one copy however many numbers are tried.
                if (target != placed) {
                    // MoveFile fails when the target exists, so a file under that name has to go
                    // first.
                    if (PathFileExists(target))
                        DeleteFile(target);
                    if (!MoveFile(placed.IsEmpty() ? staged : placed, target))
                        throw CopyFailed();
                    placed = target;
                }
                (CShellStatement(kInsertMovedStudy)
                 << _variant_t(g_moveTargetPatientId) << _variant_t(n) << _variant_t(studyType)
                 << _variant_t(placed.Mid(folder.GetLength())) << _variant_t(doctor) << _variant_t(g_studyOperator)
                 << _variant_t(date) << _variant_t(analysed) << _variant_t(printed) << _variant_t(g_moveTargetRequestNo))
                    .Execute();
            });
            (CShellStatement("DELETE FROM Study WHERE 病人编号=? AND 操作编号=?")
             << _variant_t(g_patientId) << _variant_t(g_operationNumber))
                .Execute();
            // The commit is inside the inner try, so a commit that throws is followed by a
            // rollback and removal of the copy.
            g_connection->CommitTrans();
        } catch (...) {
            g_connection->RollbackTrans();
            throw;
        }
    } catch (CopyFailed&) {
        dropCopy();
        ShowMessageBox(this, "数据存储失败!", kInfoCaption, MB_OK);
        return;
    } catch (_com_error& e) {
        dropCopy();
        ReportDatabaseError("数据移动", e);
        return;
    }
    ShowMessageBox(this, "数据移动成功!", kInfoCaption, MB_OK);
}
