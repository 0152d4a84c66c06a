#pragma once
// A rich edit that loads a file as rich text.
#include "platform/ui/CRichEditCtrl.h"

class CRichEditCtrlGS : public CRichEditCtrl {
public:
    CRichEditCtrlGS() = default;
    ~CRichEditCtrlGS() override = default;

    // The characters read in; 0 when the file cannot be opened for reading and writing
    // (missing, locked or read-only), and the content stays as it was. The file replaces
    // the content, or with `atSelection` the selection.
    long StreamInFile(LPCTSTR path, bool atSelection = false);

protected:
    DECLARE_MESSAGE_MAP()
};
