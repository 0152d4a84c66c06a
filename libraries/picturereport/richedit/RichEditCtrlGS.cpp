/*
 * Streams an RTF file into the control: the open file travels as the cookie, and the callback
 * reads it block by block.
 */
#include "libraries/picturereport/richedit/RichEditCtrlGS.h"

#include "platform/base/CFile.h"

namespace {

DWORD ReadFromFile(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
    CFile* file = reinterpret_cast<CFile*>(cookie);
    try {
        *done = (LONG)file->Read(buffer, (UINT)count);
    } catch (CException&) {
        *done = 0;
    }
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CRichEditCtrlGS, CRichEditCtrl)
END_MESSAGE_MAP()

long CRichEditCtrlGS::StreamInFile(LPCTSTR path, bool atSelection) {
    CFile file;
    if (!file.Open(path, CFile::modeReadWrite | CFile::shareExclusive))
        return 0;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&file), 0, ReadFromFile};
    const long count = StreamIn(atSelection ? SF_RTF | SFF_SELECTION : SF_RTF, stream);
    try {
        file.Close();
    } catch (CException&) {
        // Abort closes without throwing, so the count already read is still returned.
        file.Abort();
    }
    return count;
}
