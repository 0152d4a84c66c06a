#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/gdi/GuiApplication.h"

// A tool that measures text first may open a window afterwards.
TEST(GuiApplication, WindowsCanFollowTheFirstTextDrawing) {
    EnsureGuiApplication();
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    QWidget window;
    window.resize(10, 10);
    EXPECT_EQ(window.width(), 10);
}
