/*
 * Runs a print job by drawing with one QPainter on the printer it owns. The order is StartDoc,
 * then StartPage and EndPage for each page, then EndDoc or AbortDoc; an active painter is what
 * marks a running job.
 */
#include "platform/ui/PrinterDC.h"

#include "platform/base/Gbk.h"

PrinterDC::PrinterDC(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PrinterDC::~PrinterDC() {
    // A job that was never ended is aborted while the painter and printer still exist.
    if (m_painter.isActive())
        AbortDoc();
}

int PrinterDC::HorizontalResolution() const { return m_printer->width(); }
int PrinterDC::VerticalResolution() const { return m_printer->height(); }
int PrinterDC::PixelsPerInchX() const { return m_printer->logicalDpiX(); }
int PrinterDC::PixelsPerInchY() const { return m_printer->logicalDpiY(); }

int PrinterDC::StartDoc(LPCTSTR documentName) {
    m_printer->setDocName(QString::fromStdString(GbkToUtf8(documentName ? documentName : "")));
    if (!m_painter.begin(m_printer.get()))
        return SP_ERROR;
    m_pageOpen = false;
    m_pagesEnded = 0;
    return 1;
}

int PrinterDC::StartPage() {
    if (!m_painter.isActive())
        return SP_ERROR;
    // Starting the painter already opens the first page, so newPage is needed only from the second
    // one on.
    if (m_pagesEnded > 0 && !m_printer->newPage())
        return SP_ERROR;
    m_pageOpen = true;
    return 1;
}

int PrinterDC::EndPage() {
    if (!m_painter.isActive() || !m_pageOpen)
        return SP_ERROR;
    m_pageOpen = false;
    // The page counts as ended even when a scripted result below reports a failure.
    ++m_pagesEnded;
    if (!m_endPageResults.empty()) {
        const int result = m_endPageResults.front();
        m_endPageResults.pop_front();
        return result;
    }
    return 1;
}

int PrinterDC::EndDoc() {
    if (!m_painter.isActive())
        return SP_ERROR;
    return m_painter.end() ? 1 : SP_ERROR;
}

int PrinterDC::AbortDoc() {
    if (!m_painter.isActive())
        return SP_ERROR;
    m_printer->abort();
    m_painter.end();
    return 1;
}
