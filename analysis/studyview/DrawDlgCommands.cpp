// The study view's commands: closing, the mark-kind visibility dialog, the caption and the
// constant tank-pressure setting read at start-up.
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/HRMProject.h"
#include "analysis/shell/SettingsArchive.h"
#include "analysis/studyfile/StudyChangeCheck.h"
#include "analysis/studyfile/StudyFileSaver.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyview/DrawDlg.h"
#include "analysis/topography/ScloudToolBar.h"
#include "common/FirstUseMessages.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"

namespace {

// The caption titles of the study types by g_testCode 1 to 6, each ending in one blank.
const char* const kStudyTitles[6] = {"食管动力检查分析系统 ", "肛门直肠动力检查分析系统 ", "生物反馈训练系统 ",
                                     "ODDIS动力检查分析系统 ", "十二指肠动力检查分析系统 ", "结肠动力检查分析系统 "};

} // namespace

void CDrawDlg::OnFileClose() {
    if (ConfirmClose())
        EndDialog(IDCANCEL);
}

void CDrawDlg::OnCancel() {
    if (ConfirmClose())
        CDialog::OnCancel();
}

bool CDrawDlg::ConfirmClose() {
    if (g_sampleCount <= 0 || !StudyChangedSinceSaved())
        return true;
    switch (ShowMessageBox(this, "数据已修改，是否保存？", "提示", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: {
        CStudyFileSaver saver;
        saver.m_parent = this;
        saver.m_viewTop = g_landmarkViewTop;
        saver.m_viewBottom = g_landmarkViewBottom;
        return CScloudToolBar::SaveData(saver);
    }
    case IDNO: return true;
    default: return false;
    }
}

// Which of the study's marks take part in the analysis.
void CDrawDlg::OnOptions() {
    HRMProject dlg(this);
    dlg.DoModal();
}

void CDrawDlg::UpdateCaption(const CString& fileName) {
    const CString bracket = "(" + g_perfusionType + g_testType + g_catheterModel + ")";
    switch (g_testCode) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
        SetWindowText(CString(kStudyTitles[g_testCode - 1]) + g_appVersionText + bracket);
        if (g_testCode == 2)
            m_markJustPlaced = false;
        break;
    case 3:
        SetWindowText(CString(kStudyTitles[2]) + g_fileVersion + "    检查信息:" + g_patientId + " " + g_patientName +
                      "  检查数据文件名:" + fileName);
        break;
    default:
        break;
    }
}

BOOL CDrawDlg::LoadPressureSetup() {
    const CString path = g_exeDir + "\\iniPara\\" + "PreSetup0001" + ".0";
    if (!PathFileExists(path)) {
        AfxMessageBoxOnce(kPressureSetupFirstUse);
        return FALSE;
    }
    // An unreadable file keeps the tank pressure as it was.
    int pressure = g_tankPressure;
    try {
        SerializeSettingsFile(path, TRUE, [&](CArchive& ar) { ar >> pressure; });
    } catch (CException&) {
        return FALSE;
    }
    g_tankPressure = pressure;
    return TRUE;
}
