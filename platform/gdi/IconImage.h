#pragma once
// An icon: pictures of several sizes with a transparent ground. An icon handle (HICON) of the
// layer points to one of these.
#include <QImage>
#include <vector>

class IconImage {
public:
    // A 24-bit BMP whose first stored pixel (bottom left) gives the colour shown transparent.
    bool AddBmp(const unsigned char* bmp, size_t size);
    // The smallest picture at least `size` pixels wide, else the largest; a null image when empty.
    const QImage& Picture(int size) const;
    const std::vector<QImage>& Pictures() const { return m_pictures; }

private:
    std::vector<QImage> m_pictures;  // ARGB32, by growing width
};
