// Anorectal diagnosis texts against the normal values of sex and standard.
#include <gtest/gtest.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// A man with normal results; every reference row enabled and without bounds.
class AnorectalDiagnosis : public ::testing::Test {
protected:
    // Sets the summaries directly, so the texts are tested without samples or marks. The clearing
    // has to come first, as the values below are written over it.
    void SetUp() override
    {
        ClearAnorectalSummary();
        g_patientGender = "男";
        g_sphincterRestPressure = 60;
        g_squeezeMaxPressure = 120;
        g_squeezeSphincterIncrease = 60;
        g_pushParadoxPercent = 20;
        g_pushRectalIncrease = 50;
        g_rairMarkFound = true;
        g_rairMinVolume = 30;
        g_firstSensationVolume = 45;
        g_urgeVolume = 90;
        g_urgencyVolume = 140;
        g_maxToleratedVolume = 200;
        // -255 stands for a cough test without a cough.
        g_coughPressure = -255;
        g_coughEnabled = false;
        g_diagnosisStandard = 6;
        g_analysisSetup = analysissetup();
        g_analysisSetup.ageMode = 1;
        // Row numbers start at 1 and positions at 0. With "-" on both sides the limits are 0 and
        // 1000, so a table row causes no finding until a test sets its bounds.
        for (int k = 0; k < kAnoReferenceRows; ++k)
            g_anoReferenceRanges[k] = {k + 1, "", "-", "-", true, 0};
    }
    // Takes the row number 1 to 22, not the position: row 21 is element 20.
    static void Bounds(int row, const char* lower, const char* upper)
    {
        g_anoReferenceRanges[row - 1].m_lowerBound = lower;
        g_anoReferenceRanges[row - 1].m_upperBound = upper;
    }

    CDataDeal deal;
};

}  // namespace

TEST_F(AnorectalDiagnosis, FixedTextWhole)
{
    // The fixed text knows two grades of abdominal pressure: 4 mmHg is too weak, while the 5 mmHg
    // set further down is already normal.
    g_pushRectalIncrease = 4;
    EXPECT_EQ(deal.BuildAnorectalDiagnosis(),
              "[1]括约肌静息压力：正常。\r\n"
              "[2]缩肛：收缩反应正常。\r\n"
              "[3]排便：肛门括约肌松弛正常，腹压无力。\r\n"
              "[4]肛门直肠抑制性反射(RAIR)：正常，\r\n"
              "[5]肛门直肠感觉测试：感觉测试接近异常。");

    g_squeezeMaxPressure = 40;
    g_pushParadoxPercent = 30;
    g_pushRectalIncrease = 5;
    // A minimum volume of 0 means that no volume triggered the reflex, so the item is not normal
    // even though 0 lies below the upper limit.
    g_rairMinVolume = 0;
    EXPECT_EQ(deal.BuildAnorectalDiagnosis(),
              "[1]括约肌静息压力：正常。\r\n"
              "[2]缩肛：收缩反应不正常。\r\n"
              "[3]排便：矛盾性收缩，腹压正常。\r\n"
              "[4]肛门直肠抑制性反射(RAIR)：不正常，\r\n"
              "[5]肛门直肠感觉测试：感觉测试接近异常。");
}

TEST_F(AnorectalDiagnosis, FixedRestPressureBySex)
{
    struct Case { const char* sex; float rest; const char* first; };
    // The limits are 50 mmHg for men and 45 for women. Down to 75 % of the limit, 37.5 and 33.75,
    // the pressure is low, and below that it is not normal. Without a sex there is no limit to
    // compare with and the item stays a blank to fill in.
    const Case cases[] = {
        {"男", 50, "[1]括约肌静息压力：正常。"},
        {"男", 37.5f, "[1]括约肌静息压力：偏低。"},
        {"男", 37.4f, "[1]括约肌静息压力：不正常。"},
        {"女", 45, "[1]括约肌静息压力：正常。"},
        {"女", 33.75f, "[1]括约肌静息压力：偏低。"},
        {"女", 33.7f, "[1]括约肌静息压力：不正常。"},
        {"", 60, "[1]肛门括约肌静息压力：________"},
    };
    for (const Case& c : cases) {
        g_patientGender = c.sex;
        g_sphincterRestPressure = c.rest;
        const CString text = deal.BuildAnorectalDiagnosis();
        EXPECT_EQ(text.Left(text.Find("\r\n")), c.first) << c.sex << c.rest;
    }
}

