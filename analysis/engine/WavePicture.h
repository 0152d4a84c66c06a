#pragma once
// The waveform picture of the topography window saved as a BMP file in the patient's picture
// folder "\PICWCUT\PICTAVO\<patient id><operation number>" under the program folder.
#include "platform/base/CString.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

class CWnd;

class CWavePicture {
public:
    // Copies area of the window's context into a bitmap, proposes "bmp<number>.bmp" in the
    // picture folder through a save dialog and writes it; shows the outcome. FALSE when the
    // folder cannot be made, the dialog is cancelled or the file is not written.
    BOOL SaveWavePicture(CDC* windowDC, const CRect& area, const CString& operationNumber, CWnd* owner);

    static BOOL FolderExists(const CString& path);
    static BOOL CreateFolder(const CString& path);
    // The header of a bitmap's DIB: its size and a bit depth of 1, 4, 8, 16, 24 or 32.
    static BOOL GetDibInfo(CBitmap& bitmap, BITMAPINFOHEADER& header);
    // A standard BMP file: file header "BM", the info header, the colour table of the depth
    // and the bottom-up rows. The file is written whole and renamed over the target.
    static BOOL WriteBmpFile(const CString& path, CBitmap& bitmap);

    int m_pictureNumber = 0;  // running number of the window's pictures
};
