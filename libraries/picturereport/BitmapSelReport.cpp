/*
 * Keeps a patient's report pictures as JPEG files with one row each in the table PImage, and lays
 * them out as a grid of thumbnails three across. OnInitDialog runs the steps in a fixed order:
 * remove old documents, start the document threads, collect the patient's files, store the handed
 * pictures if wanted, load the thumbnails and compute the grid. The steps share module globals:
 * g_patientPictures and its count are filled by collecting and storing, then read by loading and
 * layout. A file's name is also the key of its row.
 */
#include "libraries/picturereport/BitmapSelReport.h"

#include <cctype>
#include <cstdlib>

#include "libraries/picturereport/ReportDocuments.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"
#include "platform/gdi/CImage.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Imbrelot/resource.h"

namespace {

// The number of a picture file "prefix.n"; -1 when the part after the full stop is not a number.
int PictureNumber(const CString& name, int afterPrefix) {
    const std::string& s = name.str();
    // With the prefix "7-Li", of length 4, "7-Li.3" gives 3. "7-Lina.3" fails because its
    // character 4 is not a full stop, and "7-Li.jpg" fails in the digit loop below.
    if (afterPrefix >= (int)s.size() || s[afterPrefix] != '.' || afterPrefix + 1 == (int)s.size())
        return -1;
    for (size_t i = afterPrefix + 1; i < s.size(); ++i)
        if (!std::isdigit((unsigned char)s[i]))
            return -1;
    return std::atoi(s.c_str() + afterPrefix + 1);
}

CString PatientPrefix() {
    CString prefix;
    prefix.Format("%s-%s", (const char*)RecordText(g_reportPatient.patientNumber),
                  (const char*)RecordText(g_reportPatient.patientName));
    return prefix;
}

// Binds the values to the question marks by position, so their order must follow the SQL text. ADO
// errors come out as _com_error, and callers therefore build and execute the command inside a try.
_CommandPtr Command(const CString& sql, const std::vector<CString>& values) {
    _CommandPtr command;
    command.CreateInstance(ADODB::Command::ProgId);
    command->PutActiveConnection(g_pConnection);
    command->PutCommandText(_bstr_t(sql));
    // The size is at least 1 because ADO rejects a variable-length text parameter of size 0, and
    // empty texts do occur, such as the one for 主诉.
    for (const CString& value : values)
        command->GetParameters()->Append(
            command->CreateParameter("", adVarChar, adParamInput, std::max(value.GetLength(), 1), _variant_t(value)));
    return command;
}

} // namespace

BEGIN_MESSAGE_MAP(BitmapSelReport, CDialog)
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMessage)
    ON_WM_SIZE()
    ON_WM_MOUSEWHEEL()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_DOCUMENT_MESSAGE, OnDocumentMessage)
END_MESSAGE_MAP()

BitmapSelReport::BitmapSelReport() : CDialog(IDD_BITMAPSELREPORT) {}
BitmapSelReport::~BitmapSelReport() = default;

void BitmapSelReport::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PICTURE_AREA, m_pictureArea);
}

CString BitmapSelReport::GetModuleFolder() { return ProgramFolderWithSlash(); }

// Fills names from index 0, stops at the limit so that the array is not overrun, and returns how
// many were written.
int BitmapSelReport::ListFolderFiles(const CString& folder, CString* names, int limit) {
    CFileFind finder;
    int count = 0;
    for (BOOL more = finder.FindFile(folder + "*.*"); more && count < limit;) {
        // FALSE here means that no further file follows, but the current one is still valid, so
        // its name is taken before the loop tests the value.
        more = finder.FindNextFile();
        const CString name = finder.GetFileName();
        if (name != "." && name != "..")
            names[count++] = name;
    }
    return count;
}

