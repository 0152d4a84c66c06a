#pragma once
// A bitmap in 32-bit device colours (QImage, Format_RGB32). Device contexts that select it
// share its pixels.
#include <memory>

#include "platform/gdi/CGdiObject.h"

class QImage;
class CDC;

class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(kBitmap) {}
    ~CBitmap() = default;

    // The contents start black.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // Bits, when given, are rows of the given depth top-down (24 or 32 bits per pixel).
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
    int GetBitmap(BITMAP* info) const;
    CSize GetSize() const;
    BOOL DeleteObject();
    operator HBITMAP() const { return (HBITMAP)GetSafeHandle(); }

    // For the layer: the pixels, shared.
    const std::shared_ptr<QImage>& GetImage() const { return m_image; }
    void SetImage(std::shared_ptr<QImage> image);

private:
    std::shared_ptr<QImage> m_image;
};
