/*
 * Lets the user pick a printer and wraps it in a PrinterDC; while a UI script is active, the
 * script's next answer is used and no dialog appears. DoModal leaves the context in m_dc and
 * GetPrinterDC hands it over, so DoModal has to return IDOK first. Both ways start from a
 * high-resolution, full-page A4 printer.
 */
#include "platform/ui/CPrintDialog.h"

#include <QPrintDialog>

#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/PrinterDC.h"
#include "platform/ui/UiScriptState.h"
#include "platform/ui/WinDefs.h"

namespace {

std::unique_ptr<QPrinter> PdfPrinter(const CString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(NativePath(path)));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(true);
    return printer;
}

} // namespace

CPrintDialog::CPrintDialog(BOOL, DWORD flags, CWnd* parent) : m_flags(flags), m_parent(parent) {}

CPrintDialog::~CPrintDialog() = default;

INT_PTR CPrintDialog::DoModal() {
    AfxEnsureApplication();
    // A context left from an earlier run is dropped, so after a cancel GetPrinterDC gives null.
    m_dc.reset();
    if (UiScriptState* s = ActiveScript()) {
        PrintAnswer answer;
        // Having no answer to take and an empty PDF path both count as cancel.
        if (!TakeScriptedAnswer(s->printAnswers, "print dialog", answer) || answer.pdfPath.IsEmpty())
            return IDCANCEL;
        m_dc = std::make_unique<PrinterDC>(PdfPrinter(answer.pdfPath));
        m_dc->ScriptEndPageResults(std::deque<int>(answer.endPageResults.begin(), answer.endPageResults.end()));
        return IDOK;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // The dialog works on this printer without owning it; once accepted, the same object moves
    // into the PrinterDC with the user's choices.
    std::unique_ptr<QPrintDialog> dialog = CreateQtDialog(printer.get());
    if (dialog->exec() != QDialog::Accepted)
        return IDCANCEL;
    m_dc = std::make_unique<PrinterDC>(std::move(printer));
    return IDOK;
}

std::unique_ptr<QPrintDialog> CPrintDialog::CreateQtDialog(QPrinter* printer) const {
    AfxEnsureApplication();
    auto dialog = std::make_unique<QPrintDialog>(printer, m_parent && m_parent->m_hWnd ? m_parent->m_hWnd->window()
                                                                                       : nullptr);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (!(m_flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    if (!(m_flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    options |= QAbstractPrintDialog::PrintCollateCopies;
    dialog->setOptions(options);
    return dialog;
}

// Gives up ownership, so a second call gives null until DoModal succeeds again.
PrinterDC* CPrintDialog::GetPrinterDC() { return m_dc.release(); }
