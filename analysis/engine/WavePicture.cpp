/*
 * Saves a part of a window as a BMP file. SaveWavePicture copies the area into a bitmap, prepares
 * the patient's folder and asks for the file name; WriteBmpFile then builds the headers and
 * palette and writes the pixels row by row. The bitmap must be out of any other device context by
 * then, because the writer selects it into its own to read the pixels.
 */
#include "analysis/engine/WavePicture.h"

#include <cstring>
#include <vector>

#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

// Rounds up to a depth the writer can store: 2 becomes 4, 15 becomes 16, and anything above 24
// becomes 32.
WORD RoundedBitDepth(int bits)
{
    for (int depth : {1, 4, 8, 16, 24})
        if (bits <= depth)
            return (WORD)depth;
    return 32;
}

// Depths up to 8 bits need a palette of two to the power of the depth, so 256 entries for 8;
// deeper pixels carry their colour themselves.
int ColourTableEntries(const BITMAPINFOHEADER& header)
{
    return header.biBitCount <= 8 ? 1 << header.biBitCount : 0;
}

// Bytes of one pixel in a row of the depth (the picture's colours in 24 or 32 bits; the
// smaller depths take the grey of each pixel as its palette index).
void PutPixel(std::vector<BYTE>& row, int x, int bits, COLORREF colour)
{
    const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    // BMP stores blue first. At 32 bits the fourth byte keeps the 0 from the cleared row.
    if (bits >= 24) {
        const int at = x * bits / 8;
        row[at] = b;
        row[at + 1] = g;
        row[at + 2] = r;
        return;
    }
    if (bits == 16) {
        // Five bits per colour with the top bit unused, low byte first. Pure red gives 0x7C00,
        // written as 00 7C.
        const WORD v = (WORD)(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        row[x * 2] = (BYTE)(v & 0xFF);
        row[x * 2 + 1] = (BYTE)(v >> 8);
        return;
    }
    const int grey = (r * 30 + g * 59 + b * 11) / 100;
    // Keeps the top bits of the grey, which match the even grey ramp of the palette: at 4 bits,
    // 200 becomes index 12.
    const int index = grey >> (8 - bits);
    const int bit = x * bits;
    // The leftmost pixel takes the highest bits of a byte: at 4 bits, pixel 0 is shifted by 4 and
    // pixel 1 by 0. The bits are ORed in, so the row must be zero beforehand.
    row[bit / 8] |= (BYTE)(index << (8 - bits - bit % 8));
}

}  // namespace

BOOL CWavePicture::FolderExists(const CString& path)
{
    CFileFind finder;
    BOOL found = finder.FindFile(path);
    while (found) {
        // The details of a match can be read only after this call, which returns FALSE for the
        // last match while its details still count.
        found = finder.FindNextFile();
        if (finder.IsDirectory())
            return TRUE;
    }
    return FALSE;
}

BOOL CWavePicture::CreateFolder(const CString& path)
{
    // Creation fails for a folder that is already there, so that case is checked and counts as
    // success.
    return CreateDirectory(path) || FolderExists(path);
}

BOOL CWavePicture::GetDibInfo(CBitmap& bitmap, BITMAPINFOHEADER& header)
{
    BITMAP info;
    if (!bitmap.GetBitmap(&info))
        return FALSE;
    std::memset(&header, 0, sizeof(header));
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    // Planes times bits per plane gives the full colour depth of a pixel.
    header.biBitCount = RoundedBitDepth(info.bmPlanes * info.bmBitsPixel);
    header.biCompression = BI_RGB;
    header.biSizeImage = (DWORD)(DibStride(info.bmWidth, header.biBitCount) * info.bmHeight);
    header.biClrUsed = (DWORD)ColourTableEntries(header);
    return TRUE;
}

BOOL CWavePicture::WriteBmpFile(const CString& path, CBitmap& bitmap)
{
    BITMAPINFOHEADER header;
    if (!GetDibInfo(bitmap, header))
        return FALSE;
    const int entries = ColourTableEntries(header);
    std::vector<RGBQUAD> table(entries);
    for (int i = 0; i < entries; ++i) {
        // Spreads the greys evenly from 0 to 255; 16 entries lie 17 apart. A palette has at least
        // 2 entries, so the divisor is not 0.
        const BYTE grey = (BYTE)(i * 255 / (entries - 1));
        table[i] = RGBQUAD{grey, grey, grey, 0};
    }
    const int stride = DibStride(header.biWidth, header.biBitCount);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    // The pixels follow both headers and the palette: offset 54 without a palette, 1078 with 256
    // entries.
    file.bfOffBits = (DWORD)(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD));
    file.bfSize = file.bfOffBits + header.biSizeImage;

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    CFile out;
    BOOL written = FALSE;
    if (out.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        try {
            out.Write(&file, sizeof(file));
            out.Write(&header, sizeof(header));
            if (entries > 0)
                out.Write(table.data(), (UINT)(entries * sizeof(RGBQUAD)));
            std::vector<BYTE> row(stride);
            // A positive height means the bottom row comes first in the file.
            for (int y = header.biHeight - 1; y >= 0; --y) {
                std::fill(row.begin(), row.end(), 0);
                for (int x = 0; x < header.biWidth; ++x)
                    PutPixel(row, x, header.biBitCount, dc.GetPixel(x, y));
                out.Write(row.data(), (UINT)stride);
            }
            out.Close();
            // Set only after Close has succeeded, so an error while closing also counts as a
            // failed save.
            written = TRUE;
        } catch (CException&) {
            out.Abort();
        }
    }
    // Runs on success and failure alike, so the caller's bitmap is released before dc goes away.
    dc.SelectObject(previous);
    return written;
}

BOOL CWavePicture::SaveWavePicture(CDC* windowDC, const CRect& area, const CString& operationNumber, CWnd* owner)
{
    CDC memory;
    memory.CreateCompatibleDC(windowDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(windowDC, area.Width(), area.Height());
    CBitmap* previous = memory.SelectObject(&bitmap);
    // The copy is taken before any dialog opens, so none can cover the picture.
    memory.BitBlt(0, 0, area.Width(), area.Height(), windowDC, area.left, area.top, SRCCOPY);
    memory.SelectObject(previous);

    // The folders are made from the outside in, since each creation needs its parent.
    const CString root = g_exeDir + "\\PICWCUT";
    if (!FolderExists(root))
        CreateFolder(root);
    const CString pictures = root + "\\PICTAVO";
    if (!FolderExists(pictures))
        CreateFolder(pictures);
    const CString folder = pictures + "\\" + g_patientId + operationNumber;
    if (!FolderExists(folder))
        CreateFolder(folder);
    // The results of CreateFolder are not looked at above; this one check covers a failure at any
    // level.
    if (!FolderExists(folder)) {
        AfxMessageBox("没有找到保存波形文件夹，创建失败，请联系管理员！");
        return FALSE;
    }
    // Counts up even when the dialog is cancelled, so that number is not suggested again by this
    // object.
    ++m_pictureNumber;
    CString name;
    name.Format("%s\\bmp%d.bmp", folder.GetString(), m_pictureNumber);
    CFileDialog dialog(FALSE, "*.bmp", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Save File(*.bmp)|*.bmp||", owner);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The user may have chosen another place, so the path comes from the dialog and not from name.
    const BOOL written = WriteBmpFile(dialog.GetPathName(), bitmap);
    AfxMessageBox(written ? "保存波形图片成功!" : "保存波形图片失败！");
    return written;
}
