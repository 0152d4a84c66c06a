// The catheter picture: a chosen file drawn stretched over the frame, stored as the file's
// bytes in 导管图片, and a stored picture drawn at its own size.
#include "libraries/catheters/CatheterGlobals.h"
#include "libraries/catheters/CatheterRows.h"
#include "libraries/catheters/NewCatheter.h"
#include "platform/base/CFile.h"
#include "platform/gdi/CImage.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/MessageBox.h"
#include "resources/Sondrel/resource.h"

namespace {

// Returns the whole file in one buffer. An empty file gives an empty vector without a read, and a
// short read throws instead of handing back a partly filled buffer; StoreCatheterPicture catches
// that as a CException and shows its message.
std::vector<BYTE> FileBytes(const CString& path) {
    // Other writers are shut out while the file is open, so the length taken next still holds when
    // the bytes are read.
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    std::vector<BYTE> bytes((size_t)file.GetLength());
    if (!bytes.empty() && file.Read(bytes.data(), (UINT)bytes.size()) != bytes.size())
        throw CFileException(CFileException::endOfFile, path);
    return bytes;
}

} // namespace

void CNewCatheter::OnInsertPicture() {
    CFileDialog dialog(TRUE, ".jpg", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "Executable   Files   (*.jpg)|*.jpg|All   Files   (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK)
        return;
    g_picturePath = dialog.GetPathName();
    UpdateData(FALSE);
    DrawCatheterPicture();
    // The enabled button doubles as the mark of a picture waiting to be stored: WriteNewCatheter
    // tests it, and StoreCatheterPicture clears it after a successful update.
    GetDlgItem(IDC_BUTTON_SAVE_PICTURE)->EnableWindow(TRUE);
}

void CNewCatheter::OnSavePicture() { StoreCatheterPicture(); }

// Loads the chosen file again on each call, as OnPaint repeats the drawing. An empty path or a
// file that cannot be loaded draws nothing and shows no message.
void CNewCatheter::DrawCatheterPicture() {
    if (g_picturePath.IsEmpty())
        return;
    CImage image;
    if (FAILED(image.Load(g_picturePath)))
        return;
    CRect client;
    m_picture.GetClientRect(&client);
    CDC* dc = m_picture.GetDC();
    image.Draw(dc->GetSafeHdc(), client);
    m_picture.ReleaseDC(dc);
}

void CNewCatheter::OnPaint() {
    // The paint DC is not drawn on, but constructing it validates the window; without it WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    DrawCatheterPicture();
}

void CNewCatheter::StoreCatheterPicture() {
    UpdateData(TRUE);
    try {
        const int number = CatheterNumber();
        // Without a master row there is nothing to update, so this leaves silently with the save
        // button still enabled. A new catheter's row must therefore be inserted before its picture
        // is stored.
        if (!CCatheterRows::MasterRowByNumber(number).HasRows())
            return;
        CCatheterStatement update("UPDATE 导管主表 SET 导管图片 = ? WHERE 导管编号 = ?");
        update << _variant_t(FileBytes(g_picturePath)) << number;
        update.Execute();
    } catch (_com_error& e) {
        ShowDatabaseError(e, "错误信息是:%s");
        return;
    } catch (CException& e) {
        MessageBox(e.GetErrorMessage(), "出错提示", MB_OK);
        return;
    }
    MessageBox("插入图片成功！", "信息提示", MB_OK);
    GetDlgItem(IDC_BUTTON_SAVE_PICTURE)->EnableWindow(FALSE);
}

// A missing row and a row without a picture both leave the buffer empty and paint the background
// colour over the control. Bytes that are no readable image bring a message box, and a database
// error returns before anything is drawn.
void CNewCatheter::ShowStoredPicture() {
    std::vector<BYTE> bytes;
    try {
        CCatheterStatement query(
            "SELECT 导管编号, 导管名称, 导管型号, Pressure传感器数, Impedance传感器数, pH传感器数, "
            "Temperature传感器数, 导管图片, 比例, 状态 FROM 导管主表 WHERE 导管编号 = ?");
        query << CatheterNumber();
        _RecordsetPtr r = query.Open();
        if (!r->GetadoEOF()) {
            const _variant_t picture = r->GetCollect("导管图片");
            // WriteNewCatheter inserts NULL in this column, so the type is checked before the
            // bytes are taken out.
            if (picture.vt == (VT_ARRAY | VT_UI1))
                bytes = picture.GetBytes();
        }
    } catch (_com_error& e) {
        ShowDatabaseError(e, "错误信息是:%s");
        return;
    }
    CRect client;
    m_picture.GetClientRect(&client);
    CDC* dc = m_picture.GetDC();
    if (bytes.empty()) {
        dc->FillSolidRect(&client, RGB(236, 233, 216));
    } else {
        CImage image;
        if (FAILED(image.Load(bytes.data(), bytes.size())) || !image.BitBlt(dc->GetSafeHdc(), 0, 0))
            AfxMessageBox("图像绘制失败！");
    }
    m_picture.ReleaseDC(dc);
}
