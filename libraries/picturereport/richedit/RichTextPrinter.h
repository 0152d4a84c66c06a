#pragma once
// Prints a rich edit's text, pictures included, through the print dialog onto whole pages
// with half-inch margins.
#include "platform/ui/CRichEditCtrl.h"

class RichTextPrinter {
public:
    // TRUE when the job was printed and ended normally; FALSE when the dialog was cancelled
    // or the job was aborted (with a message for memory, disk and general errors).
    static BOOL Print(CRichEditCtrl& edit);
};
