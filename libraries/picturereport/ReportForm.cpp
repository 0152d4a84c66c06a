/*
 * Runs the report window: it gathers the chosen pictures and the print parameters, keeps the
 * controls in proportion to the window and passes the text to the printer. OnInitDialog does the
 * whole setup and is called again when the print settings change, so its steps have to bear
 * repetition. It ends in OnReport, which empties the text and starts the timer. Selection,
 * parameters and picture path are left in module globals.
 */
#include "libraries/picturereport/ReportForm.h"

#include "libraries/picturereport/richedit/RichTextPrinter.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/base/Path.h"
#include "platform/gdi/CImage.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrinterDC.h"
#include "resources/Imbrelot/resource.h"

// Filled by OnInitDialog and freed in OnDestroy.
CBitmap g_reportPictureBitmap;

namespace {

// Has to match the library's export exactly, as the cast in OnPrintSettings is not checked.
typedef int (*LoadRptPrintParameterProc)(CString programFolder);

// Cuts a rectangle's coordinate to its share of a new size; an old size of zero keeps it.
int Scaled(int value, int newSize, int oldSize) { return oldSize > 0 ? value * newSize / oldSize : value; }

} // namespace

BEGIN_MESSAGE_MAP(CReportForm, CDialog)
    ON_BN_CLICKED(IDC_REPORT, OnReport)
    ON_BN_CLICKED(IDC_CLOSE_REPORT, OnCloseButton)
    ON_BN_CLICKED(IDC_PRINT_SETTINGS, OnPrintSettings)
    ON_BN_CLICKED(IDC_SHRINK_PICTURES, OnShrinkPictures)
    ON_BN_CLICKED(IDC_PRINT3, OnPrint3)
    ON_BN_CLICKED(IDC_PRINT2, OnPrint2)
    ON_BN_CLICKED(IDC_PRINT, OnPrint)
    ON_BN_CLICKED(IDC_EXPORT_WORD, OnExportToWord)
    ON_COMMAND(ID_START_REPORT_TIMER, OnStartTimer)
    ON_COMMAND(ID_STOP_REPORT_TIMER, OnStopTimer)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CReportForm::CReportForm(CWnd* parent) : CDialog(IDD_REPORTFORM, parent) {}
CReportForm::~CReportForm() = default;

void CReportForm::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RICHEDIT_REPORT, m_richEdit);
}

BOOL CReportForm::OnInitDialog() {
    // OnPrintSettings calls this method on a live window. The base part runs only while the edit
    // control has no window yet, so the controls are attached once.
    if (!m_richEdit.GetSafeHwnd())
        CDialog::OnInitDialog();
    GetClientRect(&m_layoutClient);

    // The last selected picture, decoded and copied to its working file.
    g_reportPicturePath = GetProgramFolder() + "\\PImag\\" + g_lastSelectedPicture;
    CImage image;
    // A picture that cannot be loaded is reported, but the window still opens.
    if (FAILED(image.Load(g_reportPicturePath))) {
        CString text;
        text.Format("加载图片 %s 失败!", (const char*)g_reportPicturePath);
        AfxMessageBox(text);
    } else {
        g_reportPictureBitmap.SetImage(static_cast<HBITMAP>(image)->GetImage());
    }
    const CString copy = g_reportPicturePath + ".bmp";
    // FALSE lets the copy replace one from an earlier run: a.jpg goes to a.jpg.bmp. If copying
    // fails, the path stays on the original.
    if (CopyFile(g_reportPicturePath, copy, FALSE))
        g_reportPicturePath = copy;
    else
        AfxMessageBox("复制图片文件失败!");
    m_richEdit.SetFocus();
    m_richEdit.SetSel(0, 0);

    // Emptied first, because a repeated call would otherwise append to the old entries and run
    // past the arrays. Each place adds at most one entry, so ten places fit.
    g_reportSelection = reportselection{};
    for (const pictureslot& slot : g_selectionSlots)
        if (slot.selected == 1 && slot.index >= 0 && slot.index < g_patientPictureCount) {
            const int n = g_reportSelection.selectedCount++;
            g_reportSelection.selectedIndexes[n] = slot.index;
            g_reportSelection.selectedNames[n] = g_patientPictures[slot.index];
        }
    LoadPrintParameters();
    OnReport();
    m_richEdit.SetFocus();
    m_richEdit.SetSel(0, 0);
    // FALSE tells the dialog manager that the focus is already set; with TRUE it would move it to
    // its own first control.
    return FALSE;
}

