#include "platform/ui/SharedPicture.h"

#include <QImage>
#include <QWidget>

#include "platform/gdi/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

struct Buffer {
    CDC dc;
    CBitmap bitmap;
    Buffer(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        dc.SelectObject(&bitmap);
    }
};

COLORREF Shown(CWnd& pane, int x, int y)
{
    const QColor c = pane.m_hWnd->grab().toImage().pixelColor(x, y);
    return RGB(c.red(), c.green(), c.blue());
}

class SharedPictureTest : public UiTest {};

// The control shows each frame as it was when shown: drawing the next frame, into the spare
// or into pixels the control still shares, never reaches it before that frame is shown.
TEST_F(SharedPictureTest, ControlShowsEachFrameAsItWasShown)
{
    CWnd host, pane;
    ASSERT_TRUE(host.Create(nullptr, "", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &host, 7));
    Buffer frame(40, 30), small(20, 30);
    CSharedPicture spare;

    for (COLORREF colour : {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)}) {
        spare.TakeSpare(&frame.dc);
        frame.dc.FillSolidRect(0, 0, 40, 30, colour);
        ASSERT_TRUE(CSharedPicture::Show(&pane, &frame.dc));
        EXPECT_EQ(colour, Shown(pane, 5, 5));
        EXPECT_EQ(colour, frame.dc.GetPixel(39, 29));
    }
    // Without the spare the stroke lands on pixels the control shares, which it does not see.
    frame.dc.FillSolidRect(0, 0, 10, 10, RGB(9, 9, 9));
    EXPECT_EQ(RGB(0, 0, 200), Shown(pane, 5, 5));
    EXPECT_EQ(RGB(9, 9, 9), frame.dc.GetPixel(5, 5));
    // Nor do strokes on the control reach the buffer.
    CDC* dc = pane.GetDC();
    dc->FillSolidRect(0, 0, 40, 30, RGB(1, 1, 1));
    pane.ReleaseDC(dc);
    EXPECT_EQ(RGB(0, 0, 200), frame.dc.GetPixel(20, 20));
    // A buffer of another size is refused and leaves the control as it was.
    EXPECT_FALSE(CSharedPicture::Show(&pane, &small.dc));
    EXPECT_EQ(RGB(1, 1, 1), Shown(pane, 5, 5));
}

} // namespace
