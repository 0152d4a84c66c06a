/*
 * Checks the conversions between variants, numbers, text and dates, including the failures that
 * must arrive as _com_error. The date test goes through the dbdate functions first and then
 * through a variant, which has to agree with them on the ISO form.
 */
#include <gtest/gtest.h>

#include "platform/db/ComError.h"
#include "platform/db/DateText.h"
#include "platform/db/Variant.h"

namespace {

TEST(VariantTest, ConvertsAsAutomationDoes)
{
    EXPECT_EQ((long)_variant_t(" 42 "), 42);
    // Halves go to the even neighbour: 2.5 gives 2, while 3.5 below gives 4.
    EXPECT_EQ((int)_variant_t("2.5"), 2);
    EXPECT_EQ((int)_variant_t(3.5), 4);
    EXPECT_EQ((double)_variant_t("1e3"), 1000.0);
    EXPECT_TRUE((bool)_variant_t("True"));
    EXPECT_FALSE((bool)_variant_t("0"));
    // True is -1 as a number and as text, not 1.
    EXPECT_EQ(_variant_t(true).ToText(), "-1");
    EXPECT_EQ((long)_variant_t(true), -1);
    EXPECT_EQ(_variant_t(0.1).ToText(), "0.1");
    EXPECT_EQ(_variant_t(1.25f).ToText(), "1.25");
    EXPECT_EQ(_variant_t().ToText(), "");
    EXPECT_EQ((long)_variant_t(), 0);
    // 5000000000 does not fit in 32 bits, so the variant takes the 64-bit type.
    EXPECT_EQ(_variant_t(5000000000L).vt, VT_I8);
    EXPECT_EQ(_variant_t(-1L), _variant_t(-1));
    EXPECT_EQ(VariantToText(_variant_t::Null()), "");
    EXPECT_EQ(VariantToText(_variant_t(7)), "7");

    // NULL and text that is not a number have no number or text form.
    EXPECT_THROW((void)(long)_variant_t::Null(), _com_error);
    EXPECT_THROW(_bstr_t(_variant_t::Null()), _com_error);
    try {
        (void)(long)_variant_t("abc");
        // Reached only if the conversion did not throw.
        FAIL();
    } catch (_com_error& e) {
        EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
    }
    EXPECT_THROW(_variant_t("x").ChangeType(VT_DATE), _com_error);
}

TEST(VariantTest, DatesReadAndWriteAsIsoText)
{
    DATE d;
    ASSERT_TRUE(dbdate::Parse("1899-12-30", d));
    // 1899-12-30 is day zero of the DATE type.
    EXPECT_EQ(d, 0.0);
    ASSERT_TRUE(dbdate::Parse("2024/3/7 9:05", d));
    EXPECT_EQ(dbdate::ToText(d), "2024-03-07 09:05:00");
    EXPECT_EQ(dbdate::FormatPattern(d, "yyyy-MM-dd HH:mm"), "2024-03-07 09:05");
    EXPECT_EQ(dbdate::FormatPattern(d, "yy/M/d"), "24/3/7");
    for (const char* bad : {"2024-02-30", "2024-13-01", "20240307", "2024-03-07 25:00", "2024-03-07x"})
        EXPECT_FALSE(dbdate::Parse(bad, d)) << bad;
    _variant_t text("2024-03-07");
    text.ChangeType(VT_DATE);
    EXPECT_EQ(text.vt, VT_DATE);
    // A date at midnight is written without a time part.
    EXPECT_EQ(_bstr_t(text), _bstr_t("2024-03-07"));
}

} // namespace