// Takes over the bitmap: once there is a handle, it is deleted whether or not the save succeeds,
// so the caller cannot try again with it. CImage::Save chooses the format from the extension, so
// the path must end in ".jpg".
bool BitmapSelReport::SaveBitmapAsJpeg(const CString& path, CBitmap& bitmap) {
    if (!bitmap.GetSafeHandle())
        return false;
    CImage image;
    image.Attach(bitmap);
    const HRESULT result = image.Save(path);
    // Without this the CImage would still own the handle and release it a second time in its
    // destructor.
    image.Detach();
    bitmap.DeleteObject();
    return SUCCEEDED(result);
}

BOOL BitmapSelReport::OnInitDialog() {
    // Must come first: it runs DoDataExchange, which binds m_pictureArea, and the code below moves
    // that control.
    CDialog::OnInitDialog();
    const CString folder = GetModuleFolder();
    g_helloDone = g_hello2Done = g_helloFailed = g_hello2Failed = 0;
    for (const char* name : {"Hello2.rtf", "Hello.rtf"}) {
        const CString path = folder + name;
        // A leftover document that cannot be deleted, for instance because another program has it
        // open, ends the setup here. No thread is started and no picture is collected or stored,
        // yet the dialog still opens.
        if (PathFileExists(path) && !DeleteFile(path)) {
            AfxMessageBox("系统文件清理失败Hello");
            // No document will come: the frame answers as for failed documents and can close.
            g_helloFailed = g_hello2Failed = 1;
            CRect area;
            m_pictureArea.GetWindowRect(&area);
            m_pictureArea.MoveWindow(0, 0, area.Width(), 800);
            return TRUE;
        }
    }
    StartDocumentThreads(this);

    const CString pictureFolder = folder + "PImag\\";
    CreateDirectory(folder + "PImag");
    CollectPatientPictures(pictureFolder);
    // A patient without pictures gets the handed ones stored without a question. Otherwise Yes
    // replaces the old ones, and No keeps them and stores nothing.
    bool store = g_patientPictureCount == 0;
    if (!store && MessageBox("是否替换原有图片", "信息提示", MB_YESNO) == IDYES) {
        // If the rows could not be deleted, the old names stay in the list, and StorePictures then
        // numbers on from the highest of them instead of reusing the names of rows still in the
        // table.
        if (DeletePatientPictures(pictureFolder))
            g_patientPictureCount = 0;
        store = true;
    }
    if (store)
        StorePictures(pictureFolder);
    LoadThumbnails(pictureFolder);
    LayOutGrid();
    // Scroll position and selection are module globals that outlive a dialog object, so each
    // opening has to start them afresh.
    g_scrollPos = g_scrollOffset = 0;
    for (pictureslot& slot : g_selectionSlots)
        slot = pictureslot{};
    return TRUE;
}

// Appends to g_patientPictures without clearing it, so the count must be 0 on entry. Names
// containing ".bmp" are deleted whichever patient they belong to, and pictures beyond
// kPatientPictureLimit are left out of the list.
void BitmapSelReport::CollectPatientPictures(const CString& pictureFolder) {
    const int listed = ListFolderFiles(pictureFolder, g_folderFiles);
    const CString prefix = PatientPrefix();
    for (int i = 0; i < listed; ++i) {
        const CString& name = g_folderFiles[i];
        if (name.Find(".bmp") >= 0) {
            DeleteFile(pictureFolder + name);
        } else if (name.Left(prefix.GetLength()) == prefix && PictureNumber(name, prefix.GetLength()) >= 0 &&
                   g_patientPictureCount < kPatientPictureLimit) {
            g_patientPictures[g_patientPictureCount++] = name;
        }
    }
}

