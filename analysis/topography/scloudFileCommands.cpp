/*
 * Saving and leaving the study window: one helper fills a saver with the landmark rows and diagram
 * state, and both Save As and the closing prompt use it.
 */
#include "analysis/studyfile/StudyChangeCheck.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"

CStudyFileSaver scloud::StudySaver()
{
    CStudyFileSaver saver;
    saver.m_parent = this;
    saver.m_diagramShown = m_diagramShown;
    saver.m_viewTop = g_landmarkViewTop;
    saver.m_viewBottom = g_landmarkViewBottom;
    return saver;
}

void scloud::OnSaveAs() { StudySaver().OnSaveAs(); }

bool scloud::ConfirmClose()
{
    // With no samples or no change there is nothing to ask. After Yes the result is that of the
    // save, so a save returning false also answers false, as Cancel does.
    if (g_sampleCount <= 0 || !StudyChangedSinceSaved())
        return true;
    switch (ShowMessageBox(this, "数据已修改，是否保存？", "提示", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return CScloudToolBar::SaveData(StudySaver());
    case IDNO: return true;
    default: return false;
    }
}

void scloud::OnExit()
{
    // No is the default button, so pressing Enter does not exit.
    if (ShowMessageBox(this, "确定要退出吗？", "提示", MB_YESNO | MB_DEFBUTTON2) == IDYES)
        OnCancel();
}

void scloud::OnCatheterPositioning()
{
    // With the diagram open the positioning has nothing further to show.
    if (!m_diagramShown)
        AfxMessageBox("请打开胃食管示意图模式!");
}
