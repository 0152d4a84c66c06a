// The oesophageal report of a generated, loaded and analysed study: the records reach the
// picture report library with the values of the analysis; a missing library says so.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/reports/EsoReport.h"
#include "analysis/reports/ReportFrame.h"
#include "analysis/reports/ReportGlobals.h"
#include "analysis/reports/tests/AnalysedStudy.h"
#include "analysis/reports/tests/ReportFixture.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyVersion.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

// Checks what the oesophageal report hands to its library, with a probe library recording the
// fields in place of the real one. The fixture writes, loads and analyses a ten-swallow study, and
// the tests recompute the expected means from the global results. Two further tests cover the
// refusals, where a message appears and the probe is not called. The text and UES tests need no
// study: they fill a summary or the global results by hand and call the single step directly.
class EsoReportTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        g_diagnosisText = "食管动力正常";
    }
    void TearDown() override
    {
        for (CESOProperty& r : g_esoResults)
            r.Reset();
        ReportFixture::TearDown();
    }

    // A 10-swallow study with a rest-pressure mark, written, loaded and analysed.
    void LoadAnalysed()
    {
        ASSERT_TRUE(AnalysedReportStudy(10, &m_loader, g_exeDir + "\\eso.heso"));
        g_patientId = "P1";
        g_patientName = "王五";
        // Distal latencies as the swallow painter writes them: every other one none.
        for (int i = 1; i <= 10; ++i)
            g_esoResults[i].m_distalLatency = i % 2 ? 6.5f : 0.0f;
    }

    CStudyFileLoader m_loader;
};

// Reading stops at the first token that is not a number, so a caller checks the size before it
// relies on later elements.
std::vector<float> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<float> values;
    for (float v; in >> v;)
        values.push_back(v);
    return values;
}

TEST_F(EsoReportTest, TheRecordsHoldTheAnalysisResults)
{
    LoadAnalysed();
    InstallProbe("Imbrelot.so");
    CEsoReport::CreateEsoReport(Engine(), &m_dc, g_marks, 80, 0, "", "");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{});
    ASSERT_TRUE(Called());

    // The rest-pressure mark and ten swallows.
    EXPECT_EQ(Field("pictures"), "11");
    EXPECT_EQ(Field("picture Rest Pressure(静息压)"), "1");
    EXPECT_EQ(Field("picture Wet Swallow 5ml(湿咽)"), "1");
    EXPECT_EQ(Field("patient"), "P1|王五");
    // The 4.5 is the distal latency limit that AnalysedReportStudy sets.
    EXPECT_EQ(Field("references"), "34-104|＞4.5|mmHg");

    float irp = 0, ibp = 0;
    int ibpCount = 0;
    for (int i = 1; i <= 10; ++i) {
        irp += g_esoResults[i].m_irp;
        // The mean IBP takes only swallows with a contraction code below 104 and a pressure
        // strictly between 0 and 500, and divides by their number. The mean IRP divides by all
        // ten.
        if (g_esoResults[i].m_contractionCode < 104 && g_esoResults[i].m_ibp > 0 && g_esoResults[i].m_ibp < 500)
            ibp += g_esoResults[i].m_ibp, ++ibpCount;
    }
    const std::vector<float> les = Numbers(Field("les"));
    ASSERT_EQ(les.size(), 2u);
    EXPECT_FLOAT_EQ(les[0], g_lesRestPressure);
    EXPECT_NEAR(les[1], irp / 10, 1e-3);
    // If no swallow qualifies the report is expected to hold 0.
    EXPECT_NEAR(Numbers(Field("ibp"))[0], ibpCount ? ibp / ibpCount : 0.0f, 1e-3);
    EXPECT_NEAR(Numbers(Field("dl"))[0], 6.5f, 1e-4);  // the swallows without a latency are left out
    EXPECT_FLOAT_EQ(Numbers(Field("ues"))[0], g_uesRestPressure);

    // One column per swallow: the table rows are the swallows' own values.
    const std::vector<float> dl = Numbers(Field("row15"));
    const std::vector<float> irps = Numbers(Field("row2"));
    const std::vector<float> dcis = Numbers(Field("row16"));
    ASSERT_EQ(dl.size(), 10u);
    // Column k belongs to result k + 1, because result 0 is the rest-pressure mark. A missing
    // latency stays in its column as 0 although the mean leaves it out.
    for (int k = 0; k < 10; ++k) {
        EXPECT_FLOAT_EQ(dl[k], g_esoResults[k + 1].m_distalLatency) << k;
        EXPECT_FLOAT_EQ(irps[k], g_esoResults[k + 1].m_irp) << k;
        EXPECT_FLOAT_EQ(dcis[k], g_esoResults[k + 1].m_dci) << k;
    }
    EXPECT_EQ(Field("diagnosis"), "食管动力正常,请结合临床!");
    EXPECT_EQ(Field("settings"), std::string(CReportFrame::SettingsPath("RptPtset0001.1")));
}

TEST_F(EsoReportTest, AWetSwallowWithoutAPictureKeepsItsReportItem)
{
    LoadAnalysed();
    // The address only serves as a recognisable non-null handle; the test compares it and draws
    // nothing from it.
    HBITMAP bitmaps[1] = {reinterpret_cast<HBITMAP>(&m_dc)};
    const char* const texts[1] = {"Wet Swallow 5ml(湿咽)"};
    // One entry per mark, holding an index into the pictures or -1 for none. The eleven marks give
    // ten items, since the rest-pressure mark has none, so item 9 comes from mark 10.
    std::vector<int> pictureOf(g_marks.size(), -1);
    pictureOf[1] = 0;  // only the first swallow has its picture
    const std::vector<esoreportitem> items = CEsoReport::MakeItems(g_marks.size(), {1, bitmaps, texts}, pictureOf);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].picture, bitmaps[0]);
    EXPECT_EQ(items[0].description, texts[0]);
    EXPECT_EQ(items[9].picture, nullptr);
    EXPECT_FLOAT_EQ(items[9].irp, CEsoReport::IrpOfVersion(g_esoResults[10]));
}