bool BitmapSelReport::DeletePatientPictures(const CString& pictureFolder) {
    for (int i = 0; i < g_patientPictureCount; ++i)
        DeleteFile(pictureFolder + g_patientPictures[i]);
    try {
        // The column 操作者ID holds the patient's name, as WritePictureRow fills it, so number and
        // name together find exactly the rows written under them.
        Command("DELETE FROM PImage WHERE 患者ID = ? AND 操作者ID = ?",
                {RecordText(g_reportPatient.patientNumber), RecordText(g_reportPatient.patientName)})
            ->Execute(nullptr, nullptr, adCmdText);
    } catch (_com_error&) {
        MessageBox("删除当前患者图片记录出错！", "出错提示", MB_OK);
        return false;
    }
    return true;
}

void BitmapSelReport::StorePictures(const CString& pictureFolder) {
    const CString prefix = PatientPrefix();
    // With no earlier picture this makes the first number 0.
    int highest = -1;
    for (int i = 0; i < g_patientPictureCount; ++i)
        highest = std::max(highest, PictureNumber(g_patientPictures[i], prefix.GetLength()));
    // The files first, then their rows.
    std::vector<std::pair<CString, int>> stored;
    for (int i = 0; i < g_pictureCount; ++i) {
        // The picture is saved under an interim name, because the extension selects the format,
        // and then renamed to "prefix.n".
        const CString written = pictureFolder + prefix + ".jpg";
        if (!SaveBitmapAsJpeg(written, g_bitmaps[i])) {
            MessageBox("图片保存出错", "信息提示", MB_OK);
            continue;
        }
        // A number left taken by a picture whose row failed is passed over.
        int n = highest + 1;
        CString name;
        do
            name.Format("%s.%d", (const char*)prefix, n++);
        while (PathFileExists(pictureFolder + name));
        if (!MoveFile(written, pictureFolder + name)) {
            // Clears the interim file away, as the next picture is written under the same name.
            DeleteFile(written);
            MessageBox("图片保存出错", "信息提示", MB_OK);
            continue;
        }
        // n is already one past the number used. With highest 2 and ".3" taken on disk, the loop
        // settles on ".4" and leaves n at 5, so highest becomes 4.
        highest = n - 1;
        // The index i is kept with the name because skipped pictures shift the positions in
        // stored, and the description is looked up by the original index.
        stored.emplace_back(name, i);
    }
    const std::vector<bool> recorded = RecordPictures(stored);
    // A file whose row failed stays on disk but is not listed, so it gets no thumbnail.
    for (size_t k = 0; k < stored.size(); ++k)
        if (recorded[k] && g_patientPictureCount < kPatientPictureLimit)
            g_patientPictures[g_patientPictureCount++] = stored[k].first;
}

// The rows in one transaction, so the disk is written once, and no message is shown while the
// database is held; when the transaction cannot be had or kept, row by row as before.
std::vector<bool> BitmapSelReport::RecordPictures(const std::vector<std::pair<CString, int>>& stored) {
    std::vector<bool> recorded(stored.size(), false);
    if (stored.empty())
        return recorded;
    bool committed = false;
    try {
        g_pConnection->BeginTrans();
        try {
            for (size_t k = 0; k < stored.size(); ++k) {
                // The inner catch lets one failing row pass without ending the transaction; its
                // flag stays false and is reported after the commit.
                try {
                    WritePictureRow(stored[k].first, stored[k].second);
                    recorded[k] = true;
                } catch (_com_error&) {
                }
            }
            g_pConnection->CommitTrans();
            committed = true;
        } catch (_com_error&) {
            // The rollback can throw as well; the outer catch takes that and the row by row path
            // still follows.
            g_pConnection->RollbackTrans();
        }
    } catch (_com_error&) {
    }
    // Without a commit the flags set above mean nothing, since those rows were undone, so each is
    // overwritten by the result of a single write.
    for (size_t k = 0; k < stored.size(); ++k) {
        if (!committed)
            recorded[k] = RecordPicture(stored[k].first, stored[k].second);
        else if (!recorded[k])
            MessageBox("出错，记录已存在或插入出错！", "出错提示", MB_OK);
    }
    return recorded;
}

