// Opening a study from the main window: the double click of the study list, its context
// command, the open-data command and the study named on the command line. The study is read
// into the study model and shown in the topography window, which releases it when it closes.
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/MainStudyLoader.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "analysis/topography/scloud.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

// Finds the file of a study, loads it into the study model and shows it in the modal topography
// window. OpenStudy does this for the selected row or the file named on the command line, and also
// serves callers that only want the path; OnOpenData takes a path from a file dialog and goes
// straight to the loader. The extension decides which subfolder is searched when the file is not
// directly under Qorfd. After the window closes, the test and perfusion types are emptied and the
// navigation panel is refreshed.
const char* TypeFolder(const CString& extension)
{
    if (extension == "heso")
        return "esofiles";
    if (extension == "hano" || extension == "3dhano")
        return "anofiles";
    if (extension == "hods")
        return "odsfiles";
    if (extension == "hduo")
        return "duofiles";
    if (extension == "hcol")
        return "colfiles";
    return "";
}

// The main window's loader, with the ring layouts of the catheter tables.
CStudyFileLoader& StudyLoader()
{
    CStudyFileLoader& loader = MainStudyLoader();
    // Set on each call, so the hook is in place before any load started from here.
    loader.m_loadMatrixLayout = LoadMatrixLayoutFromCatheterTables;
    return loader;
}

void RunTopographyWindow()
{
    scloud window;
    // DoModal returns when the window is closed, so the callers' resetting steps run after the
    // study has been viewed.
    window.DoModal();
}

} // namespace

BOOL CTESTDlg::LoadStudyFile(const CString& path, const CString& extension, int solidHint)
{
    return StudyLoader().LoadStudyFile(path, extension, solidHint);
}

// Returns the path only when open is zero. With a nonzero value the result is empty even after the
// study was shown, so it does not tell success from failure.
CString CTESTDlg::OpenStudy(int open, CString& extension, CString& fileName)
{
    g_patientId = SelectedRowText(m_studyList, 0);
    g_operationNumber = SelectedRowText(m_studyList, 1);
    g_reportOperationNumber = g_operationNumber;
    g_studyFileName = SelectedRowText(m_studyList, 3);
    // Find gives a position, not a yes or no: 0 when the type begins with the word, -1 when it is
    // absent.
    const int solidHint = SelectedRowText(m_studyList, 2).Find("固态");
    // The text "1" does not count as a file name. A real one takes precedence over the selected
    // row's file.
    const bool commandLine = !g_commandLineFile.IsEmpty() && g_commandLineFile != "1";
    if (!commandLine && (g_patientId.IsEmpty() || g_operationNumber.IsEmpty() || g_studyFileName.IsEmpty()))
        return CString();

    CString path;
    if (commandLine) {
        path = g_commandLineFile;
        // Without a backslash ReverseFind gives -1, so Mid starts at 0 and keeps the whole text.
        g_studyFileName = path.Mid(path.ReverseFind('\\') + 1);
    } else {
        path = g_exeDir + "\\Qorfd\\" + g_studyFileName;
    }
    BOOL found = PathFileExists(path);
    CString trimmed = g_studyFileName;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return CString();
    // Must come before the second search, which picks the folder by extension.
    GetFileBaseName(path, extension);
    if (!found) {
        path = g_exeDir + "\\Qorfd\\" + TypeFolder(extension) + "\\" + g_studyFileName;
        found = PathFileExists(path);
    }
    fileName = g_studyFileName;
    if (!found) {
        AfxMessageBox("数据文件不存在");
        return CString();
    }
    if (!open)
        return path;
    if (!LoadStudyFile(path, extension, solidHint)) {
        MessageBox("读取数据文件失败", "信息提示...", MB_OK);
        return CString();
    }
    RunTopographyWindow();
    g_testType.Empty();
    g_perfusionType.Empty();
    RefreshNavigationPanel();
    // Cleared so that the next call goes by the selected row again.
    g_commandLineFile.Empty();
    LoadStudyList(g_patientId);
    return CString();
}

void CTESTDlg::OnUpdateAnalyzeData()
{
    // Checked here to give a message, since OpenStudy returns silently when nothing is selected.
    if (SelectedRowText(m_studyList, 3).IsEmpty()) {
        MessageBox("请先选择要分析的检查记录", "信息提示...", MB_OK);
        return;
    }
    CString extension, fileName;
    OpenStudy(1, extension, fileName);
}

void CTESTDlg::OnDblclkStudyList(NMHDR*, LRESULT* result)
{
    *result = 0;
    CString extension, fileName;
    OpenStudy(1, extension, fileName);
}

void CTESTDlg::OnOpenData()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                       "Zefra数据(*.heso;*.hano;*.3dhano)|*.heso;*.hano;*.3dhano|heso Files(*.heso)|*.heso|"
                       "hano Files(*.hano)|*.hano|3dhano Files(*.3dhano)|*.3dhano|hods Files(*.hods)|*.hods|"
                       "hduo Files(*.hduo)|*.hduo|hcol Files(*.hcol)|*.hcol|*.*||");
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (!PathFileExists(path)) {
        MessageBox("数据文件不存在", "信息提示...", MB_OK);
        return;
    }
    // A file picked from disk belongs to no selected row, so the number of the last chosen study
    // must not stay attached to it.
    g_operationNumber.Empty();
    CString extension;
    GetFileBaseName(path, extension);
    if (!LoadStudyFile(path, extension, 1)) {
        MessageBox("读取数据文件失败", "信息提示...", MB_OK);
        return;
    }
    RunTopographyWindow();
    g_testType.Empty();
    g_perfusionType.Empty();
    RefreshNavigationPanel();
}
