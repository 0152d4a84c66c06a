#include "platform/ui/ScreenPictures.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/gdi/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/SharedPicture.h"
#include "platform/ui/SurfaceOverlay.h"
#include "platform/ui/tests/UiTestFixture.h"

// These run on an X display (xrun.sh); without one they are skipped.
namespace {

class ScreenPicturesTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (!ScreenPictures::Available())
            GTEST_SKIP() << "no X display of 24-bit true colour";
    }
};

// Pixels that differ everywhere, so that a put to the wrong place or of the wrong rows shows.
void Pattern(QImage& image, int seed)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) & 0xff, (y * 5 + seed) & 0xff, (x ^ y) & 0xff));
}

// What the X server holds for the widget's window.
QImage OnScreen(QWidget* widget)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QApplication::sync();
    return QGuiApplication::primaryScreen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A window that paints nothing itself: what shows is what was put.
class Bare : public QWidget {
public:
    Bare()
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

void ShowExposed(QWidget& window)
{
    window.show();
    for (int i = 0; i < 200 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::sync();
    }
}

int SharedSegments()
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return (int)maps.readAll().count("SYSV");
}

TEST_F(ScreenPicturesTest, PutsShowThePicturesPixels)
{
    Bare window;
    window.setGeometry(0, 0, 300, 400);
    ShowExposed(window);
    ASSERT_TRUE(window.windowHandle()->isExposed());
    QImage shared = ScreenPictures::Allocate(QSize(300, 400), QImage::Format_RGB32);
    ASSERT_TRUE(ScreenPictures::Holds(shared));
    Pattern(shared, 3);
    // A plain image as tall as this goes in several requests.
    QImage plain(300, 400, QImage::Format_RGB32);
    Pattern(plain, 90);
    QImage other = plain.convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(ScreenPictures::Holds(plain));

    for (const QImage* picture : {&shared, &plain, &other}) {
        ASSERT_TRUE(ScreenPictures::Put(&window, *picture, QRect(0, 0, 300, 400)));
        EXPECT_EQ(picture->convertToFormat(QImage::Format_RGB32), OnScreen(&window));
    }
    // A rectangle goes to its own place and leaves the rest; one outside the picture is cut.
    ASSERT_TRUE(ScreenPictures::Put(&window, shared, QRect(250, 350, 100, 100)));
    QImage expected = other.convertToFormat(QImage::Format_RGB32);
    for (int y = 350; y < 400; ++y)
        for (int x = 250; x < 300; ++x)
            expected.setPixel(x, y, shared.pixel(x, y));
    EXPECT_EQ(expected, OnScreen(&window));
}

TEST_F(ScreenPicturesTest, SharedMemoryGoesWithItsLastPicture)
{
    const int before = SharedSegments();
    {
        QImage a = ScreenPictures::Allocate(QSize(640, 480), QImage::Format_RGB32);
        QImage b = a;  // shares the pixels
        EXPECT_EQ(before + 1, SharedSegments());
        b.setPixel(0, 0, 0);  // a stroke copies them out
        EXPECT_TRUE(ScreenPictures::Holds(a));
        EXPECT_FALSE(ScreenPictures::Holds(b));
        // Other formats are plain images.
        EXPECT_FALSE(ScreenPictures::Holds(ScreenPictures::Allocate(QSize(8, 8), QImage::Format_ARGB32)));
    }
    EXPECT_EQ(before, SharedSegments());
}

// A control shown frames through its spare shows them from shared memory, and a stroke on it
// (which copies its pixels out) still reaches the screen.
TEST_F(ScreenPicturesTest, SharedFramesOfAControlReachTheScreen)
{
    CWnd host, pane;
    ASSERT_TRUE(host.Create(nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(pane.Create(WC_STATIC, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 70), &host, 7));
    CDC frame;
    CBitmap bitmap;
    frame.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&frame, 100, 60);
    frame.SelectObject(&bitmap);
    CSharedPicture spare;
    auto overlay = [&]() -> SurfaceOverlay* {
        for (QWidget* child : pane.m_hWnd->findChildren<QWidget*>())
            if (auto* o = dynamic_cast<SurfaceOverlay*>(child); o && o->isVisible())
                return o;
        return nullptr;
    };
    for (int seed : {1, 2, 3}) {
        spare.TakeSpare(&frame);
        Pattern(*frame.GetSurface(), seed);
        ASSERT_TRUE(spare.ShowChanged(&pane, &frame, CRect(0, 0, 100, 60), {}));
        ASSERT_NE(nullptr, overlay());
        EXPECT_TRUE(overlay()->Direct());
        EXPECT_TRUE(ScreenPictures::Holds(*pane.GetDC()->GetSurface()));
        EXPECT_EQ(*frame.GetSurface(), OnScreen(overlay()));
    }
    CDC* dc = pane.GetDC();
    dc->FillSolidRect(20, 20, 30, 10, RGB(1, 2, 3));
    pane.ReleaseDC(dc);
    ASSERT_FALSE(ScreenPictures::Holds(*pane.GetDC()->GetSurface()));
    EXPECT_EQ(*pane.GetDC()->GetSurface(), OnScreen(overlay()));
    // Grabbing the control paints what the screen shows.
    EXPECT_EQ(*pane.GetDC()->GetSurface(), pane.m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace
