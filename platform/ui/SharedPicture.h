#pragma once
// A back buffer that is drawn anew whole for every frame, handed to its control without a
// copy of its pixels: the control shares them, and the next frame is drawn into a spare
// picture of the same size. A stroke on pixels still shared copies them first, so every
// other use of the buffer or the control sees what it saw before.
#include <QImage>

class CDC;
class CWnd;

class CSharedPicture {
public:
    // Before the buffer is drawn again whole: its pixels trade places with the spare's.
    void TakeSpare(CDC* buffer);
    // Shows the buffer's picture in the control; false, and nothing done, when their sizes
    // or formats differ.
    static bool Show(CWnd* control, CDC* buffer);

private:
    QImage m_spare;
};
