/*
 * Feeds synthetic swallow records to the two esophageal diagnosis builders and compares the
 * returned conclusion and the report text. A test picks a standard, which sets the year and its
 * limits, fills the global records through an optional modifier and calls Diagnose, which chooses
 * the builder by the year. Resting pressures, landmark depths and records are globals that keep
 * their values within a test, so later steps build on earlier ones. SetUp brings them back to a
 * normal study and is also called between table cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/EsoDiagnosis.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Swallow i of the included ones, set up by a case.
using Modify = std::function<void(CESOProperty&, int)>;

// Ten wet swallows of normal peristalsis with normal IRP, DCI, latency and UES values; a
// normal LES and UES at rest and no EGJ separation.
class EsoDiagnosis : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole array is reset, not just ten records, because some tests fill up to thirteen.
        for (CESOProperty& r : g_esoResults)
            r = CESOProperty();
        Standard(2014);
        g_lesRestPressure = 25;
        g_uesRestPressure = 50;
        g_lesUpperEdge = 35.5f;
        g_lesLowerEdge = 37.5f;
        // A PIP at 0 cm lies above the LES, so no sentence on the EGJ type enters the reports
        // until a test moves it.
        g_pipPosition = 0;
        Swallows(10);
    }

    static void Standard(int year)
    {
        // The year and both limits are separate globals and must change together. 2012 and 2014
        // share 15 and 4.5 s; 2022 uses 13 and 4.6 s.
        g_diagnosisStandard = year;
        g_irpUpperLimit = year == 2022 ? 13.0f : 15.0f;
        g_distalLatencyLimit = year == 2022 ? 4.6f : 4.5f;
    }

    static void Swallows(int count, const Modify& modify = nullptr)
    {
        for (int i = 0; i < count; ++i) {
            CESOProperty& r = g_esoResults[i];
            r = CESOProperty();
            r.m_markKind = "Wet Swallow 5ml";
            r.m_contractionCode = 100;
            // The fields of both rule sets get the same value, so one set of swallows can be
            // diagnosed under either standard without refilling.
            r.m_irp = r.m_irp2012 = 10;
            r.m_dci = r.m_dci2012 = 1000;
            r.m_distalLatency = 6.0f;
            r.m_cfvLineVelocity = 5.0f;
            r.m_uesResidualPressure = 5;
            // The modifier runs last and so overrides the defaults; an empty one leaves a normal
            // swallow. Records from count upward are not touched.
            if (modify)
                modify(r, i);
        }
    }

    // The mark count defaults to ten, so a test that fills more records has to pass its own
    // number.
    CString Diagnose(int marks = 10)
    {
        return g_diagnosisStandard == 2012 ? deal.BuildEsophagealDiagnosis2012(marks, report)
                                           : deal.BuildEsophagealDiagnosis(marks, report);
    }

    CDataDeal deal;
    CString report;
};

// Case modifiers: the first 'count' swallows get the value.
Modify Irp(float irp)
{
    // Unlike the other modifiers this one ignores the index and sets the IRP of each swallow it is
    // given.
    return [irp](CESOProperty& r, int) { r.m_irp = r.m_irp2012 = irp; };
}
// The IRP goes to the whole set and the code to the first count swallows: Code(101, 2, 20) gives
// ten swallows an IRP of 20 and two of them code 101. Values are captured by copy because the
// lambda outlives this call.
Modify Code(int code, int count, float irp = 10)
{
    return [=](CESOProperty& r, int i) {
        r.m_irp = r.m_irp2012 = irp;
        if (i < count)
            r.m_contractionCode = code;
    };
}
Modify Latency(float latency, int count, float irp = 10)
{
    return [=](CESOProperty& r, int i) {
        r.m_irp = r.m_irp2012 = irp;
        if (i < count)
            r.m_distalLatency = latency;
    };
}
Modify Dci(float dci, int count, float irp = 10)
{
    return [=](CESOProperty& r, int i) {
        r.m_irp = r.m_irp2012 = irp;
        if (i < count)
            r.m_dci = r.m_dci2012 = dci;
    };
}
// Length and code are set together so that they agree, and the IRP stays at its normal 10.
Modify Break(float length, int code, int count)
{
    return [=](CESOProperty& r, int i) {
        if (i < count) {
            r.m_breakLength = length;
            r.m_contractionCode = code;
        }
    };
}

struct Case {
    const char* name;
    int standard;
    Modify modify;
    const char* conclusion;
};

}  // namespace

TEST_F(EsoDiagnosis, ConclusionByTheStandardInForce)
{
    // Neighbouring rows fix the thresholds. Code 104 needs five of ten swallows for IEM, and four
    // stay normal. In 2014 one DCI of 9000 is not enough and two are, while in 2012 one suffices.
    // Code 103 on five swallows counts as fragmented with a DCI of 1000 but not with 450.
    const Case cases[] = {
        {"normal 2014", 2014, nullptr, "食管动力正常"},
        {"achalasia I", 2014, Code(104, 10, 20), "贲门失迟缓症Ⅰ型"},
        {"achalasia II", 2014, Code(101, 2, 20), "贲门失弛缓症Ⅱ型"},
        {"achalasia III", 2014, Latency(3.0f, 2, 20), "贲门失弛缓症Ⅲ型"},
        {"outflow obstruction", 2014, Irp(20), "EGJ出口梗阻"},
        {"IRP equal to the limit", 2014, Irp(15), "食管动力正常"},
        {"jackhammer", 2014, Dci(9000, 2), "高收缩(Jackhammer食管)"},
        {"one DCI over 8000", 2014, Dci(9000, 1), "食管动力正常"},
        {"spasm", 2014, Latency(3.0f, 2), "远端食管痉挛(DES)"},
        {"IEM", 2014, Code(104, 5), "无效食管动力(IEM)"},
        {"four ineffective", 2014, Code(104, 4), "食管动力正常"},
        {"absent contractility", 2014, Code(104, 10), "无效食管动力(IEM)"},
        {"fragmented", 2014, Code(103, 5), "间断收缩"},
        {"large breaks with DCI 450", 2014, [](CESOProperty& r, int i) { if (i < 5) { r.m_contractionCode = 103; r.m_dci = 450; } }, "食管动力正常"},
        // 2022: the IRP limit 13 and the latency limit 4.6 s.
        {"IRP 14 in 2014", 2014, Irp(14), "食管动力正常"},
        {"IRP 14 in 2022", 2022, Irp(14), "EGJ出口梗阻"},
        {"latency 4.55 s in 2014", 2014, Latency(4.55f, 2), "食管动力正常"},
        {"latency 4.55 s in 2022", 2022, Latency(4.55f, 2), "远端食管痉挛(DES)"},

        {"normal 2012", 2012, nullptr, "食管动力正常"},
        {"achalasia I 2012", 2012, Code(104, 10, 20), "贲门失迟缓症Ⅰ型"},
        {"achalasia II 2012", 2012, Code(101, 2, 20), "贲门失弛缓症Ⅱ型"},
        {"achalasia III 2012", 2012, Latency(3.0f, 2, 20), "贲门失弛缓症Ⅲ型"},
        {"outflow obstruction 2012", 2012, Irp(20), "EGJ出口梗阻"},
        {"absent peristalsis", 2012, Code(104, 10), "频发无蠕动无蠕动"},
        {"frequent failed", 2012, Code(104, 3), "频发无蠕动"},
        {"jackhammer 2012", 2012, Dci(9000, 1), "高收缩(Jackhammer食管)"},
        {"jackhammer and outflow obstruction", 2012, Dci(9000, 1, 20), "高收缩(Jackhammer食管)EGJ出口梗阻"},
        {"nutcracker", 2012, Dci(6000, 10), "高压蠕动(Nutcracker)"},
        {"small breaks", 2012, Break(3.0f, 102, 3), "小缺损蠕动"},
        {"large breaks", 2012, Break(6.0f, 103, 2), "大缺损蠕动"},
        {"spasm 2012", 2012, Latency(3.0f, 2), "远端食管痉挛"},
        {"rapid", 2012, [](CESOProperty& r, int i) { if (i < 2) r.m_cfvLineVelocity = 10; }, "Latency正常的快速收缩"},
    };
    for (const Case& c : cases) {
        // Each case starts from the normal study again, so no value of the previous row can
        // influence the next.
        SetUp();
        Standard(c.standard);
        Swallows(10, c.modify);
        EXPECT_EQ(Diagnose(), c.conclusion) << c.name;
    }
}

TEST_F(EsoDiagnosis, NormalReportsOfBothRuleSets)
{
    EXPECT_EQ(Diagnose(), "食管动力正常");
    EXPECT_EQ(report, "下食管括约肌压力正常，伴正常松弛；所有吞咽食管体部表现为蠕动正常；");

    Standard(2012);
    EXPECT_EQ(Diagnose(), "食管动力正常");
    // The 2012 builder separates its sentences with line breaks and other punctuation, and it
    // replaces the report left by the call before.
    EXPECT_EQ(report, "\n 下食管括约肌压力正常,伴正常松弛。\n\n所有吞咽食管体部表现为蠕动正常；");
}

TEST_F(EsoDiagnosis, MissingMarksAndSwallows)
{
    // Old text in the report shows that it is emptied even when the diagnosis stops with an error.
    report = "old";
    EXPECT_EQ(Diagnose(0), "出错:没有食管收缩标记!!");
    EXPECT_EQ(report, "");
    // Even records are wet swallows but not selected, odd ones are selected but not swallows, so
    // none meets both conditions.
    Swallows(10, [](CESOProperty& r, int i) { r.m_markKind = i % 2 ? "Rest Pressure" : "Wet Swallow 5ml"; r.m_selected = i % 2; });
    EXPECT_EQ(Diagnose(), "出错:没有湿咽标记!!");
    Standard(2012);
    EXPECT_EQ(Diagnose(0), "出错:没有食管收缩标记!!");
    EXPECT_EQ(Diagnose(), "出错:没有湿咽标记!!");
    EXPECT_EQ(report, "");
}

TEST_F(EsoDiagnosis, OnlyTheFirstTenSelectedWetSwallowsCount)
{
    // An unselected swallow and a rest mark in between, and an eleventh with a high IRP.
    Swallows(13, [](CESOProperty& r, int i) {
        if (i == 3)
            r.m_selected = false;
        if (i == 5)
            r.m_markKind = "Rest Pressure";
        if (i == 3 || i == 5 || i == 12)
            r.m_irp = r.m_irp2012 = 200;
    });
    EXPECT_EQ(Diagnose(13), "食管动力正常");
    Standard(2012);
    EXPECT_EQ(Diagnose(13), "食管动力正常");
}

TEST_F(EsoDiagnosis, BodyPercentagesRoundedOrTruncated)
{
    struct Body {
        int standard;
        Modify modify;
        const char* text;  // a part of the report
    };
    // The same 7 of 10 prints as 69% where the share is truncated and as 70% where it is rounded,
    // because 0.7 has no exact binary form. A change in the arithmetic can therefore alter the
    // report text.
    const Body bodies[] = {
        // 2014: premature and small-break shares are truncated, the others rounded.
        {2014, Latency(3.0f, 7), "69%的吞咽表现为早熟型收缩；所有吞咽"},
        {2014, Code(103, 7), "70%的吞咽提示大缺损；30%的吞咽食管体部表现为蠕动正常；"},
        {2014, Code(102, 7), "69%的吞咽提示小缺损；30%的吞咽食管体部表现为蠕动正常；"},
        {2014, Code(104, 1), "伴正常松弛；10%的吞咽食管体部表现为无效蠕动；90%的吞咽食管体部表现为蠕动正常；"},
        {2014, Dci(9000, 1), "伴正常松弛；1口吞咽食管远端收缩积分高于8000mmHg·cm·s；所有吞咽"},
        // 2012: every percentage truncated.
        {2012, Code(104, 3), "\n69%的吞咽食管体部表现为蠕动正常；30%的吞咽食管体部表现为蠕动缺乏；"},
        {2012, Dci(9000, 1), "蠕动正常；,1口吞咽提示食管远端收缩积分高于8000mmHg·cm·s；"},
        {2012, Break(3.0f, 102, 3), "69%的吞咽食管体部表现为蠕动正常；30%的吞咽提示小缺损；"},
    };
    for (const Body& b : bodies) {
        Standard(b.standard);
        Swallows(10, b.modify);
        Diagnose();
        // The texts are fragments, so the check is that they occur somewhere in the report.
        EXPECT_NE(report.Find(b.text), -1) << report.GetString();
    }
}

TEST_F(EsoDiagnosis, RelaxationPhraseByTheMeanIrp)
{
    struct Phrase {
        float irp;
        const char* y2014;
        const char* y2012;
    };
    // The means step down through the grades: 17 is marked, 16 is mild, 15 at the limit is
    // borderline and 13.5 is normal.
    const Phrase phrases[] = {
        {17.0f, "，伴显著松弛障碍；", ",伴显著松弛障碍。"},
        {16.0f, "，伴轻度松弛障碍；", ",伴轻度松弛障碍。"},
        {15.0f, "，伴临界正常松弛；", ",伴临界正常松弛。"},
        {13.5f, "，伴正常松弛；", ",伴正常松弛。"},
    };
    for (const Phrase& p : phrases) {
        Standard(2014);
        Swallows(10, Irp(p.irp));
        Diagnose();
        EXPECT_NE(report.Find(CString("下食管括约肌压力正常") + p.y2014), -1) << p.irp;
        // The swallows need no refilling here, as the modifier has set the IRP fields of both rule
        // sets.
        Standard(2012);
        Diagnose();
        EXPECT_NE(report.Find(CString("下食管括约肌压力正常") + p.y2012), -1) << p.irp;
    }
    // The 2012 standard and the last IRP are still in force, so just the resting pressure changes:
    // 12.9 reads as low and 43.1 as high.
    g_lesRestPressure = 12.9f;
    Diagnose();
    EXPECT_NE(report.Find("下食管括约肌压力偏低"), -1);
    g_lesRestPressure = 43.1f;
    Diagnose();
    EXPECT_NE(report.Find("下食管括约肌压力偏高"), -1);
}

TEST_F(EsoDiagnosis, BorderlineIrpTolerance2012)
{
    Standard(2012);
    // Mean 14.6 with four of ten above 13.5: no tolerance.
    Swallows(10, [](CESOProperty& r, int i) { r.m_irp2012 = i < 4 ? 20.0f : 11.0f; });
    EXPECT_EQ(Diagnose(), "食管动力正常");
    // An eleventh wet swallow above 13.5 makes half: the limit drops by 1 to 14.
    Swallows(11, [](CESOProperty& r, int i) { r.m_irp2012 = i < 4 || i == 10 ? 20.0f : 11.0f; });
    // The mean of the first ten is still 14.6 but now exceeds the lowered limit of 14. The
    // eleventh swallow matters for the tolerance, although it does not enter that mean.
    EXPECT_EQ(Diagnose(11), "EGJ出口梗阻");
}

TEST_F(EsoDiagnosis, UesSentenceOnlyWhenAbnormal)
{
    g_uesRestPressure = 120;
    Diagnose();
    // Just the opening of the report is compared, up to the start of the LES sentence.
    EXPECT_EQ(report.Left(CString("上食管括约肌压力偏高，伴正常松弛； 下").GetLength()), "上食管括约肌压力偏高，伴正常松弛； 下");
    // The resting pressure goes back to normal so that the residual pressure of 13 is the sole
    // reason for the sentence.
    g_uesRestPressure = 50;
    Swallows(10, [](CESOProperty& r, int) { r.m_uesResidualPressure = 13; });
    Diagnose();
    // A find position of 0 requires the sentence to open the report, not merely to occur in it.
    EXPECT_EQ(report.Find("上食管括约肌压力正常，伴松弛障碍； "), 0) << report.GetString();
    Standard(2012);
    Diagnose();
    EXPECT_EQ(report.Find("上食管括约肌压力正常，伴松弛障碍\n "), 0) << report.GetString();
}

TEST_F(EsoDiagnosis, EgjTypeBySeparation)
{
    struct Egj {
        float upper, lower;
        const char* text;
    };
    // PIP at 40 cm: the separation is 40 minus the middle of the LES edges.
    const Egj egjs[] = {
        {38.5f, 39.5f, "LES与CD无分离；"},
        {37.5f, 38.5f, "LES与CD分离：EGJ分型：Ⅱ型(LES-CD 2.00cm)，食管裂孔疝可能；"},
        {38.0f, 39.0f, "LES与CD分离：EGJ分型：Ⅱ型(LES-CD 1.50cm)，食管裂孔疝可能；"},
        {37.0f, 38.0f, "LES与CD分离：EGJ分型：Ⅲ型(LES-CD 2.50cm)，食管裂孔疝可能；"},
        {38.0f, 40.0f, ""},  // lower edge not above the PIP
    };
    g_pipPosition = 40.0f;
    for (const Egj& e : egjs) {
        g_lesUpperEdge = e.upper;
        g_lesLowerEdge = e.lower;
        EXPECT_EQ(deal.BuildEgjTypeText(), e.text) << e.upper;
    }

    g_lesUpperEdge = 38.0f;
    g_lesLowerEdge = 39.0f;
    // Under 2014 a separation also extends the conclusion itself, not just the report.
    EXPECT_EQ(Diagnose(), "食管动力正常, 食管裂孔疝可能");
    EXPECT_EQ(report, "下食管括约肌压力正常，伴正常松弛；LES与CD分离：EGJ分型：Ⅱ型(LES-CD 1.50cm)，食管裂孔疝可能；"
                      "所有吞咽食管体部表现为蠕动正常；");
    g_lesUpperEdge = 38.5f;
    g_lesLowerEdge = 39.5f;
    EXPECT_EQ(Diagnose(), "食管动力正常");
    Standard(2012);
    g_lesUpperEdge = 38.0f;
    g_lesLowerEdge = 39.0f;
    // The 2012 builder mentions the separation in the report but leaves the conclusion unchanged.
    EXPECT_EQ(Diagnose(), "食管动力正常");
    EXPECT_NE(report.Find("。\nLES与CD分离"), -1) << report.GetString();
}

TEST_F(EsoDiagnosis, LimitOfTheNamingRulesFollowsTheStandard)
{
    Standard(2022);
    // The conclusion is ignored; the call matters because it sets the global limit. Going from
    // 2022 to 2014 makes the limit change from 13 to 15, so a value left over from the first call
    // cannot pass the second check.
    Diagnose();
    EXPECT_FLOAT_EQ(g_irpDiagnosisLimit, 13.0f);
    Standard(2014);
    Diagnose();
    EXPECT_FLOAT_EQ(g_irpDiagnosisLimit, 15.0f);
}
