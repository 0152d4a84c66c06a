#pragma once
// A printer device context: a print job on a printer or into a PDF file, page by page.
// Ending a page reports the printer's result (above 0 when the page went out).
#include <QPainter>
#include <QPrinter>
#include <deque>
#include <memory>

#include "platform/base/CString.h"

inline constexpr int SP_ERROR = -1;
inline constexpr int SP_APPABORT = -2;
inline constexpr int SP_USERABORT = -3;
inline constexpr int SP_OUTOFDISK = -4;
inline constexpr int SP_OUTOFMEMORY = -5;

class PrinterDC {
public:
    explicit PrinterDC(std::unique_ptr<QPrinter> printer);
    ~PrinterDC();
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;

    // Pixels of the printable area and pixels per logical inch.
    int HorizontalResolution() const;
    int VerticalResolution() const;
    int PixelsPerInchX() const;
    int PixelsPerInchY() const;

    // A job id above 0, or SP_ERROR.
    int StartDoc(LPCTSTR documentName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    // The painter of the current page, nullptr outside a job.
    QPainter* Painter() { return m_painter.isActive() ? &m_painter : nullptr; }
    QPrinter* Printer() { return m_printer.get(); }
    int PagesEnded() const { return m_pagesEnded; }
    // Results that the next page ends report, for tests of failing printers.
    void ScriptEndPageResults(const std::deque<int>& results) { m_endPageResults = results; }

private:
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    bool m_pageOpen = false;
    int m_pagesEnded = 0;
    std::deque<int> m_endPageResults;
};