TEST_F(AnorectalDiagnosis, FixedSensationAndRairLimit)
{
    struct Case { int f, u, g; const char* finding; };
    // The three volumes are first, urge and urgency sensation. If one of them is -1 or 0 the item
    // reads as not tested, whatever the other two are.
    const Case cases[] = {
        {45, 90, 140, "感觉测试接近异常。"},
        {50, 93, 156, "感觉测试正常。"},
        {30, 70, 100, "感觉过敏性直肠。"},
        {45, -1, 140, "没有测试。"},
        {0, 90, 140, "没有测试。"},
    };
    for (const Case& c : cases) {
        g_firstSensationVolume = c.f;
        g_urgeVolume = c.u;
        g_urgencyVolume = c.g;
        const CString text = deal.BuildAnorectalDiagnosis();
        // The sensation item is the last of the fixed text, so everything from "[5]" to the end is
        // compared.
        EXPECT_EQ(text.Mid(text.Find("[5]")), CString("[5]肛门直肠感觉测试：") + c.finding) << c.f << " " << c.u;
    }

    struct Limit { const char* bound; int volume; bool normal; };
    // Without a bound in row 21 the limit is 40 ml, otherwise the bound itself; the limit still
    // counts as normal. A volume of 0 is not normal under either.
    const Limit limits[] = {{"-", 40, true}, {"-", 41, false}, {"60", 60, true}, {"60", 61, false}, {"60", 0, false}};
    for (const Limit& l : limits) {
        Bounds(21, "-", l.bound);
        g_rairMinVolume = l.volume;
        const CString fixed = deal.BuildAnorectalDiagnosis();
        const CString numbered = deal.BuildAnorectalDiagnosisNumbered();
        // The two texts share the verdict but not the punctuation: this item ends with a comma in
        // the fixed text and with a full stop in the numbered one.
        EXPECT_EQ(fixed.Find(l.normal ? "[4]肛门直肠抑制性反射(RAIR)：正常，" : "[4]肛门直肠抑制性反射(RAIR)：不正常，") >= 0,
                  true) << l.bound << " " << l.volume;
        EXPECT_EQ(numbered.Find(l.normal ? "[4]肛门直肠抑制性反射(RAIR)：正常。" : "[4]肛门直肠抑制性反射(RAIR)：不正常。") >= 0,
                  true) << l.bound << " " << l.volume;
    }
}

TEST_F(AnorectalDiagnosis, NumberedTextWhole)
{
    g_diagnosisStandard = 2;
    Bounds(3, "40", "70");
    Bounds(5, "100", "180");
    // The first sensation at 45 ml falls below 50 and is the only finding; the rest pressure 60
    // and squeeze 120 lie inside their bounds.
    Bounds(15, "50", "-");
    // The numbered text has a middle grade: 30 mmHg is low here, 50 is normal and 4.9 too weak.
    g_pushRectalIncrease = 30;
    g_coughEnabled = true;
    // Shown with one decimal, rounded to 35.3.
    g_coughPressure = 35.26f;
    EXPECT_EQ(deal.BuildAnorectalDiagnosisNumbered(),
              "[1]括约肌静息压力：正常。\r\n"
              "[2]缩肛：收缩反应正常。\r\n"
              "[3]排便：肛门括约肌松弛正常，腹压偏低。\r\n"
              "[4]肛门直肠抑制性反射(RAIR)：正常。\r\n"
              "[5]肛门直肠感觉测试：初始感觉值偏低\r\n"
              "[6]咳嗽反射：35.3mmHg。");

    g_coughPressure = -255;
    const CString text = deal.BuildAnorectalDiagnosisNumbered();
    EXPECT_EQ(text.Mid(text.Find("[6]")), "[6]咳嗽反射：未咳嗽。");
}