TEST_F(EsoReportTest, WithoutAReportLibraryOnlyTheMessageIsShown)
{
    LoadAnalysed();
    UiScript::AnswerMessageBox(IDOK);
    CEsoReport::CreateEsoReport(Engine(), &m_dc, g_marks, 80, 0, "", "");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"特征图生成文件丢失，请联系管理员！"});
    EXPECT_FALSE(Called());
}

// The study is loaded and the library installed, so the cleared flag alone causes the refusal.
TEST_F(EsoReportTest, AnUnanalysedStudyIsRefused)
{
    LoadAnalysed();
    g_analysed = false;
    InstallProbe("Imbrelot.so");
    UiScript::AnswerMessageBox(IDOK);
    CEsoReport::CreateEsoReport(Engine(), &m_dc, g_marks, 80, 0, "", "");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"此数据还未分析!"});
    EXPECT_FALSE(Called());
}

// The UES report judges the mean relaxation duration in milliseconds.
TEST(EsoReportTextsTest, UesRelaxationDurationInMilliseconds)
{
    struct Case {
        int ms;
        const char* text;
    };
    // Both limits count as normal: 480 and 1020 pass, while 479 is shortened and 1021 prolonged.
    for (const Case& c : {Case{479, "松弛持续时间缩短"}, Case{480, "松弛持续时间正常"}, Case{1020, "松弛持续时间正常"},
                          Case{1021, "松弛持续时间增加"}}) {
        reportsummary s;
        s.uesRest = 60;
        s.uesResidual = 5;
        s.relaxDuration = c.ms;
        CEsoReport::FillUesTexts(s);
        EXPECT_GE(s.description.Find(c.text), 0) << c.ms;
    }
}

TEST(EsoReportTextsTest, NoCountedSwallowGivesTheFailedSentenceWithZeros)
{
    reportsummary s;
    CEsoReport::swallowcounts none;
    CEsoReport::FillWetSwallowTexts(s, none, "", "诊断");
    // Position 0 means the description begins with this sentence, not merely contains it.
    EXPECT_EQ(s.description.Find("患者行0口5ml液体吞咽，在20mmHg等压线下，见0次吞咽过程食管体部人蠕动消失;"), 0);
    EXPECT_EQ(s.conclusion, "诊断,请结合临床!");
}

} // namespace

namespace {

// The UES report's summary: valid events fill the columns in order, the rest stay 0.
TEST(EsoReportUesTest, UesEventsFillTheirColumns)
{
    // The marks stay blank. The event kind is read from the result with the same index, which is
    // why m_markKind is set below.
    std::vector<markitem> marks(3);
    for (int i = 0; i < 3; ++i) {
        CESOProperty& r = g_esoResults[i];
        r.Reset();
        r.m_markKind = "UES Manometry";
        r.m_uesValue7 = i == 1 ? 0.0f : 20.0f + i;  // the second has no front velocity
        r.m_uesRelaxDurationMs = 600;
        r.m_uesOnsetToNadirMs = 200;
        r.m_uesRestPressure = 80;
        r.m_uesResidualPressure = 4;
        r.m_uesRelaxOnset = 100;
        r.m_uesNadirSample = 104;
        r.m_uesRelaxEnd = 112;
        r.m_pharynx5Onset = 96;
        r.m_pharynx5PeakSample = i == 0 ? 106 : 108;  // within nadir ± 2.4 samples only for the first
        r.m_pharynx5Baseline = 10;
        r.m_pharynx5Peak = 90;
    }
    // The 7s stand for an earlier report's values; the unused third column must come out as 0.
    for (float (&row)[10] : g_reportSummary.table)
        std::fill(std::begin(row), std::end(row), 7.0f);
    CEsoReport::ComputeUesResults(marks);
    const reportsummary& s = g_reportSummary;
    EXPECT_EQ(s.uesCount, 2);
    EXPECT_EQ(s.coordinatedCount, 1);
    EXPECT_EQ(s.relaxDuration, 600);
    // The second event is skipped for its zero velocity, so the mean is (20 + 22) / 2 = 21.
    EXPECT_FLOAT_EQ(s.meanFv, 21.0f);
    EXPECT_FLOAT_EQ(s.fvLowPercent, 100.0f);
    EXPECT_FLOAT_EQ(s.table[5][1], 22.0f);   // the third event in the second column
    // A sample lasts 50 ms. The pressure rises by 90 - 10 = 80 over 10 samples (0.5 s) in the
    // first event and 12 samples (0.6 s) in the third, giving 160 and about 133.3, on average
    // about 146.7.
    EXPECT_FLOAT_EQ(s.riseRate5, (80.0f / 0.5f + 80.0f / 0.6f) / 2);
    EXPECT_FLOAT_EQ(s.table[16][0], 200.0f);  // |96 - 100| samples in ms
    EXPECT_FLOAT_EQ(s.table[0][2], 0.0f);
    // The results are global and this test has no fixture, so it clears them itself.
    for (CESOProperty& r : g_esoResults)
        r.Reset();
}

} // namespace
