#pragma once
// Pictures decoded lately, found again by their file's bytes: a file read a second time (a
// thumbnail, then the working copy of the same picture) is not decoded again. Exact (the
// whole bytes are compared) and bounded; the images are shared, so changing one detaches it.
#include <cstddef>

#include "platform/base/Types.h"

class QImage;

class DecodedPictures {
public:
    static bool Find(const BYTE* data, size_t size, QImage& image);
    static void Keep(const BYTE* data, size_t size, const QImage& image);
};