TEST_F(AnorectalDiagnosis, NumberedItemsCloseUp)
{
    // Age mode 2 with push results only, no RAIR mark, two sensation volumes.
    g_analysisSetup.ageMode = 2;
    g_analysisSetup.pushResultsValid = true;
    g_rairMarkFound = false;
    // One missing volume drops the whole sensation item, although two are known.
    g_urgencyVolume = -1;
    // The push item brings a line break of its own, so an empty line stands before it when the
    // squeeze item is left out.
    EXPECT_EQ(deal.BuildAnorectalDiagnosisNumbered(),
              "[1]括约肌静息压力：正常。\r\n"
              "\r\n[2]排便：肛门括约肌松弛正常，腹压正常。");

    // The two validity flags, not the values, decide which items appear in this mode: the push
    // results are still set but no longer shown.
    g_analysisSetup.pushResultsValid = false;
    g_analysisSetup.squeezeResultsValid = true;
    g_rairMarkFound = true;
    g_urgencyVolume = 140;
    g_pushParadoxPercent = 30;
    g_pushRectalIncrease = 4.9f;
    EXPECT_EQ(deal.BuildAnorectalDiagnosisNumbered(),
              "[1]括约肌静息压力：正常。\r\n"
              "[2]缩肛：收缩反应正常。\r\n"
              "[3]肛门直肠抑制性反射(RAIR)：正常。\r\n"
              "[4]肛门直肠感觉测试：正常!");

    g_analysisSetup.pushResultsValid = true;
    const CString text = deal.BuildAnorectalDiagnosisNumbered();
    // With both flags set the push item moves to number 3, behind the squeeze.
    EXPECT_GE(text.Find("[3]排便：矛盾性收缩，腹压无力。"), 0);
}

TEST_F(AnorectalDiagnosis, RestPressureByStandard)
{
    struct Case { int standard; const char* sex; float rest, lower, upper; const char* expected; };
    // Standard 1 has its own limits for each sex and uses the passed bounds only without a sex.
    // Under standard 5 a lower bound of 50 acts as 45 for women, so 44 is low and 45 normal, while
    // 60 is taken as it is. Standards 3 and 6 judge by the passed bounds.
    const Case cases[] = {
        {1, "女", 101, 0, 0, "[1]括约肌静息压力：正常。"},
        {1, "女", 101.5f, 0, 0, "[1]括约肌静息压力：不正常。"},
        {1, "女", 46, 0, 0, "[1]括约肌静息压力：偏低。"},
        {1, "男", 59, 0, 0, "[1]括约肌静息压力：正常。"},
        {1, "男", 116, 0, 0, "[1]括约肌静息压力：不正常。"},
        {1, "", 50, 40, 70, "[1]括约肌静息压力：正常。"},
        {1, "", 71, 40, 70, "[1]括约肌静息压力：不正常。"},
        {5, "女", 44, 50, 1000, "[1]括约肌静息压力：偏低。"},
        {5, "女", 33, 50, 1000, "[1]括约肌静息压力：不正常。"},
        {5, "女", 45, 50, 1000, "[1]括约肌静息压力：正常。"},
        {5, "女", 59, 60, 1000, "[1]括约肌静息压力：偏低。"},
        {5, "男", 49, 50, 1000, "[1]括约肌静息压力：偏低。"},
        {5, "男", 37, 50, 1000, "[1]括约肌静息压力：不正常。"},
        {5, "", 60, 50, 1000, "[1]肛门括约肌静息压力：________"},
        {3, "男", 39, 40, 70, "[1]括约肌静息压力：偏低。"},
        {3, "男", 70, 40, 70, "[1]括约肌静息压力：正常。"},
        {6, "女", 70.5f, 40, 70, "[1]括约肌静息压力：不正常。"},
    };
    for (const Case& c : cases) {
        g_patientGender = c.sex;
        EXPECT_EQ(deal.JudgeRestPressure(c.standard, c.rest, c.lower, c.upper), c.expected)
            << c.standard << c.sex << c.rest;
    }
}

