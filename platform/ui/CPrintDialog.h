#pragma once
// The print dialog: the system's printers (CUPS) and, whatever the flags, a PDF file; under a
// test script it takes the scripted answer (a PDF file or cancel).
#include <memory>

#include "platform/base/CString.h"

class CWnd;
class PrinterDC;
class QPrintDialog;
class QPrinter;

inline constexpr DWORD PD_ALLPAGES = 0x0;
inline constexpr DWORD PD_SELECTION = 0x1;
inline constexpr DWORD PD_PAGENUMS = 0x2;
inline constexpr DWORD PD_NOSELECTION = 0x4;
inline constexpr DWORD PD_NOPAGENUMS = 0x8;
inline constexpr DWORD PD_PRINTTOFILE = 0x20;
inline constexpr DWORD PD_RETURNDC = 0x100;
inline constexpr DWORD PD_HIDEPRINTTOFILE = 0x100000;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x40000;

class CPrintDialog {
public:
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);
    ~CPrintDialog();
    INT_PTR DoModal();
    // The chosen printer's context; the caller deletes it.
    PrinterDC* GetPrinterDC();

    // The dialog DoModal shows for printer. A PDF file is always offered: on this system it is
    // the one output every machine has, so PD_HIDEPRINTTOFILE does not hide it.
    std::unique_ptr<QPrintDialog> CreateQtDialog(QPrinter* printer) const;

private:
    DWORD m_flags;
    CWnd* m_parent;
    std::unique_ptr<PrinterDC> m_dc;
};
