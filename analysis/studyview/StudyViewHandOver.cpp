#include "analysis/studyview/StudyViewHandOver.h"

#include "platform/ui/MessageBox.h"

void RunTopographyWindow(CWnd* owner) {
    ShowMessageBox(owner, "压力云图窗口尚未就绪，无法显示该检查。", "信息提示...", MB_OK);
}
