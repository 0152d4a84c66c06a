/*
 * Creates and holds the QImage behind a bitmap. CreateBitmap does the real work and
 * CreateCompatibleBitmap calls it without bits; SetImage takes over an image made elsewhere.
 * m_image and m_created change together.
 */
#include "platform/gdi/CBitmap.h"

#include <QImage>
#include <cstring>

#include "platform/gdi/CDC.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    return CreateBitmap(width, height, 1, 32, nullptr);
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitCount, const void* bits) {
    // Fails before m_image is touched, so the bitmap keeps its former contents.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return FALSE;
    auto image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    if (image->isNull()) return FALSE;
    image->fill(Qt::black);
    // Bits of another depth are ignored and the image stays black.
    if (bits && (bitCount == 24 || bitCount == 32)) {
        const int bytes = bitCount / 8;
        const int stride = DibStride(width, bitCount);
        const BYTE* src = static_cast<const BYTE*>(bits);
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image->scanLine(y));
            const BYTE* s = src + (size_t)y * stride;
            // Source pixels are stored blue, green, red; a fourth byte is skipped.
            for (int x = 0; x < width; ++x, s += bytes) row[x] = qRgb(s[2], s[1], s[0]);
        }
    }
    // Contexts that share the former image keep it alive and go on drawing on it.
    m_image = std::move(image);
    m_created = true;
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
    if (!m_image || !info) return 0;
    std::memset(info, 0, sizeof(*info));
    info->bmWidth = m_image->width();
    info->bmHeight = m_image->height();
    info->bmWidthBytes = m_image->width() * 4;
    info->bmPlanes = 1;
    info->bmBitsPixel = 32;
    return sizeof(BITMAP);
}

CSize CBitmap::GetSize() const {
    return m_image ? CSize(m_image->width(), m_image->height()) : CSize();
}

BOOL CBitmap::DeleteObject() {
    const BOOL was = m_created;
    m_image.reset();
    m_created = false;
    return was;
}

void CBitmap::SetImage(std::shared_ptr<QImage> image) {
    // A null image leaves the bitmap as not created.
    m_image = std::move(image);
    m_created = m_image != nullptr;
}
