#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>
#include <string>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CImage.h"
#include "platform/gdi/GuiApplication.h"
#include "platform/gdi/LayerFont.h"
#include "tools/ToolOutput.h"

// Texts of the list font found where they were written, in their colour, whole; a text covered
// by another drawn over it, a text of another colour and a digit inside a wider one are not. A
// text of another font (the stock font of a new device context) is found by naming its font.
TEST(TextFind, FindsWholeTextsWhereTheyWereWritten)
{
    EnsureGuiApplication();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 80, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 80, RGB(252, 200, 200));
    dc.SetTextColor(RGB(0, 0, 255));
    dc.TextOut(150, 40, "7.2");
    CFont font;
    font.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, "Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 255));
    dc.TextOut(10, 5, "38.00");
    dc.TextOut(90, 5, "GAS");
    dc.TextOut(10, 40, "LES");
    dc.SetTextColor(RGB(255, 0, 0));
    dc.TextOut(90, 40, "PIP");
    dc.FillSolidRect(10, 45, 30, 3, RGB(45, 97, 174));  // a line across "LES"
    CImage image;
    image.Attach(bitmap);
    const std::string path = std::string(std::getenv("MANOMETRY_TEST_WORK")) + "/texts.png";
    ASSERT_EQ(image.Save(path.c_str()), S_OK);
    image.Detach();
    int status = 0;
    EXPECT_EQ(ToolOutput(std::string(TEXTFIND_PROGRAM) + " " + path + " 0 0 200 80 '#0000FF' 33.00 38.00 GAS LES PIP",
                         &status),
              "38.00\t10\t5\t32\t15\n"
              "GAS\t90\t5\t28\t15\n");
    EXPECT_EQ(status, 0);
    const std::string args = path + " 0 0 200 80 '#0000FF' 7.2";
    EXPECT_EQ(ToolOutput(std::string(TEXTFIND_PROGRAM) + " " + args), "");
    EXPECT_EQ(ToolOutput(std::string(TEXTFIND_PROGRAM) + " --font System 16 700 " + args).substr(0, 11), "7.2\t150\t40\t");
}

// Texts of the windows' controls, drawn smoothed in the windows' face on a dialog's grey: a label
// cut before its last character is not found whole, its shown part is.
TEST(TextFind, FindsControlTextsWhole)
{
    EnsureGuiApplication();
    QImage image(220, 40, QImage::Format_RGB32);
    image.fill(QColor(239, 239, 239));
    QPainter painter(&image);
    painter.setFont(QApplication::font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, 5, 200, 15), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8("LES压力≥静息压上限"));
    painter.drawText(QRect(10, 22, 200, 15), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8("HAPCs：通道数"));
    painter.end();
    const std::string path = std::string(std::getenv("MANOMETRY_TEST_WORK")) + "/controls.png";
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    int status = 0;
    const std::string found = ToolOutput(std::string(TEXTFIND_PROGRAM) + " --controls " + path +
                                             " 0 0 220 40 '#000000' 'LES压力≥静息压上限' 'HAPCs：通道数≥' 'HAPCs：通道数'",
                                         &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(found.find("LES压力≥静息压上限\t10\t"), std::string::npos) << found;
    EXPECT_NE(found.find("HAPCs：通道数\t10\t"), std::string::npos) << found;
    EXPECT_EQ(found.find("HAPCs：通道数≥"), std::string::npos) << found;
}

// A control's text in the windows' font is found whole where the control shows it all, on one
// line or wrapped over two, and not where the control is too narrow or too low for it.
TEST(TextFind, FindsWindowTextsOnlyWhole)
{
    EnsureGuiApplication();
    UseLayerFont();
    const QString text = QString::fromUtf8(u8"状态:USB-TRAVX端口工作正常，请重新设置！");
    const std::string work = std::getenv("MANOMETRY_TEST_WORK");
    const struct {
        int width, height;
        bool wrap, whole;
    } labels[] = {{320, 18, false, true}, {120, 18, false, false}, {140, 40, true, true}, {140, 18, true, false}};
    for (const auto& l : labels) {
        QLabel label(text);
        label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label.setStyleSheet("background: #EFEFEF");
        label.setWordWrap(l.wrap);
        label.resize(l.width, l.height);
        const std::string path = work + "/label.png";
        ASSERT_TRUE(label.grab().save(QString::fromStdString(path)));
        const std::string found = ToolOutput(std::string(TEXTFIND_PROGRAM) + " --window=#EFEFEF " + path + " 0 0 " +
                                             std::to_string(l.width) + " " + std::to_string(l.height) + " '#000000' '" +
                                             text.toStdString() + "'");
        EXPECT_EQ(found.rfind(text.toStdString() + "\t", 0) == 0, l.whole) << l.width << "x" << l.height << ": " << found;
    }
}
