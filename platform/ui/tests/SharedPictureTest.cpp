#include "platform/ui/SharedPicture.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include "platform/gdi/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ScreenPictures.h"
#include "platform/ui/SurfaceOverlay.h"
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

// The region each paint of a widget covered, since the last Take.
class PaintedRegion : public QObject {
public:
    QRegion Take()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        QRegion r = m_region;
        m_region = QRegion();
        return r;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion m_region;
};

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

// A frame shown with its changed rectangle is painted again there alone, and where pixels
// of its touched rectangles differ, while the control still shows the frame before; after a
// stroke on the control it is painted whole. What shows is the frame in every case.
TEST_F(SharedPictureTest, OnlyTheChangedPartIsPaintedOverTheFrameBefore)
{
    CWnd host, pane;
    ASSERT_TRUE(host.Create(nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    // A control that paints itself, as the panes are, shows the picture over itself.
    ASSERT_TRUE(pane.Create(WC_STATIC, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &host, 7));
    Buffer frame(40, 30);
    CSharedPicture spare;
    const QRegion all(0, 0, 40, 30);
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
    auto show = [&](const CRect& box, const CRect& changed, const std::vector<CRect>& touched) {
        spare.TakeSpare(&frame.dc);
        frame.dc.FillSolidRect(0, 0, 40, 30, red);
        frame.dc.FillSolidRect(&box, blue);
        return spare.ShowChanged(&pane, &frame.dc, changed, touched);
    };
    ASSERT_TRUE(show(CRect(0, 0, 5, 5), CRect(0, 0, 5, 5), {}));
    QWidget* overlay = nullptr;
    for (QWidget* child : pane.m_hWnd->findChildren<QWidget*>())
        if (dynamic_cast<SurfaceOverlay*>(child))
            overlay = child;
    ASSERT_NE(nullptr, overlay);
    PaintedRegion painted;
    overlay->installEventFilter(&painted);
    EXPECT_EQ(all, painted.Take() & all);  // the first picture is painted whole

    // The blue box leaves (0,0,5,5): only the box and the pixels that differ are painted.
    ASSERT_TRUE(show(CRect(10, 12, 20, 18), CRect(10, 12, 20, 18), {CRect(0, 0, 40, 8), CRect(0, 20, 40, 26)}));
    // A picture put from shared memory is not compared: its touched rectangles are painted whole.
    EXPECT_EQ(ScreenPictures::Holds(*frame.dc.GetSurface()) ? QRegion(0, 0, 40, 26) : QRegion(0, 0, 20, 18),
              painted.Take());
    EXPECT_EQ(blue, Shown(pane, 15, 15));
    EXPECT_EQ(red, Shown(pane, 2, 2));

    CDC* dc = pane.GetDC();
    dc->FillSolidRect(0, 0, 40, 30, RGB(1, 1, 1));
    pane.ReleaseDC(dc);
    painted.Take();
    ASSERT_TRUE(show(CRect(30, 0, 32, 2), CRect(30, 0, 32, 2), {}));
    EXPECT_EQ(all, painted.Take() & all);
    EXPECT_EQ(red, Shown(pane, 15, 15));
    EXPECT_EQ(blue, Shown(pane, 31, 1));
}

} // namespace
