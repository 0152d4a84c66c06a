/*
 * Prints a rich edit page by page. The dialog supplies the printer, FormatRange draws from one
 * character position and returns where the next page starts, and the last EndPage result decides
 * between EndDoc and AbortDoc.
 */
#include "libraries/picturereport/richedit/RichTextPrinter.h"

#include <memory>

#include "platform/ui/CPrintDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrinterDC.h"

BOOL RichTextPrinter::Print(CRichEditCtrl& edit) {
    CPrintDialog dialog(FALSE);
    if (dialog.DoModal() == IDCANCEL)
        return FALSE;
    std::unique_ptr<PrinterDC> dc(dialog.GetPrinterDC());
    if (!dc)
        return FALSE;

    // Twips, 1440 to the inch: 4800 pixels at 600 per inch give 4800 * 1440 / 600 = 11520.
    const int width = dc->HorizontalResolution() * 1440 / dc->PixelsPerInchX();
    const int height = dc->VerticalResolution() * 1440 / dc->PixelsPerInchY();
    FORMATRANGE range{};
    range.hdc = dc.get();
    range.hdcTarget = dc.get();
    range.rcPage = CRect(0, 0, width, height);
    range.rc = CRect(720, 720, width - 720, height - 720);

    // Positions and length count a paragraph break alike, so the loop ends on the last page.
    const long length = edit.GetTextLength();
    dc->StartDoc("Report");
    long start = 0;
    int ended = 1;
    for (;;) {
        range.chrg.cpMin = start;
        // -1 means up to the end of the text.
        range.chrg.cpMax = -1;
        dc->StartPage();
        const long next = edit.FormatRange(&range, TRUE);
        ended = dc->EndPage();
        // No progress would loop for ever, so it ends the job too. An empty text has length 0 and
        // stops after one page.
        if (next <= start || next >= length || ended <= 0)
            break;
        start = next;
    }
    // A null range frees the formatting data the control cached for this device.
    edit.FormatRange(nullptr, FALSE);

    switch (ended) {
    case SP_OUTOFMEMORY:
        dc->AbortDoc();
        AfxMessageBox("out of memeory");
        return FALSE;
    case SP_OUTOFDISK:
        dc->AbortDoc();
        AfxMessageBox("out of disk");
        return FALSE;
    case SP_USERABORT:
    case SP_APPABORT:
        dc->AbortDoc();
        return FALSE;
    case SP_ERROR:
        dc->AbortDoc();
        AfxMessageBox("There was a general printing error, please check printer is working properly, connected, on line etc.",
                      MB_ICONEXCLAMATION);
        return FALSE;
    default:
        dc->EndDoc();
        return TRUE;
    }
}
