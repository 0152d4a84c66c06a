/*
 * Keeps file bytes with their decoded images in one list for the whole process, most recently used
 * first, under one mutex. Find moves a match to the front, and Keep adds at the front and then
 * drops entries from the back until both the count and the pixel total fit.
 */
#include "platform/gdi/DecodedPictures.h"

#include <QImage>
#include <cstring>
#include <list>
#include <mutex>
#include <string>

namespace {

constexpr size_t kMaxFileBytes = 4u << 20;
constexpr size_t kMaxPixelBytes = 48u << 20;
constexpr size_t kMaxPictures = 32;

struct Decoded {
    std::string bytes;
    QImage image;
};

std::mutex g_lock;
std::list<Decoded> g_pictures;  // the latest first
size_t g_pixelBytes = 0;

} // namespace

bool DecodedPictures::Find(const BYTE* data, size_t size, QImage& image) {
    if (size > kMaxFileBytes)
        return false;
    std::lock_guard<std::mutex> lock(g_lock);
    for (auto it = g_pictures.begin(); it != g_pictures.end(); ++it)
        if (it->bytes.size() == size && std::memcmp(it->bytes.data(), data, size) == 0) {
            g_pictures.splice(g_pictures.begin(), g_pictures, it);
            image = it->image;
            return true;
        }
    return false;
}

void DecodedPictures::Keep(const BYTE* data, size_t size, const QImage& image) {
    const size_t pixels = (size_t)image.sizeInBytes();
    // One picture may take at most 12 MiB of pixels, a quarter of the budget, so the loop below
    // never drops the entry just added.
    if (size > kMaxFileBytes || pixels > kMaxPixelBytes / 4)
        return;
    std::lock_guard<std::mutex> lock(g_lock);
    g_pictures.push_front({std::string(reinterpret_cast<const char*>(data), size), image});
    g_pixelBytes += pixels;
    while (g_pictures.size() > kMaxPictures || g_pixelBytes > kMaxPixelBytes) {
        g_pixelBytes -= (size_t)g_pictures.back().image.sizeInBytes();
        g_pictures.pop_back();
    }
}
