#include "platform/ui/SharedPicture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

#include "platform/gdi/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ScreenPictures.h"

void CSharedPicture::TakeSpare(CDC* buffer)
{
    if (!buffer || !buffer->GetSurface() || buffer->GetSurface()->isNull())
        return;
    QImage& image = *buffer->GetSurface();
    // Both pictures that take turns lie in shared memory where the screen can read them.
    if (m_spare.size() != image.size() || m_spare.format() != image.format() ||
        (ScreenPictures::Shares() && !ScreenPictures::Holds(m_spare)))
        m_spare = ScreenPictures::Allocate(image.size(), image.format());
    image.swap(m_spare);
}

namespace {

// The control's surface can share the buffer's picture: another image of the same size and format.
bool Fits(const std::shared_ptr<QImage>& surface, CDC* buffer)
{
    const QImage& picture = *buffer->GetSurface();
    return surface && surface != buffer->GetSurface() && !picture.isNull() && surface->size() == picture.size() &&
           surface->format() == picture.format();
}

} // namespace

bool CSharedPicture::Show(CWnd* control, CDC* buffer)
{
    if (!control || !buffer || !buffer->GetSurface())
        return false;
    CDC* dc = control->GetDC();
    if (!dc)
        return false;
    bool shown = false;
    {
        // The control's painting holds this lock while it reads the picture.
        std::lock_guard<std::recursive_mutex> lock(control->SurfaceLock());
        const std::shared_ptr<QImage>& surface = dc->GetSurface();
        if (Fits(surface, buffer)) {
            *surface = *buffer->GetSurface();
            shown = true;
        }
    }
    control->ReleaseDC(dc);
    return shown;
}

namespace {

// The box of the pixels in r that differ between two pictures of one size and format.
CRect Differing(const QImage& a, const QImage& b, const CRect& r)
{
    const QRect box = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top) & a.rect();
    const int bytes = a.depth() / 8;
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int y = box.top(); y <= box.bottom() && bytes > 0; ++y) {
        const uchar* p = a.constScanLine(y) + (size_t)box.left() * bytes;
        const uchar* q = b.constScanLine(y) + (size_t)box.left() * bytes;
        const int n = box.width();
        if (std::memcmp(p, q, (size_t)n * bytes) == 0)
            continue;
        int i = 0, j = n - 1;
        while (std::memcmp(p + (size_t)i * bytes, q + (size_t)i * bytes, bytes) == 0)
            ++i;
        while (std::memcmp(p + (size_t)j * bytes, q + (size_t)j * bytes, bytes) == 0)
            --j;
        left = std::min(left, box.left() + i);
        right = std::max(right, box.left() + j + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    return right < 0 ? CRect() : CRect(left, top, right, bottom);
}

} // namespace

bool CSharedPicture::ShowChanged(CWnd* control, CDC* buffer, const CRect& changed, const std::vector<CRect>& touched)
{
    if (!control || !buffer || !buffer->GetSurface())
        return false;
    bool shown = false, before = false;
    CRect box = changed;
    {
        std::lock_guard<std::recursive_mutex> lock(control->SurfaceLock());
        const std::shared_ptr<QImage>& surface = control->PrepareSurface();
        const QImage& picture = *buffer->GetSurface();
        if (Fits(surface, buffer)) {
            // A stroke on the control's pixels since would have given them a key of their own.
            before = !m_spare.isNull() && surface->cacheKey() == m_spare.cacheKey();
            // A picture the screen reads from shared memory costs less to put than to compare.
            const bool put = before && ScreenPictures::Holds(picture);
            if (before)
                for (const CRect& r : touched)
                    box.UnionRect(box, put ? r : Differing(picture, *surface, r));
            *surface = picture;
            shown = true;
        }
    }
    // One rectangle: Qt copies it straight; a region of several it blends span by span.
    if (shown && before)
        control->SurfaceDrawn({box});
    else if (shown)
        control->SurfaceDrawn();
    return shown;
}
