/*
 * Keeps a picture in a CBitmap, filled by sharing another bitmap's image, creating a black one or
 * decoding the bytes of a file. Each of these starts with Destroy, so the previous picture is gone
 * even when the call fails. Loading by path reads the whole file and passes it to the in-memory
 * Load, which asks DecodedPictures before it decodes. Drawing selects the picture, or a scaled
 * copy, into a temporary memory context and blits from there.
 */
#include "platform/gdi/CImage.h"

#include <QBuffer>
#include <QImage>
#include <string>
#include <vector>

#include "platform/base/CFile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/DecodedPictures.h"
#include "platform/gdi/Raster.h"

namespace {

// Returns the Qt format name for the extension in any letter case ("a.JPG" gives "JPEG"), or null
// for an unknown or absent one, which makes Save fail.
const char* FormatForPath(const CString& path) {
    const int dot = path.ReverseFind('.');
    if (dot < 0) return nullptr;
    CString ext = path.Mid(dot + 1);
    ext.MakeLower();
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe") return "JPEG";
    if (ext == "bmp" || ext == "dib") return "BMP";
    if (ext == "png") return "PNG";
    return nullptr;
}

}  // namespace

void CImage::Attach(HBITMAP bitmap) {
    Destroy();
    if (!bitmap || !bitmap->GetImage()) return;
    m_bitmap.SetImage(bitmap->GetImage());
    // Kept only so that Detach can return it; the object is not owned and Destroy does not delete
    // it.
    m_attached = bitmap;
}

HBITMAP CImage::Detach() {
    // Read before Destroy clears it; null when the picture was loaded or created rather than
    // attached.
    HBITMAP attached = m_attached;
    Destroy();
    return attached;
}

void CImage::Destroy() {
    m_bitmap.DeleteObject();
    m_attached = nullptr;
}

// The requested depth is ignored: the bitmap is made with 32 bits per pixel.
BOOL CImage::Create(int width, int height, int) {
    Destroy();
    if (!m_bitmap.CreateBitmap(width, height, 1, 32, nullptr)) return FALSE;
    m_bitmap.GetImage()->fill(Qt::black);
    return TRUE;
}

COLORREF CImage::GetPixel(int x, int y) const {
    const auto& image = m_bitmap.GetImage();
    // Outside the picture, or without one, the result is 0, which is also black; CDC::GetPixel
    // gives CLR_INVALID instead.
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height()) return 0;
    return gdi::FromQRgb(image->pixel(x, y));
}

namespace {

// GetBits, GetPitch and GetBPP share this test so that their answers agree.
bool WordPixels(const QImage* image) {
    return image && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32);
}

} // namespace

const void* CImage::GetBits() const {
    const QImage* image = m_bitmap.GetImage().get();
    return WordPixels(image) ? image->constBits() : nullptr;
}

int CImage::GetPitch() const {
    const QImage* image = m_bitmap.GetImage().get();
    return WordPixels(image) ? (int)image->bytesPerLine() : 0;
}

int CImage::GetBPP() const { return WordPixels(m_bitmap.GetImage().get()) ? 32 : 0; }

HRESULT CImage::Load(LPCTSTR path) {
    Destroy();
    std::vector<char> data;
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        const ULONGLONG length = file.GetLength();
        // The limit of 512 MiB also keeps the length within the UINT and int casts used for
        // reading and decoding.
        if (length == 0 || length > 512u * 1024 * 1024) return E_FAIL;
        data.resize((size_t)length);
        if (file.Read(data.data(), (UINT)length) != length) return E_FAIL;
        file.Close();
    } catch (CException&) {
        return E_FAIL;
    }
    return Load(reinterpret_cast<const BYTE*>(data.data()), data.size());
}

HRESULT CImage::Load(const BYTE* data, size_t size) {
    Destroy();
    if (!data || size == 0 || size > 512u * 1024 * 1024) return E_FAIL;
    QImage picture;
    if (!DecodedPictures::Find(data, size, picture)) {
        QImage loaded;
        if (!loaded.loadFromData(data, (int)size)) return E_FAIL;
        // One fixed layout for decoded pictures, which WordPixels accepts, so GetBits works after
        // a load.
        picture = loaded.convertToFormat(QImage::Format_RGB32);
        DecodedPictures::Keep(data, size, picture);
    }
    // A QImage copy shares its pixels until one side is written to, so this copies no pixel data.
    m_bitmap.SetImage(std::make_shared<QImage>(picture));
    return S_OK;
}

HRESULT CImage::Save(LPCTSTR path) const {
    const auto& image = m_bitmap.GetImage();
    const char* format = FormatForPath(path ? CString(path) : CString());
    if (!image || !format) return E_FAIL;
    QByteArray encoded;
    // Encoding goes to memory first, so a picture that cannot be encoded fails before the target
    // file is opened.
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // Files of 24-bit colour, as the picture readers of the reports expect.
    if (!image->convertToFormat(QImage::Format_RGB888).save(&buffer, format)) return E_FAIL;
    CFile file;
    try {
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return E_FAIL;
        file.Write(encoded.constData(), (UINT)encoded.size());
        file.Close();
    } catch (CException&) {
        file.Abort();
        return E_FAIL;
    }
    return S_OK;
}

BOOL CImage::BitBlt(HDC dc, int x, int y, DWORD rop) const {
    if (!dc || IsNull()) return FALSE;
    CDC source;
    source.CreateCompatibleDC(dc);
    source.SelectObject(const_cast<CBitmap*>(&m_bitmap));
    return dc->BitBlt(x, y, GetWidth(), GetHeight(), &source, 0, 0, rop);
}

BOOL CImage::Draw(HDC dc, const RECT& destination) const {
    if (!dc || IsNull() || !dc->GetSurface()) return FALSE;
    const int width = destination.right - destination.left;
    const int height = destination.bottom - destination.top;
    // Empty and reversed rectangles are refused, so this never mirrors.
    if (width <= 0 || height <= 0) return FALSE;
    // Fast transformation picks the nearest source pixel and does not blend neighbours.
    const QImage scaled = m_bitmap.GetImage()->scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    CBitmap stretched;
    stretched.SetImage(std::make_shared<QImage>(scaled));
    CDC source;
    source.CreateCompatibleDC(dc);
    source.SelectObject(&stretched);
    return dc->BitBlt(destination.left, destination.top, width, height, &source, 0, 0, SRCCOPY);
}
