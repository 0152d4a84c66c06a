// Composition of the report text and the picture routines it shares with the word export.
#include <algorithm>

#include "libraries/picturereport/ReportForm.h"
#include "platform/base/CFile.h"
#include "platform/base/CTime.h"
#include "platform/base/FileSystem.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CImage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichEditPicture.h"
#include "platform/word/OfficeConverter.h"
#include "platform/word/WordErrors.h"

namespace {

constexpr int kPictureWidth = 180;
constexpr int kPictureHeight = 150;
constexpr int kCaptionWidth = 31;

// Length is counted by GetLength, so a 20-byte caption gets 11 blanks, while one of 31 bytes or
// more comes back unchanged and pushes the captions after it to the right.
CString Padded(const CString& caption) {
    const int blanks = kCaptionWidth - caption.GetLength();
    return blanks > 0 ? caption + CString(' ', blanks) : caption;
}

// The report's text laid out once, when the composition ends however it ends.
class HeldLayout {
public:
    explicit HeldLayout(CRichEditCtrl& edit) : m_edit(edit) { m_edit.SetRedraw(FALSE); }
    ~HeldLayout() { m_edit.SetRedraw(TRUE); }
    // A copy would switch drawing back on when it is destroyed, while the first object still means
    // to hold it off.
    HeldLayout(const HeldLayout&) = delete;
    HeldLayout& operator=(const HeldLayout&) = delete;

private:
    CRichEditCtrl& m_edit;
};

CString PrintDate() {
    const CTime now = CTime::GetCurrentTime();
    CString text;
    // The numbers are not zero-padded: the fifth of March 2024 at 9:07:02 gives "2024-3-5 9:7:2".
    text.Format("%d-%d-%d %d:%d:%d", now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(),
                now.GetSecond());
    return text;
}

} // namespace

// With three captions the first two are padded, with two only the first; a single caption is
// padded although it is also the last. The line break is part of the result, so callers add none
// after it.
CString ReportCaptionLine(const CString* captions, int count) {
    CString line;
    for (int i = 0; i < count; ++i)
        line += i + 1 < count || count == 1 ? Padded(captions[i]) : captions[i];
    return line + "\r\n";
}

CString ReportSignatureLine() { return "医生签名：\t\t\t\t\t\t\t打印日期：" + PrintDate(); }

// ComposeReport stops the timer itself; the stop in the handler covers an exception raised before
// it got that far. Catching everything keeps exceptions from leaving the message handler.
void CReportForm::OnTimer(UINT_PTR id) {
    try {
        ComposeReport();
    } catch (...) {
        StopReportTimer();
        AfxMessageBox("报告数据导入异常退出");
    }
    CDialog::OnTimer(id);
}

// Drops the current selection first, so that text the user has marked is not replaced. The caret
// is left behind the new text, which is where PlacePictureRow inserts its next picture.
void CReportForm::Append(const CString& text) {
    m_richEdit.SetSel(-1, -1);
    m_richEdit.ReplaceSel(text, FALSE);
}

// Both documents are checked before the edit is touched, so a missing one leaves the present text
// as it was. A picture that cannot be inserted ends the composition there: the parts already
// placed stay, and the signature line and the closing document may be absent.
void CReportForm::ComposeReport() {
    const CString folder = ProgramFolderWithSlash();
    const CString hello2 = folder + "Hello2.rtf", hello = folder + "Hello.rtf";
    // One pass per start of the timer, also when the pass ends early.
    StopReportTimer();
    if (!PathFileExists(hello2)) {
        AfxMessageBox("根目录下Hello2.rtf文件不存在，请重新创建报告！");
        return;
    }
    if (!PathFileExists(hello)) {
        AfxMessageBox("根目录下Hello.rtf文件不存在，请重新创建报告！");
        return;
    }
    HeldLayout layout(m_richEdit);
    m_richEdit.StreamInFile(hello);
    const esoreportresult& r = g_esoReportResult;
    if (g_printParams.showTypicalPictures) {
        Append("典型图例");
        Append("\r\n");
        if (!PlacePictureRow(g_reportSelection.selectedCount, g_reportSelection.selectedNames,
                             g_reportSelection.selectedIndexes))
            return;
    }
    CString text;
    if (g_printParams.showFindings) {
        // Format takes variable arguments, so the text is passed as a plain character pointer; a
        // temporary string stays alive until the whole statement has ended.
        text.Format("\r\n测压表现：\r\n    %s\r\n", (const char*)RecordText(r.findingsText));
        Append(text);
        text.Format("\r\n诊断结果：\r\n    %s\r\n", (const char*)RecordText(r.diagnosisText));
        Append(text);
    }
    if (g_printParams.showAdvice) {
        text.Format("医生建议：\r\n    %s\r\n", (const char*)RecordText(r.adviceText));
        Append(text);
    }
    Append(ReportSignatureLine());
    if (g_printParams.showEventPictures) {
        Append("\r\n\r\n所有事件特征图\r\n");
        // The smaller of the two counters, so that an index never passes either of them. Here
        // picture i also has description i, whereas the selected pictures above bring their own
        // index list.
        const int count = std::min(g_pictureCount, g_patientPictureCount);
        std::vector<int> indexes(count);
        for (int i = 0; i < count; ++i)
            indexes[i] = i;
        if (!PlacePictureRow(count, g_patientPictures, indexes.data()))
            return;
    }
    // The reference-table document closes the report, read straight from its file.
    m_richEdit.SetSel(-1, -1);
    m_richEdit.StreamInFile(hello2, true);
    // The office that the Word export converts with starts while the report is read.
    Word::OfficeWarmUp();
}

