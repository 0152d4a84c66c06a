/*
 * Gates the way to the report, and out of the dialog, on the progress flags of two background
 * documents. The picture window is created as a child on opening and writes the shared selection
 * places, which the browse button counts before it runs the report window modally. Closing ends at
 * once after a failure, is refused while a document is being built, and otherwise asks the user.
 */
#include "libraries/picturereport/Dialog2.h"

#include "libraries/picturereport/BitmapSelReport.h"
#include "libraries/picturereport/ReportDocuments.h"
#include "libraries/picturereport/ReportForm.h"
#include "platform/base/Clock.h"
#include "platform/ui/MessageBox.h"
#include "resources/Imbrelot/resource.h"

namespace {

// One failure is enough, while readiness needs both documents. A failed document never raises its
// done flag, so callers test failure first; otherwise they would report it as still being built.
bool DocumentFailed() { return g_helloFailed || g_hello2Failed; }
bool DocumentsReady() { return g_helloDone && g_hello2Done; }

} // namespace

BEGIN_MESSAGE_MAP(CDialog2, CDialog)
    ON_BN_CLICKED(IDC_BROWSE_REPORT, OnBrowseReport)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialog2::CDialog2(CWnd* parent) : CDialog(IDD_DIALOG2, parent) {}

// OnDestroy leaves a null pointer behind, so nothing is deleted twice.
CDialog2::~CDialog2() { delete m_pictures; }

BOOL CDialog2::OnInitDialog() {
    CDialog::OnInitDialog();
    m_pictures = new BitmapSelReport;
    m_pictures->Create(IDD_BITMAPSELREPORT, this);
    m_pictures->ShowWindow(SW_SHOW);
    m_pictures->MoveWindow(20, 20, 950, 650, TRUE);
    return TRUE;
}

void CDialog2::OnBrowseReport() {
    if (DocumentFailed()) {
        AfxMessageBox("报告创建异常，请关闭重新创建");
        Sleep(30);
        return;
    }
    if (!DocumentsReady()) {
        AfxMessageBox("正在生成报表文件，请稍等");
        Sleep(30);
        return;
    }
    int selected = 0;
    for (const pictureslot& slot : g_selectionSlots)
        selected += slot.selected == 1;
    if (selected == 0) {
        MessageBox("请选择图片！", "信息提示", MB_OK);
        return;
    }
    CReportForm report;
    report.DoModal();
}

void CDialog2::OnClose() {
    if (DocumentFailed()) {
        Sleep(30);
        EndDialog(IDCANCEL);
        return;
    }
    if (!DocumentsReady()) {
        MessageBox("生成报告数据正常处理，无法关闭", "异常提示...", MB_OK);
        return;
    }
    if (ShowMessageBox(nullptr, "确定要退出吗？", "程序退出", MB_YESNO) == IDYES) {
        Sleep(1000);
        EndDialog(IDCANCEL);
    }
}

void CDialog2::OnDestroy() {
    if (m_pictures) {
        // Detaching comes first so that no document thread posts to a window already being
        // destroyed.
        DetachDocumentMessages();
        m_pictures->DestroyWindow();
        delete m_pictures;
        m_pictures = nullptr;
    }
    CDialog::OnDestroy();
}

void CDialog2::OnOK() { OnClose(); }
void CDialog2::OnCancel() { OnClose(); }
