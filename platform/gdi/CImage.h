#pragma once
// The class library's image class: pictures loaded from and saved to JPEG and BMP files.
// The format of a save follows the file's extension (".jpg"/".jpeg", ".bmp", ".png").
#include <memory>

#include "platform/base/CString.h"
#include "platform/gdi/CBitmap.h"

class QImage;

class CImage {
public:
    CImage() = default;
    ~CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Shares the pixels of a bitmap.
    void Attach(HBITMAP bitmap);
    HBITMAP Detach();
    void Destroy();
    BOOL Create(int width, int height, int bitsPerPixel);
    BOOL IsNull() const { return !m_bitmap.GetImage(); }
    int GetWidth() const { return m_bitmap.GetSize().cx; }
    int GetHeight() const { return m_bitmap.GetSize().cy; }
    operator HBITMAP() const { return IsNull() ? nullptr : (HBITMAP)m_bitmap; }
    COLORREF GetPixel(int x, int y) const;
    // The pixels in memory, as the class library's 32-bit images hold them: blue, green, red
    // and an unused byte each, rows top-down GetPitch() bytes apart; read only. Null (and 0
    // bits per pixel) for a picture held in another layout, whose pixels GetPixel gives.
    const void* GetBits() const;
    int GetPitch() const;
    int GetBPP() const;

    HRESULT Load(LPCTSTR path);
    // The bytes of a picture file held in memory (the class library loads them from a stream).
    HRESULT Load(const BYTE* data, size_t size);
    // Written through a temporary file beside the target, so a failed save leaves the old file.
    HRESULT Save(LPCTSTR path) const;
    BOOL BitBlt(HDC dc, int x, int y, DWORD rop = SRCCOPY) const;
    // Stretched to the rectangle.
    BOOL Draw(HDC dc, const RECT& destination) const;

private:
    CBitmap m_bitmap;
    HBITMAP m_attached = nullptr;
};