// Each third picture closes a line with its captions, and a rest is closed after the loop. With
// five pictures, captions 0 to 2 are written after the third picture and captions 3 and 4 after
// the loop. PreparePicture stands outside the try, so an exception from it passes on to the
// caller; only insertion and caption errors become false.
bool CReportForm::PlacePictureRow(int count, const CString* names, const int* indexes) {
    std::vector<CString> captions(count);
    for (int i = 0; i < count; ++i) {
        captions[i] = PictureDescription(indexes[i]);
        PreparePicture(names[i]);
        try {
            InsertPictureObject(g_reportPicturePath);
            if ((i + 1) % 3 == 0)
                Append("\r\n" + ReportCaptionLine(&captions[i - 2], 3));
            else
                Append(" ");
        } catch (CException&) {
            AfxMessageBox("插入图片出错！");
            return false;
        }
    }
    if (count % 3 != 0)
        Append("\r\n" + ReportCaptionLine(&captions[count - count % 3], count % 3));
    return true;
}

// The result is the global path, which the next call overwrites, so a caller uses or copies it
// before preparing another picture. Failures met here are shown and not returned: after a failed
// copy the path still names the stored picture, after a failed load it names the unscaled copy.
void CReportForm::PreparePicture(const CString& fileName) {
    g_reportPicturePath = ProgramFolderWithSlash() + "PImag\\" + fileName;
    // Each picture has a working copy of its own; the stored picture is never written.
    const CString copy = g_reportPicturePath + ".bmp";
    if (!CopyFile(g_reportPicturePath, copy, FALSE)) {
        AfxMessageBox("复制图片文件失败!");
        return;
    }
    g_reportPicturePath = copy;
    CImage image;
    if (FAILED(image.Load(copy))) {
        CString text;
        text.Format("加载图片 %s 失败!", (const char*)copy);
        AfxMessageBox(text);
        return;
    }
    CBitmap source;
    source.SetImage(static_cast<HBITMAP>(image)->GetImage());
    if (CBitmap* scaled = ScaleBitmap(source, kPictureWidth, kPictureHeight)) {
        SaveBitmapFile(*scaled, copy);
        delete scaled;
    }
}

// The caller owns the returned bitmap and must delete it.
CBitmap* CReportForm::ScaleBitmap(CBitmap& source, int width, int height) {
    if (!source.GetSafeHandle() || width <= 0 || height <= 0)
        return nullptr;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    auto* scaled = new CBitmap;
    if (!scaled->CreateCompatibleBitmap(&dc, width, height)) {
        delete scaled;
        return nullptr;
    }
    CBitmap* old = dc.SelectObject(scaled);
    CImage picture;
    picture.Attach(source);
    picture.Draw(dc, CRect(0, 0, width, height));
    // The image only borrows the caller's bitmap; without the detach its destructor would delete
    // it.
    picture.Detach();
    // A bitmap can be selected into one device context at a time, so the result is released from
    // this one before it is handed out.
    dc.SelectObject(old);
    return scaled;
}

// The result is 0 for an empty bitmap, a file that cannot be opened and a failed write too, so it
// tells the caller nothing about success.
int CReportForm::SaveBitmapFile(CBitmap& bitmap, const CString& path) {
    const CSize size = bitmap.GetSize();
    if (!bitmap.GetSafeHandle() || size.cx <= 0 || size.cy <= 0)
        return 0;
    // Bitmap file rows are filled up to a multiple of four bytes: 180 pixels need 540 bytes and
    // get 540, 181 pixels need 543 and get 544.
    const int rowSize = (24 * size.cx + 31) / 32 * 4;
    const int dataSize = rowSize * size.cy;
    // 14 bytes of file header and 40 of info header precede the pixels. The zero fill supplies the
    // header fields not set below and the padding at the end of the rows.
    std::string bytes(54 + dataSize, '\0');
    // Writes the lowest byte first, as the format wants it: 0x4D42 becomes the letters "BM".
    auto put = [&](int at, int value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = (char)((value >> (8 * i)) & 0xFF);
    };
    put(0, 0x4D42, 2);
    put(2, 54 + dataSize, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, size.cx, 4);
    put(22, size.cy, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    CImage image;
    image.Attach(bitmap);
    const BYTE* bits = static_cast<const BYTE*>(image.GetBits());
    for (int y = 0; y < size.cy; ++y) {
        // A positive height means that the bottom row is stored first, so of 150 rows the
        // picture's row 0 goes into the last place, 149.
        char* row = &bytes[54 + (size.cy - 1 - y) * rowSize];
        if (bits && image.GetBPP() == 32) {
            // Blue, green and red of each 32-bit pixel, as GetPixel gives them.
            const BYTE* from = bits + (size_t)y * image.GetPitch();
            for (int x = 0; x < size.cx; ++x, from += 4) {
                row[3 * x] = (char)from[0];
                row[3 * x + 1] = (char)from[1];
                row[3 * x + 2] = (char)from[2];
            }
            continue;
        }
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            row[3 * x] = (char)GetBValue(c);
            row[3 * x + 1] = (char)GetGValue(c);
            row[3 * x + 2] = (char)GetRValue(c);
        }
    }
    // As in ScaleBitmap, the bitmap stays the caller's.
    image.Detach();
    CFile file;
    if (file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
        try {
            file.Write(bytes.data(), (UINT)bytes.size());
            file.Close();
        } catch (CException&) {
            // Abort closes the file without raising another exception.
            file.Abort();
        }
    }
    return 0;
}

// A failed load and a failed insertion raise the same general failure code; PlacePictureRow
// catches it through the base class CException.
void CReportForm::InsertPictureObject(const CString& path) {
    CImage image;
    if (FAILED(image.Load(path)) || !InsertRichEditPicture(m_richEdit, image))
        throw COleException((SCODE)0x80004005L);
}
