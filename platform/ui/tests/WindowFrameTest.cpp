/*
 * Tests what surrounds a window's content: its sizing frame with the scroll bar, tool bar tips,
 * and icons in the title and the minimised paint. Events are sent straight to the Qt widgets, so
 * their effects can be checked on the next line without running an event loop. The small window
 * classes record what their handlers receive, and the tests compare those records with widget
 * geometry, style bits and pixels. The steps of the frame test build on each other: each drag
 * starts from the width the one before left.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/gdi/IconImage.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/SizingGrip.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/ToolTipWindow.h"
#include "platform/ui/WindowScrollBar.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

enum { kPanel = 9400, kToolBar = 9401, kButton = 32990, kIcon = 9402 };

// A bottom-up 24-bit BMP of one colour on a grey ground (its first pixel).
std::vector<unsigned char> SquareBmp(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(QColor(192, 192, 192));
    // The square leaves a quarter of the size free on each side: pixels 8 to 23 of 32 are
    // coloured, so (16, 16) shows the colour and the corners show the ground.
    for (int y = size / 4; y < size - size / 4; ++y)
        for (int x = size / 4; x < size - size / 4; ++x)
            image.setPixel(x, y, colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

// A resizable child panel that records the end of its resizes; its own bar is left to the
// default handling.
class Panel : public CDialog {
public:
    Panel() : CDialog(kPanel) {}
    int exits = 0;
    int lastWidth = 0;
    // Only the end of a drag decides about the bar: 150 px is below 210 and shows it, 250 px hides
    // it. OnSize just records the width, so nothing appears during the drag.
    afx_msg void OnExitSizeMove() {
        ++exits;
        ShowHorzScrollWhileNarrow(this, 210);
    }
    afx_msg void OnSize(UINT, int cx, int) { lastWidth = cx; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Panel, CDialog)
    ON_WM_EXITSIZEMOVE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A window whose tool bar's tips are raised by the handler.
class Owner : public CWnd {
public:
    HWND tipAsked = nullptr;
    afx_msg BOOL OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
        auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
        // The text takes four bytes in GBK, and strncpy fills the rest with zeros, so it is
        // terminated.
        std::strncpy(request->szText, "放大", sizeof request->szText - 1);
        // Kept so the test can tell that the request came from the bar's own tip window, the one
        // raised below.
        tipAsked = header->hwndFrom;
        ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        *result = 0;
        // TRUE marks the notification as handled and stops its routing.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Owner, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

class WindowFrameTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The button spans units 20 to 120 of the panel's 143, so a moderate narrowing already
        // puts its right end out of view.
        ResourceTable::AddDialog({kPanel, "", WS_CHILD | WS_THICKFRAME, 0, 0, 143, 200, "MS Shell Dlg", 8,
                                  {{WC_BUTTON, "开始测压检查", 1000, WS_CHILD | WS_VISIBLE, 20, 20, 100, 16}}});
        ResourceTable::AddToolBar({kToolBar, 35, 35, {kButton}});
    }

    // The point may lie outside the widget, as in a drag that has left the grip. The global
    // position is taken from where the widget is now, and a release reports no button as still
    // held.
    void Mouse(QWidget* w, QEvent::Type type, QPoint local) {
        QMouseEvent event(type, local, w->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
};

TEST_F(WindowFrameTest, TheSizingFrameResizesAndEndsWithExitSizeMove) {
    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 500), nullptr, 0));
    Panel panel;
    ASSERT_TRUE(panel.Create(kPanel, &main));
    panel.ShowWindow(SW_SHOW);
    const int natural = panel.m_hWnd->width();
    SizingGrip* right = nullptr;
    // The grips differ only by this property, so the right one is picked by its name.
    for (SizingGrip* g : panel.m_hWnd->findChildren<SizingGrip*>())
        if (g->property("platform.grip").toString() == "right")
            right = g;
    ASSERT_NE(right, nullptr);
    // QRect::right() is the last column inside the rectangle, hence the minus one.
    EXPECT_EQ(right->geometry().right(), natural - 1);
    EXPECT_EQ(right->property("platform.id").toUInt(), (unsigned)kPanel);

    // Narrower than 210 px: the bar shows when the button is released, not while dragging.
    Mouse(right, QEvent::MouseButtonPress, QPoint(2, 50));
    // Moves the pointer left by exactly the surplus over 150: from a natural width of 214 it would
    // go 64 px, to x = -62.
    Mouse(right, QEvent::MouseMove, QPoint(2 - (natural - 150), 50));
    EXPECT_EQ(panel.m_hWnd->width(), 150);
    EXPECT_EQ(panel.lastWidth, 150);
    EXPECT_EQ(panel.exits, 0);
    EXPECT_FALSE(panel.GetStyle() & WS_HSCROLL);
    Mouse(right, QEvent::MouseButtonRelease, QPoint(2 - (natural - 150), 50));
    EXPECT_EQ(panel.exits, 1);
    EXPECT_TRUE(panel.GetStyle() & WS_HSCROLL);
    WindowScrollBar* bar = WindowScrollBar::Of(&panel, SB_HORZ, false);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(panel.m_hWnd));
    // The bar takes its height from the client area. It also stays one grip thickness short of the
    // right and bottom edges, which leaves the grips free.
    CRect client;
    panel.GetClientRect(&client);
    EXPECT_EQ(client.Height(), panel.m_hWnd->height() - GetSystemMetrics(SM_CYHSCROLL));
    // Inside the sizing frame.
    EXPECT_EQ(bar->geometry(), QRect(0, client.Height() - SizingGrip::kThickness, 150 - SizingGrip::kThickness,
                                     GetSystemMetrics(SM_CYHSCROLL)));

    // The bar reaches the button beyond the right edge, and goes back with the bar.
    QWidget* button = panel.GetDlgItem(1000)->m_hWnd;
    const int buttonX = button->x();
    SCROLLINFO info{};
    panel.GetScrollInfo(SB_HORZ, &info);
    EXPECT_EQ(info.nPage, 150u);
    EXPECT_GE(info.nMax + 1, button->geometry().right() + 1);
    panel.SendMessage(WM_HSCROLL, MAKELPARAM(SB_BOTTOM, 0), 0);
    // The last position is the range less one page: with nMax 179 and a page of 150 it is 30, and
    // the button moves left by those 30 px.
    const int last = (int)info.nMax + 1 - 150;
    EXPECT_EQ(panel.GetScrollPos(SB_HORZ), last);
    EXPECT_EQ(button->x(), buttonX - last);
    EXPECT_EQ(bar->value(), last);
    panel.SendMessage(WM_HSCROLL, MAKELPARAM(SB_LINEUP, 0), 0);
    // One line is 10 px, so the content comes back to the right by that much.
    EXPECT_EQ(button->x(), buttonX - last + 10);

    // Wider again: the children back in place, no bar.
    Mouse(right, QEvent::MouseButtonPress, QPoint(2, 50));
    Mouse(right, QEvent::MouseMove, QPoint(2 + 100, 50));
    Mouse(right, QEvent::MouseButtonRelease, QPoint(2 + 100, 50));
    EXPECT_EQ(panel.exits, 2);
    EXPECT_EQ(panel.m_hWnd->width(), 250);
    EXPECT_FALSE(bar->isVisibleTo(panel.m_hWnd));
    EXPECT_FALSE(panel.GetStyle() & WS_HSCROLL);
    // The panel was still scrolled when it was widened, so hiding the bar must also undo the
    // offset of the children.
    EXPECT_EQ(button->x(), buttonX);
    panel.GetClientRect(&client);
    EXPECT_EQ(client.Height(), panel.m_hWnd->height());
    panel.DestroyWindow();
}

TEST_F(WindowFrameTest, ToolTipsComeFromTheBarsTipWindowRaisedOverTheWindows) {
    Owner owner;
    ASSERT_TRUE(owner.Create(nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&owner));
    ASSERT_TRUE(bar.LoadToolBar(kToolBar));
    auto* button = qobject_cast<QToolButton*>(bar.Bar()->widgetForAction(bar.ActionOf(kButton)));
    ASSERT_NE(button, nullptr);
    // The help event is delivered directly, which spares the test the hover delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &help);
    ToolTipWindow* tip = bar.TipWindow();
    EXPECT_EQ(owner.tipAsked, static_cast<HWND>(tip));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->isWindow());
    EXPECT_EQ(tip->windowType(), Qt::ToolTip);
    // The handler wrote GBK bytes, so this also covers their conversion for display.
    EXPECT_EQ(tip->text(), QString::fromStdString(GbkToUtf8("放大")));
    // The pointer leaves the button: the tip goes.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(WindowFrameTest, IconsOfTheWindowAndOfItsMinimisedPaint) {
    // The table is handed bare pointers and sizes, so the bytes have static storage and outlive
    // the test.
    static const std::vector<unsigned char> small = SquareBmp(16, qRgb(200, 0, 0));
    static const std::vector<unsigned char> big = SquareBmp(32, qRgb(0, 0, 200));
    ResourceTable::AddIcon(kIcon, {{big.data(), big.size()}, {small.data(), small.size()}});
    HICON icon = LoadIconResource(kIcon);
    ASSERT_NE(icon, nullptr);
    // Loading again yields the same handle, not a second copy, and an unknown id yields null.
    EXPECT_EQ(LoadIconResource(kIcon), icon);
    EXPECT_EQ(LoadIconResource(kIcon + 1000), nullptr);
    const auto* images = static_cast<const IconImage*>(icon);
    ASSERT_EQ(images->Pictures().size(), 2u);
    EXPECT_EQ(images->Picture(32).width(), 32);
    EXPECT_EQ(qAlpha(images->Picture(32).pixel(0, 0)), 0);  // the grey ground is transparent
    EXPECT_EQ(images->Picture(32).pixel(16, 16), qRgb(0, 0, 200));

    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    // SetIcon returns the icon it replaces, null the first time. TRUE sets the big icon and FALSE
    // the small one.
    EXPECT_EQ(wnd.SetIcon(icon, TRUE), nullptr);
    wnd.SetIcon(icon, FALSE);
    EXPECT_EQ(wnd.GetIcon(TRUE), icon);
    EXPECT_FALSE(wnd.TopWidget()->windowIcon().isNull());
    EXPECT_EQ(wnd.TopWidget()->windowIcon().availableSizes().size(), 2);

    // The minimised paint: the icon in the middle of the client area, its ground untouched.
    wnd.PrepareSurface()->fill(Qt::white);
    // While the window is not minimised the call declines and leaves the surface alone, so a
    // caller can go on with its normal painting.
    EXPECT_FALSE(PaintIconic(&wnd, icon));
    EXPECT_EQ(wnd.Surface()->pixel(100, 50), qRgb(255, 255, 255));
    wnd.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(wnd.IsIconic());
    EXPECT_TRUE(PaintIconic(&wnd, icon));
    const QImage& surface = *wnd.Surface();
    // Gives 84 and 34. The coloured square starts 8 px further in, so x + 1 lies on the icon's
    // transparent ground and x - 2 outside the icon.
    const int x = (200 - 32 + 1) / 2, y = (100 - 32 + 1) / 2;
    EXPECT_EQ(surface.pixel(x + 16, y + 16), qRgb(0, 0, 200));
    EXPECT_EQ(surface.pixel(x + 1, y + 1), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(x - 2, y + 16), qRgb(255, 255, 255));
}

}  // namespace