bool BitmapSelReport::RecordPicture(const CString& name, int index) {
    try {
        WritePictureRow(name, index);
    } catch (_com_error&) {
        MessageBox("出错，记录已存在或插入出错！", "出错提示", MB_OK);
        return false;
    }
    return true;
}

void BitmapSelReport::WritePictureRow(const CString& name, int index) {
    const CString number = RecordText(g_reportPatient.patientNumber);
    const CString patient = RecordText(g_reportPatient.patientName);
    const CString description = PictureDescription(index);
    g_pRecordset.CreateInstance(ADODB::Recordset::ProgId);
    // The command already carries its connection, so the connection argument has to be left
    // missing.
    g_pRecordset->Open(Command("SELECT * FROM PImage WHERE 图片名 = ?", {name}), vtMissing, adOpenStatic,
                       adLockReadOnly, adCmdText);
    // Read before Close, because a closed recordset cannot be asked for its end.
    const bool exists = !g_pRecordset->GetadoEOF();
    g_pRecordset->Close();
    // The parameters are positional: the name comes first in the INSERT but last in the UPDATE,
    // where it belongs to the WHERE clause.
    if (!exists)
        Command("INSERT INTO PImage (图片名, 患者ID, 操作者ID, 描述, 主诉) VALUES (?, ?, ?, ?, ?)",
                {name, number, patient, description, ""})
            ->Execute(nullptr, nullptr, adCmdText);
    else
        Command("UPDATE PImage SET 患者ID = ?, 操作者ID = ?, 描述 = ?, 主诉 = ? WHERE 图片名 = ?",
                {number, patient, description, "", name})
            ->Execute(nullptr, nullptr, adCmdText);
}

void BitmapSelReport::LoadThumbnails(const CString& pictureFolder) {
    for (int k = 0; k < g_patientPictureCount; ++k) {
        const CString path = pictureFolder + g_patientPictures[k];
        CImage image;
        // A picture that fails to load leaves its place empty instead of moving the others up, so
        // index k still means the same picture in names, thumbnails and cells.
        if (FAILED(image.Load(path))) {
            CString text;
            text.Format("加载图片 %s 失败!", (const char*)path);
            AfxMessageBox(text);
            continue;
        }
        m_thumbnails[k].SetImage(static_cast<HBITMAP>(image)->GetImage());
    }
    // Handed pictures that were not written are freed here, each once.
    for (CBitmap& bitmap : g_bitmaps)
        bitmap.DeleteObject();
}

// Adding 2 before dividing rounds up: 4 pictures give 2 rows and a height of 630. Picture 3 then
// starts the second row at left 50, top 350, and ends at 600, inside that height. No pictures give
// a height of 30.
void BitmapSelReport::LayOutGrid() {
    const int rows = (g_patientPictureCount + 2) / 3;
    g_gridHeight = rows * 300 + 30;
    CRect area;
    m_pictureArea.GetWindowRect(&area);
    m_pictureArea.MoveWindow(0, 0, area.Width(), g_gridHeight);
    for (int k = 0; k < g_patientPictureCount; ++k) {
        const int left = 50 + 300 * (k % 3), top = 50 + 300 * (k / 3);
        g_cellRects[k] = CRect(left, top, left + 250, top + 250);
    }
    // Read again after the move, so the member holds the final place and size, in screen
    // coordinates, unlike the cells, which count from the area's corner.
    m_pictureArea.GetWindowRect(&m_pictureAreaRect);
}

void BitmapSelReport::OnDestroy() {
    CDialog::OnDestroy();
    for (CBitmap& bitmap : m_thumbnails)
        bitmap.DeleteObject();
}

// Both parameters are ignored: the message is only a signal, and ShowDocumentMessages finds the
// texts itself. As a window message it is handled on the dialog's own thread.
LRESULT BitmapSelReport::OnDocumentMessage(WPARAM, LPARAM) {
    ShowDocumentMessages();
    return 0;
}
