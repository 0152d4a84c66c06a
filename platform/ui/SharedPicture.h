#pragma once
// A back buffer that is drawn anew whole for every frame, handed to its control without a
// copy of its pixels: the control shares them, and the next frame is drawn into a spare
// picture of the same size. A stroke on pixels still shared copies them first, so every
// other use of the buffer or the control sees what it saw before.
#include <QImage>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class CDC;
class CWnd;

class CSharedPicture {
public:
    // Before the buffer is drawn again whole: its pixels trade places with the spare's.
    void TakeSpare(CDC* buffer);
    // Shows the buffer's picture in the control; false, and nothing done, when their sizes
    // or formats differ.
    static bool Show(CWnd* control, CDC* buffer);
    // Shows it as Show does and paints the control again: when the control still showed the
    // picture put aside by TakeSpare, untouched since, only the bounding box of the changed
    // rectangle and of the pixels in the touched rectangles that differ from that picture
    // (of the touched rectangles whole when the screen reads the picture from shared memory);
    // all of it otherwise.
    bool ShowChanged(CWnd* control, CDC* buffer, const CRect& changed, const std::vector<CRect>& touched);
    // The surface key the picture put aside by TakeSpare had when it was shown.
    unsigned long long SpareKey() const { return (unsigned long long)m_spare.cacheKey(); }

private:
    QImage m_spare;
};
