// Device-independent bitmaps into bitmaps and onto contexts.
#include <QImage>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gdi/CDC.h"
#include "platform/gdi/DibRows.h"

namespace {

// Copies `count` DIB pixels from `src` into a device row.
#if defined(__x86_64__)
// Four pixels at a time: twelve blue, green and red bytes spread into four words by one byte
// shuffle. Returns how many pixels it copied; every read stays inside the row's bytes.
__attribute__((target("ssse3"))) int CopyBgrByShuffle(QRgb* dst, const BYTE* src, int count) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32((int)0xFF000000u);
    int x = 0;
    for (; x + 6 <= count; x += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(_mm_shuffle_epi8(bytes, spread), opaque));
    }
    return x;
}
#endif

void CopyPixels(QRgb* dst, const BYTE* src, int count, int bytes) {
#if defined(__x86_64__)
    static const bool shuffle = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
    if (bytes == 3 && shuffle) {
        const int done = CopyBgrByShuffle(dst, src, count);
        dst += done;
        src += 3 * done;
        count -= done;
    }
#endif
    if (bytes == 3 && count > 0) {
        // Blue, green and red bytes read as one little-endian word, whose fourth byte (the
        // next pixel's blue) is masked off; the last pixel goes byte by byte.
        for (int x = 0; x + 1 < count; ++x, src += 3) {
            uint32_t word;
            std::memcpy(&word, src, 4);
            dst[x] = 0xFF000000u | (word & 0x00FFFFFFu);
        }
        dst[count - 1] = qRgb(src[2], src[1], src[0]);
        return;
    }
    for (int x = 0; x < count; ++x, src += bytes) dst[x] = qRgb(src[2], src[1], src[0]);
}

}  // namespace

int SetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
              UINT) {
    if (!bitmap || !bitmap->GetImage()) return 0;
    const DibRows dib(info, bits, startScan, scanLines);
    if (!dib.Valid()) return 0;
    QImage& image = *bitmap->GetImage();
    const int width = std::min(dib.Width(), image.width());
    // The picture is made its own once, not at every row.
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int set = 0;
    for (int top = 0; top < dib.Height() && top < image.height(); ++top) {
        const BYTE* row = dib.Row(top);
        if (!row) continue;
        CopyPixels(reinterpret_cast<QRgb*>(pixels + top * stride), row, width, dib.Bytes());
        ++set;
    }
    return set;
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSource, int ySource,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT) {
    if (!dc || !dc->GetSurface()) return 0;
    const DibRows dib(info, bits, startScan, scanLines);
    if (!dib.Valid()) return 0;
    QImage& image = *dc->GetSurface();
    // The source rectangle's origin is its lower-left corner in a bottom-up DIB.
    const int w = (int)width, h = (int)height;
    const int firstTop = info->bmiHeader.biHeight > 0 ? dib.Height() - ySource - h : ySource;
    dc->Touch(xDest, yDest, xDest + w, yDest + h);
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int set = 0;
    for (int j = 0; j < h; ++j) {
        const int y = yDest + j;
        if (y < 0 || y >= image.height()) continue;
        const BYTE* row = dib.Row(firstTop + j);
        if (!row) continue;
        int x0 = 0, x1 = w;
        x0 = std::max({x0, -xDest, -xSource});
        x1 = std::min({x1, image.width() - xDest, dib.Width() - xSource});
        if (x0 >= x1) continue;
        CopyPixels(reinterpret_cast<QRgb*>(pixels + y * stride) + xDest + x0, row + (size_t)(xSource + x0) * dib.Bytes(),
                   x1 - x0, dib.Bytes());
        ++set;
    }
    return set;
}
