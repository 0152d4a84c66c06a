/*
 * Checks how a device context picks fonts, measures text and places it. Font choice and extents
 * are compared with fixed values. The drawing tests share a fixture that writes red text on a
 * white surface, and they find the result by colour, comparing the box of the ink with the cell
 * that GetTextExtent predicts. The last test covers the log that can record text calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace {

// Ground, ink and cell background differ, so counting or boxing one colour singles out one of
// them.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kYellow = RGB(255, 255, 0);

// The length is compared first, because the unsigned subtraction would wrap round for a string
// shorter than the ending.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Only the end of the path is compared, so the fonts' directory may differ between machines. The
// lower-case "arial" checks that the face's case does not matter.
TEST(Text, FacesMapToPackagedFontFiles) {
    EXPECT_TRUE(EndsWith(FontEngine::FileForFace("Arial", FW_NORMAL, false), "LiberationSans-Regular.ttf"));
    EXPECT_TRUE(EndsWith(FontEngine::FileForFace("arial", FW_BOLD, false), "LiberationSans-Bold.ttf"));
    EXPECT_TRUE(EndsWith(FontEngine::FileForFace("Times New Roman", FW_NORMAL, true), "LiberationSerif-Italic.ttf"));
    EXPECT_TRUE(EndsWith(FontEngine::FileForFace("宋体", FW_NORMAL, false), "wqy-zenhei.ttc"));
}

// A positive height asks for the whole cell, a negative one for the characters alone: Arial 15
// gives a cell 15 high, Arial -12 one of 14.
struct ExtentCase {
    const char* face;
    int height;
    const char* text;
    CSize extent;
};

class TextExtent : public ::testing::TestWithParam<ExtentCase> {};

// Fixed numbers: extents must not depend on the machine's font configuration.
TEST_P(TextExtent, IsTheSameOnEveryMachine) {
    const ExtentCase& c = GetParam();
    GdiTestSurface s(4, 4);
    CFont font;
    font.CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, c.face);
    s.dc.SelectObject(&font);
    EXPECT_EQ(s.dc.GetTextExtent(c.text), c.extent);
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextExtent,
                         ::testing::Values(ExtentCase{"Arial", 15, "Hello", CSize(29, 15)},
                                           ExtentCase{"Arial", 15, "患者信息：", CSize(65, 15)},
                                           ExtentCase{"Times New Roman", -13, "Abc", CSize(22, 15)},
                                           ExtentCase{"宋体", 12, "患者 A1", CSize(35, 12)},
                                           ExtentCase{"Arial", -12, "0123456789", CSize(70, 14)}));

class TextOutput : public ::testing::Test {
protected:
    TextOutput() : s(120, 80, kWhite) {
        font.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        s.dc.SelectObject(&font);
        s.dc.SetTextColor(kRed);
    }
    GdiTestSurface s;
    CFont font;
};

TEST_F(TextOutput, TransparentTextIsTextColourInsideItsCell) {
    s.dc.SetBkMode(TRANSPARENT);
    s.dc.TextOut(10, 20, "Hello 患者");
    const CSize e = s.dc.GetTextExtent("Hello 患者");
    EXPECT_GT(s.Count(kRed), 40);
    EXPECT_EQ(s.Count(kRed) + s.Count(kWhite), 120 * 80);  // no antialiasing
    CRect cell(10, 20, 10 + e.cx, 20 + e.cy), ink;
    // Clipping the ink to the cell changes nothing only if no ink lies outside it; with no ink at
    // all IntersectRect returns false.
    EXPECT_TRUE(ink.IntersectRect(s.InkBox(kRed), cell));
    EXPECT_EQ(ink, s.InkBox(kRed));
}

TEST_F(TextOutput, OpaqueModeFillsTheCellWithTheBackground) {
    // No mode is set, as OPAQUE is a context's default.
    s.dc.SetBkColor(kYellow);
    s.dc.TextOut(5, 6, "Abc");
    const CSize e = s.dc.GetTextExtent("Abc");
    // Both colours are needed for the cell's box, since strokes that touch its edge replace the
    // yellow there.
    CRect both = s.InkBox(kYellow);
    both.UnionRect(both, s.InkBox(kRed));
    EXPECT_EQ(both, CRect(5, 6, 5 + e.cx, 6 + e.cy));
}

TEST_F(TextOutput, AlignmentAndEscapementMoveTheCell) {
    s.dc.SetBkMode(TRANSPARENT);
    const CSize e = s.dc.GetTextExtent("Abc");
    // The reference point (60, 40) is now the cell's bottom right corner, so the cell extends left
    // and up from it.
    s.dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    s.dc.TextOut(60, 40, "Abc");
    CRect ink;
    EXPECT_TRUE(ink.IntersectRect(s.InkBox(kRed), CRect(60 - e.cx, 40 - e.cy, 60, 40)));
    EXPECT_EQ(ink, s.InkBox(kRed));

    // Escapement 900: the text runs upward from its reference point.
    GdiTestSurface r(120, 80, kWhite);
    CFont turned;
    // Escapement counts tenths of a degree, counterclockwise.
    turned.CreateFont(15, 0, 900, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, CLIP_LH_ANGLES, 0, 0, "Arial");
    r.dc.SelectObject(&turned);
    r.dc.SetBkMode(TRANSPARENT);
    r.dc.SetTextColor(kRed);
    r.dc.TextOut(50, 70, "Abcdef");
    // The extent is that of the unturned text, so its width becomes the height above y = 70 and
    // its height the width to the right of x = 50.
    const CSize t = r.dc.GetTextExtent("Abcdef");
    const CRect box = r.InkBox(kRed);
    EXPECT_TRUE(ink.IntersectRect(box, CRect(50, 70 - t.cx, 50 + t.cy, 70)));
    EXPECT_EQ(ink, box);
    EXPECT_GT(box.Height(), box.Width());
}

TEST_F(TextOutput, RecordingKeepsTextPositionAndColours) {
    TextOutLog log;
    s.dc.SetTextLog(&log);
    s.dc.SetBkMode(TRANSPARENT);
    s.dc.TextOut(3, 4, "UES上缘20.0cm");
    // Taking the log away must stop the recording; the next call would otherwise add a second
    // entry.
    s.dc.SetTextLog(nullptr);
    s.dc.TextOut(3, 30, "not kept");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "UES上缘20.0cm");
    EXPECT_EQ(log[0].x, 3);
    EXPECT_EQ(log[0].y, 4);
    EXPECT_EQ(log[0].textColor, kRed);
    EXPECT_EQ(log[0].bkMode, TRANSPARENT);
    EXPECT_EQ(log[0].faceName, "Arial");
    EXPECT_EQ(log[0].height, 15);

    // A context takes up the default log when it is constructed and keeps it after the default is
    // reset. The reset matters because log is local: contexts made after this test must not be
    // given a pointer to it.
    CDC::SetDefaultTextLog(&log);
    CDC later;
    CDC::SetDefaultTextLog(nullptr);
    EXPECT_EQ(later.GetTextLog(), &log);
}

}  // namespace