// All or nothing: values are read into locals and taken over only if the whole archive was read. A
// file that is absent or cut short gives the defaults throughout, never a mixture.
void CReportForm::LoadPrintParameters() {
    CString hospital, title;
    printparams params;
    bool ok = false;
    CFile file;
    if (file.Open(g_printParamPath, CFile::modeRead)) {
        try {
            CArchive ar(&file, CArchive::load, 4096);
            // The archive stores no field names, so the order and types must match those written.
            // Even unused2 has to be read, or each later value would shift.
            ar >> hospital >> title >> params.showTypicalPictures >> params.unused2 >> params.showValueTable >>
                params.showEventPictures >> params.textHeight1 >> params.showFindings >> params.showAdvice >>
                params.textHeight2;
            ok = true;
        } catch (CException&) {
        }
        file.Abort();
    }
    g_hospitalName = ok ? hospital : CString("某某医院");
    g_reportTitle = ok ? title : CString("食管动力检查报告单");
    g_printParams = ok ? params : printparams{};
}

void CReportForm::OnReport() {
    m_richEdit.SetWindowText("");
    StartReportTimer();
}

// Posted, so that the button's handler returns first and closing takes the same way as the title
// bar.
void CReportForm::OnCloseButton() { PostMessage(WM_CLOSE); }
void CReportForm::OnClose() { EndDialog(IDCANCEL); }

void CReportForm::OnDestroy() {
    CDialog::OnDestroy();
    g_reportPictureBitmap.DeleteObject();
}

void CReportForm::OnPaint() { CPaintDC dc(this); }

void CReportForm::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // m_layoutClient is the client size the present layout belongs to. It is still empty before
    // OnInitDialog, and Scaled then leaves the coordinates as they are.
    const int oldWidth = m_layoutClient.Width(), oldHeight = m_layoutClient.Height();
    if (m_richEdit.GetSafeHwnd() && cx > 0 && cy > 0) {
        CRect r;
        m_richEdit.GetWindowRect(&r);
        ScreenToClient(&r);
        // The edges are scaled and the size is their difference. Going from width 500 to 1000,
        // edges 10 and 410 become 20 and 820, so the control is 800 wide.
        m_richEdit.MoveWindow(Scaled(r.left, cx, oldWidth), Scaled(r.top, cy, oldHeight),
                              Scaled(r.right, cx, oldWidth) - Scaled(r.left, cx, oldWidth),
                              Scaled(r.bottom, cy, oldHeight) - Scaled(r.top, cy, oldHeight), TRUE);
        for (UINT id : {IDC_PRINT3, IDC_PRINT_SETTINGS, IDC_EXPORT_WORD, IDC_CLOSE_REPORT})
            if (CWnd* button = GetDlgItem((int)id)) {
                CRect b;
                button->GetWindowRect(&b);
                ScreenToClient(&b);
                // Buttons keep their size and distance from the bottom right corner: from width
                // 800 to 900, a left edge at 700 moves to 800.
                button->MoveWindow(b.left + cx - oldWidth, b.top + cy - oldHeight, b.Width(), b.Height(), TRUE);
            }
    }
    // A minimised window keeps the reference, so restoring it scales from the last real size.
    if (cx > 0 && cy > 0)
        m_layoutClient = CRect(0, 0, cx, cy);
}

void CReportForm::OnPrintSettings() {
    // Looked for in the program folder only, never on a search path.
    HMODULE module = LoadLibrary(GetProgramFolder() + "\\Lorrimane.dll");
    if (!module)
        return;
    auto load = reinterpret_cast<LoadRptPrintParameterProc>(GetProcAddress(module, "LoadRptPrintParameter"));
    // A result other than 0 makes the window read the parameters again and restart the report.
    if (load && load(GetProgramFolder() + "\\") != 0)
        OnInitDialog();
    FreeLibrary(module);
}

void CReportForm::OnShrinkPictures() { AfxMessageBox("此功能未启用。"); }

void CReportForm::OnStartTimer() { StartReportTimer(); }
void CReportForm::OnStopTimer() { StopReportTimer(); }
// Setting timer 2 again replaces the running one, so repeated requests restart the one-second wait
// instead of adding timers.
void CReportForm::StartReportTimer() { SetTimer(2, 1000); }
void CReportForm::StopReportTimer() { KillTimer(2); }

void CReportForm::OnPrint3() { PrintRichEditText(m_richEdit); }

BOOL CReportForm::PrintRichEditText(CRichEditCtrl& edit) { return RichTextPrinter::Print(edit); }

void CReportForm::OnPrint2() {
    CPrintDialog dialog(FALSE);
    if (dialog.DoModal() == IDOK)
        delete dialog.GetPrinterDC();
}

void CReportForm::OnPrint() { OnPrint3(); }
