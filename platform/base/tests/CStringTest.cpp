/*
 * Checks string editing, searching and formatting on GBK text, and the conversions between GBK,
 * UTF-8 and UTF-16. Lengths and positions count bytes, so a Chinese character takes two.
 */
#include <gtest/gtest.h>

#include "platform/base/CString.h"
#include "platform/base/Gbk.h"

TEST(CString, LiteralsAreGbkBytes) {
    CString s("患者");
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(ToUtf8(s), "\xE6\x82\xA3\xE8\x80\x85");
    EXPECT_EQ(FromUtf8("\xE6\x82\xA3\xE8\x80\x85"), s);
}

TEST(CString, FormatUsesCSemantics) {
    CString s;
    // 2.25 is an exact tie and rounds to the even digit, 2.2; 3.14 is padded to five places.
    s.Format("%d|%.1f|%s|%5.2f", 42, 2.25, "ab", 3.14159);
    EXPECT_EQ(s, "42|2.2|ab| 3.14");
    CString longer;
    longer.Format("%0300d", 7);
    EXPECT_EQ(longer.GetLength(), 300);
    s.AppendFormat("-%c", 'x');
    EXPECT_EQ(s.Right(2), "-x");
}

TEST(CString, SearchesSkipTrailBytes) {
    // The second byte of "\x95\x5C" is a backslash; it must not be found.
    CString s("a\x95\x5C" "b\\c");
    EXPECT_EQ(s.Find('\\'), 4);
    EXPECT_EQ(s.ReverseFind('\\'), 4);
    EXPECT_EQ(s.Find("b\\"), 3);
    EXPECT_EQ(s.Replace('\\', '/'), 1);
    EXPECT_EQ(s, "a\x95\x5C" "b/c");
}

TEST(CString, Slices) {
    CString s("Version 1.0.0.3");
    EXPECT_EQ(s.Left(7), "Version");
    EXPECT_EQ(s.Mid(8), "1.0.0.3");
    EXPECT_EQ(s.Mid(8, 3), "1.0");
    EXPECT_EQ(s.Right(3), "0.3");
    EXPECT_EQ(s.Left(99), s);
    // A negative start counts as 0.
    EXPECT_EQ(s.Mid(-3, 2), "Ve");
    EXPECT_EQ(s.Mid(40), "");
    EXPECT_EQ(s.Right(-1), "");
}

TEST(CString, ComparisonsAreByteWise) {
    EXPECT_LT(CString("A"), CString("a"));
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_NE(CString("abc"), "abd");
    EXPECT_TRUE(CString("") == "");
}

TEST(CString, TrimTokenizeEdit) {
    CString s("  x y \t");
    s.Trim();
    EXPECT_EQ(s, "x y");
    CString list("a,,b,c");
    int pos = 0;
    std::vector<std::string> parts;
    // Empty fields are skipped, and pos turns negative once no token is left.
    for (CString t = list.Tokenize(",", pos); pos >= 0; t = list.Tokenize(",", pos))
        parts.push_back(t.str());
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "b", "c"}));
    CString e("abcdef");
    e.Delete(1, 2);
    e.Insert(0, "Z");
    EXPECT_EQ(e, "Zadef");
    char* buffer = e.GetBuffer(10);
    // ReleaseBuffer without a length ends the text at the first zero byte.
    buffer[2] = '\0';
    e.ReleaseBuffer();
    EXPECT_EQ(e, "Za");
}

TEST(Gbk, RoundTripsAndReplacesInvalidBytes) {
    std::string gbk = Utf8ToGbk("\xE9\xA3\x9F\xE7\xAE\xA1\xE6\xB5\x8B\xE5\x8E\x8B");  // 食管测压
    EXPECT_EQ(gbk.size(), 8u);
    EXPECT_EQ(GbkToUtf8(gbk), "\xE9\xA3\x9F\xE7\xAE\xA1\xE6\xB5\x8B\xE5\x8E\x8B");
    // 0x81 opens a two-byte character that has no second byte.
    EXPECT_EQ(GbkToUtf8("a\x81"), "a?");
    std::u16string wide = GbkToUtf16(gbk);
    EXPECT_EQ(Utf16LeToGbk(wide.data(), wide.size()), gbk);
}
