#pragma once
// Pictures whose pixels the X server reads straight from shared memory, and the copy of a
// picture's rectangle onto a native window. A control's frame held in such a picture reaches
// the screen without a copy into the window's backing store. Without an X display that
// offers shared memory, pictures are plain images and a put sends the pixels through the
// connection.
#include <QImage>

class QWidget;

namespace ScreenPictures {

// A display of 24-bit true colour in QImage::Format_RGB32's byte order: puts can be made.
bool Available();
// The display offers shared memory, and has not refused a picture in it yet.
bool Shares();
// A picture in shared memory when the display offers it; a plain image otherwise.
QImage Allocate(QSize size, QImage::Format format);
// The image's pixels lie in shared memory that the display has attached.
bool Holds(const QImage& image);
// Copies the rectangle of the image to the same place of the widget's native window.
bool Put(QWidget* window, const QImage& image, const QRect& rect);

} // namespace ScreenPictures