TEST_F(AnorectalDiagnosis, SqueezeByStandard)
{
    struct Case { int standard; const char* sex; float squeeze, increase; const char* expected; };
    // Standards 1, 2 and 4 judge the squeeze pressure. Standards 5 and 6 judge the increase, from
    // 50 mmHg for men and 40 for women, so a pressure of 10 can be normal and 150 not.
    const Case cases[] = {
        {1, "男", 91, 0, "[2]缩肛：收缩反应正常。"},
        {1, "男", 90, 0, "[2]缩肛：收缩反应不正常。"},
        {1, "女", 141, 0, "[2]缩肛：收缩反应不正常。"},
        {1, "", 150, 0, "[2]缩肛：收缩反应正常。"},  // row 5: 100 to 180
        {2, "女", 99, 0, "[2]缩肛：收缩反应不正常。"},
        {4, "男", 180, 0, "[2]缩肛：收缩反应正常。"},
        {4, "女", 271, 0, "[2]缩肛：收缩反应不正常。"},
        {4, "女", 55.23f, 0, "[2]缩肛：收缩反应正常。"},
        {4, "", 150, 0, "[2]缩肛：收缩反应________"},
        {6, "男", 150, 49.9f, "[2]缩肛：收缩反应不正常。"},
        {6, "男", 10, 50, "[2]缩肛：收缩反应正常。"},
        {5, "女", 10, 40, "[2]缩肛：收缩反应正常。"},
        {6, "", 150, 60, "[2]缩肛：收缩反应________"},
    };
    for (const Case& c : cases) {
        g_patientGender = c.sex;
        g_squeezeSphincterIncrease = c.increase;
        // Called for the same standard before the squeeze, in the order of items 1 and 2; its own
        // text is not checked here.
        deal.JudgeRestPressure(c.standard, 60, 0, 1000);
        EXPECT_EQ(deal.JudgeSqueeze(c.standard, c.squeeze, 100, 180), c.expected) << c.standard << c.sex << c.squeeze;
    }
}

TEST_F(AnorectalDiagnosis, SensationFindings)
{
    EXPECT_EQ(deal.JudgeSensation(), "正常!");

    Bounds(15, "50", "-");     // 45 ml: low
    Bounds(16, "", "80");      // 90 ml: high; an empty bound is none
    Bounds(17, "150", "200");  // 140 ml: low
    Bounds(18, "100", "150");  // 200 ml: high
    EXPECT_EQ(deal.JudgeSensation(), "初始感觉值偏低,初始便意值偏高,排便窘迫感值偏低,最大容量感觉值偏高");

    // Position 14 is row 15. A disabled row yields no finding even though 45 ml is still below its
    // bound.
    g_anoReferenceRanges[14].m_enabled = false;
    // An unmeasured volume is skipped and not reported as low, although -1 is below the bound of
    // 100.
    g_maxToleratedVolume = -1;
    EXPECT_EQ(deal.JudgeSensation(), "初始便意值偏高,排便窘迫感值偏低");
}

TEST_F(AnorectalDiagnosis, BoundsAndSources)
{
    EXPECT_EQ(deal.ParseNormBound("-", 0), 0.0f);
    // The second argument names the side: 0 for the lower bound, 1 for the upper. A "-" then
    // becomes a limit that does not restrict, 0 or 1000.
    EXPECT_EQ(deal.ParseNormBound("-", 1), 1000.0f);
    EXPECT_EQ(deal.ParseNormBound("45.5", 1), 45.5f);
    EXPECT_EQ(deal.ParseNormBound("60ml", 0), 60.0f);
    // An empty text is 0 even as an upper bound, unlike "-". Text without a leading number gives 0
    // too, and a unit behind the number is ignored.
    EXPECT_EQ(deal.ParseNormBound("", 1), 0.0f);
    EXPECT_EQ(deal.ParseNormBound("约", 0), 0.0f);

    // The source is empty until showNormSource is switched on; after that an unknown standard such
    // as 7 gives "0".
    EXPECT_EQ(deal.GetNormSourceText(4), "");
    g_analysisSetup.showNormSource = true;
    EXPECT_EQ(deal.GetNormSourceText(4), "本标准来源于2014年中国联合多中心诊断标准");
    EXPECT_EQ(deal.GetNormSourceText(5), "本标准来源于国际胃肠动力诊断标准");
    EXPECT_EQ(deal.GetNormSourceText(6), "本标准来源于本院胃肠动力中心标准");
    EXPECT_EQ(deal.GetNormSourceText(7), "0");
    const CString first = deal.GetNormSourceText(1);
    const CString head = "本标准来源于", tail = "胃肠动力中心2019版标准";
    // Only the beginning and the end of this text are compared, so what stands between them is
    // left open.
    EXPECT_EQ(first.Left(head.GetLength()), head);
    EXPECT_EQ(first.Right(tail.GetLength()), tail);
}
