#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CImage.h"
#include "platform/gdi/GuiApplication.h"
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

