/*
 * Keeps one icon's pictures sorted by width as they are added, each BMP's ground colour made
 * transparent, so that a lookup can stop at the first picture wide enough.
 */
#include "platform/gdi/IconImage.h"

#include <algorithm>

bool IconImage::AddBmp(const unsigned char* bmp, size_t size)
{
    QImage image;
    if (!bmp || !image.loadFromData(bmp, (int)size, "BMP") || image.isNull())
        return false;
    // Gives each pixel an alpha and makes a row readable as QRgb.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == ground)
                row[x] = qRgba(0, 0, 0, 0);
    }
    m_pictures.push_back(image);
    std::sort(m_pictures.begin(), m_pictures.end(),
              [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    return true;
}

const QImage& IconImage::Picture(int size) const
{
    static const QImage none;
    if (m_pictures.empty())
        return none;
    // With widths 16 and 32, size 20 gives 32 and size 64 falls through to 32.
    for (const QImage& picture : m_pictures)
        if (picture.width() >= size)
            return picture;
    return m_pictures.back();
}
