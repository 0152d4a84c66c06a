#include "platform/ui/SharedPicture.h"

#include <mutex>

#include "platform/gdi/CDC.h"
#include "platform/ui/CWnd.h"

void CSharedPicture::TakeSpare(CDC* buffer)
{
    if (!buffer || !buffer->GetSurface() || buffer->GetSurface()->isNull())
        return;
    QImage& image = *buffer->GetSurface();
    if (m_spare.size() != image.size() || m_spare.format() != image.format())
        m_spare = QImage(image.size(), image.format());
    image.swap(m_spare);
}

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
        const QImage& picture = *buffer->GetSurface();
        if (surface && surface != buffer->GetSurface() && !picture.isNull() && surface->size() == picture.size() &&
            surface->format() == picture.format()) {
            *surface = picture;
            shown = true;
        }
    }
    control->ReleaseDC(dc);
    return shown;
}
