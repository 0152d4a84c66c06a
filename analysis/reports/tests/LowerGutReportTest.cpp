// The anorectal (adult and child mode), colonic, ODDI and duodenal reports of small studies
// of their type through the stand-in library; the pictures are clamped to the recording.
#include <gtest/gtest.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/ColonResults.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/reports/AnorectalReport.h"
#include "analysis/reports/ColonReport.h"
#include "analysis/reports/FeaturePictures.h"
#include "analysis/reports/OddiReport.h"
#include "analysis/reports/ReportGlobals.h"
#include "analysis/reports/tests/ReferenceTable.h"
#include "analysis/reports/tests/ReportFixture.h"
#include "analysis/shell/GlobalObjects.h"

namespace {

// Runs the anorectal, colonic, ODDI and duodenal report builders on an eight-channel study that
// the fixture puts into the global state. A probe library is copied into the test's folder under
// the file name a builder loads; it leaves a text record of the call, which the tests read back
// with Field and RecordLines. Marks has to run before Engine, because it publishes the pressures
// the engine is built on, and message box answers are queued before the call that shows the box.
// The later tests bypass the builders and compare the drawn feature pictures with plainly computed
// sizes and pixels.
const int kChannels = 8;
const int kSamples = 3000;

struct eventmark {
    int sample;
    const char* kind;
    int volume;
};

// Holds the study in globals shared by the whole test program, so SetUp fills them and TearDown
// puts the result records back to their defaults.
class LowerGutReportTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        g_analysed = true;
        g_pressureSensorCount = kChannels;
        // Every channel starts flat at 20, so the 60 of the sphincter rows and the dip of the RAIR
        // stand out as exact values.
        g_pressureData.assign(kChannels, std::vector<int>(kSamples, 20));
        for (int c = 2; c <= 4; ++c) {
            g_pressureSensorPositions[c] = "括约肌";
            // Data rows run opposite to the sensor positions: position c is row kChannels - 1 - c,
            // so positions 2, 3 and 4 are rows 5, 4 and 3.
            g_pressureData[kChannels - 1 - c].assign(kSamples, 60);
        }
        g_sphincterChannel = 3;
        g_analysisSetup.reportMode = 2;
        g_analysisSetup.ageMode = 1;
        g_diagnosisText = "肛门直肠动力正常";
        g_patientId = "A7";
    }
    void TearDown() override
    {
        g_marks.clear();
        // The result arrays have a fixed place per mark, so a record left included here would be
        // taken for a mark of the next test's study.
        for (CANOProperty& r : g_anoResults)
            r = CANOProperty();
        for (CCOLProperty& r : g_colResults)
            r = CCOLProperty();
        for (CODDIProperty& r : g_oddiResults)
            r = CODDIProperty();
        for (CDUOProperty& r : g_duoResults)
            r = CDUOProperty();
        g_colHapcs.clear();
        for (int c = 0; c < kChannels; ++c)
            g_pressureSensorPositions[c].Empty();
        // Runs last because the base class releases the engine.
        ReportFixture::TearDown();
    }

    // Replaces the marks and copies g_pressureData into the vectors the engine reads. Changes to
    // g_pressureData must come before this call, or be copied again by hand; it also sets the
    // sample count back to kSamples.
    void Marks(const std::vector<eventmark>& events)
    {
        g_marks.clear();
        for (const eventmark& e : events) {
            markitem mark;
            mark.m_inUse = 1;
            mark.m_sample = e.sample;
            mark.m_volume = e.volume;
            g_marks.push_back(mark);
        }
        g_pressureVectors = g_pressureData;
        g_sampleCount = kSamples;
    }

    // An anorectal study: a rest window, a 40 ml RAIR with a sphincter dip, a squeeze and a push.
    void AnorectalStudy()
    {
        g_testType = "肛直肠测压";
        // The dip fills samples 1250 to 1299 of row 4, the row of sphincter position 3. It starts
        // 50 samples after the RAIR mark and lies wholly inside that mark's window, 1200 to 1399.
        for (int s = 1250; s < 1300; ++s)
            g_pressureData[kChannels - 1 - 3][s] = 20;
        Marks({{100, "Rest Pressure", 0}, {1200, "RAIR", 40}, {1800, "Contraction", 0}, {2900, "Defecation", 0}});
        for (size_t i = 0; i < g_marks.size(); ++i) {
            // Result i belongs to mark i; the two lists are matched by index alone. Each window is
            // 200 samples from its mark, so the push window from 2900 reaches past the last
            // sample, 2999.
            CANOProperty& r = g_anoResults[i];
            r.m_included = true;
            r.m_kind = i == 0 ? "Rest Pressure" : i == 1 ? "RAIR" : i == 2 ? "Contraction" : "Defecation";
            r.m_volume = g_marks[i].m_volume;
            r.m_windowStart = g_marks[i].m_sample;
            r.m_windowLength = 200;
        }
        g_anoResults[1].m_sensationAnswer = 1;
        g_anoResults[3].m_sphincterChange = 5.0f;
        // The summary values are set directly instead of being computed from the samples. The
        // sphincter falls from 61.0 at rest to 30.5 in the push, exactly half, which gives the 50
        // % line.
        g_rectalRestPressure = 12.5f;
        g_sphincterRestPressure = 61.0f;
        g_rairMinVolume = 40;
        g_rairPresent = true;
        g_pushSphincterPressure = 30.5f;
    }
};

TEST_F(LowerGutReportTest, AnorectalReportTablesAndPictures)
{
    AnorectalStudy();
    InstallProbe("Corbelin.so");
    CAnorectalReport::CreateAnorectalReport(Engine(), &m_dc, g_marks, 80, 0);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{});
    // Without a record Field returns an empty text for every key, so stopping here leaves one
    // clear failure in place of many.
    ASSERT_TRUE(Called());
    EXPECT_EQ(Field("pictures"), "4 4");
    EXPECT_EQ(Field("describe"), "Rest Pressure(静息压)");
    // The fixture sets no age, so the expected header takes whatever the global holds.
    EXPECT_EQ(Field("header"), "A7|" + std::string(g_patientAge) + "|肛门直肠动力正常|0|0");
    // After the reset every reference is "~"; the channel lines close the basic table.
    EXPECT_EQ(Field("base"), "基本特性 9");
    // Table rows in the record begin with two blanks, so Field, which looks for a key at the start
    // of a line, cannot pick one up; rows are searched as whole lines.
    const std::vector<std::string> lines = RecordLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  |12.5|||mmHg|~"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  直肠分析通道|1||||"), lines.end());
    // The RAIR table: the minimum volume line and the 40 ml event, answered and minimal.
    EXPECT_EQ(Field("rair"), "肛门-直肠抑制反射（RAIR） 2");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  |40|||ml|~"), lines.end());
    // Both answers are YES because the event's sensation answer is 1 and its 40 ml equals
    // g_rairMinVolume.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  |40|YES|YES||"), lines.end());
    // The relaxation percentage from the rest and push pressures: 50 %.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  |50|||%|~"), lines.end());
    EXPECT_EQ(Field("pushes"), "1");
}

// Report mode 2 adds the squeezes' sphincter change to the squeeze table, in both age modes;
// report mode 1 takes the laboratory's ranges from the database and adds nothing.
TEST_F(LowerGutReportTest, SqueezeChangeLineOnlyInReportModeTwo)
{
    AnorectalStudy();
    g_squeezeSphincterIncrease = 42.5f;
    // The table has to exist before rows are added, and this call also opens the connection that
    // they go through.
    reftest::CreateReferenceTable();
    // Rows 1 to 21 are enabled and row 22 is not.
    reftest::AddReferenceRows(22, [](int n) { return n != 22; });
    reftest::WriteStandard(m_folder, "2");
    // Installed once for all rounds, since copying over an existing file would throw.
    InstallProbe("Corbelin.so");
    const struct {
        int reportMode, ageMode;
        bool line;
    } cases[] = {{1, 1, false}, {2, 1, true}, {2, 3, true}};
    for (const auto& c : cases) {
        g_analysisSetup.reportMode = c.reportMode;
        g_analysisSetup.ageMode = c.ageMode;
        // The record of the round before would satisfy Called and supply old lines if the builder
        // stopped early.
        std::filesystem::remove(m_record);
        if (c.ageMode == 3)
            CAnorectalReport::CreateAnorectalReport2(Engine(), &m_dc, g_marks, 80, 0);
        else
            CAnorectalReport::CreateAnorectalReport(Engine(), &m_dc, g_marks, 80, 0);
        ASSERT_TRUE(Called()) << c.reportMode << " " << c.ageMode;
        const std::vector<std::string> lines = RecordLines();
        const bool found = std::find(lines.begin(), lines.end(), "  收缩括约肌压力变化|42.5|||mmHg|") != lines.end();
        EXPECT_EQ(found, c.line) << c.reportMode << " " << c.ageMode;
        // The number after the title counts the table's rows: two, and a third when the change
        // line is added.
        EXPECT_EQ(Field("squeeze"), c.line ? "肛门-直肠提肛收缩 3" : "肛门-直肠提肛收缩 2");
    }
    EXPECT_EQ(BoxTexts(), std::vector<CString>{});
    // The connection is global and would otherwise stay open on this test's database; the legacy
    // report test below counts on having none.
    g_connection = nullptr;
}

TEST_F(LowerGutReportTest, ChildModeMeasuresTheRairAndDrawsTheTraces)
{
    AnorectalStudy();
    g_analysisSetup.ageMode = 3;
    InstallProbe("Corbelin.so");
    CAnorectalReport::CreateAnorectalReport2(Engine(), &m_dc, g_marks, 80, 0);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{});
    ASSERT_TRUE(Called());
    EXPECT_EQ(Field("rairs"), "1 rests 1 waveforms 1");
    // The dip is flat at 20, so the minimum is reached by 50 samples alike; the first of them,
    // 1250, is the one reported, and it is also stored in the mark's own record.
    EXPECT_EQ(g_rairSummary.rairs[0].minimum, 20.0f);
    EXPECT_EQ(g_rairSummary.rairs[0].minimumSample, 1250);
    EXPECT_EQ(g_anoResults[1].m_rairReportValue, 1250);
    // The rest window, samples 100 to 299, lies on the untouched 60 of the sphincter rows.
    EXPECT_FLOAT_EQ(g_rairSummary.rest[0].mean, 60.0f);
}

TEST_F(LowerGutReportTest, ChildModeRules)
{
    AnorectalStudy();
    g_anoResults[0].m_excluded = 1;  // the only rest window carries the A mark
    // With the probe in place a missing library cannot be the reason for the call not happening;
    // the rest-window check stops the report first.
    InstallProbe("Corbelin.so");
    UiScript::AnswerMessageBox(IDOK);
    CAnorectalReport::CreateAnorectalReport2(Engine(), &m_dc, g_marks, 80, 0);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"至少包含一个未打A标识的静息压，请重新设置!"});
    EXPECT_FALSE(Called());
}

// No probe is installed and SetUp has emptied the folder, so each builder shows one box, and one
// answer is queued for each.
TEST_F(LowerGutReportTest, MissingAnorectalLibrariesNameThemselves)
{
    AnorectalStudy();
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerMessageBox(IDOK);
    CAnorectalReport::CreateAnorectalReport(Engine(), &m_dc, g_marks, 80, 0);
    CAnorectalReport::CreateAnorectalReport2(Engine(), &m_dc, g_marks, 80, 0);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"肛直肠报告DLL文件(Corbelin.dll)丢失，请联系管理员！",
                                                "肛直肠特征图文件丢失，请联系管理员！"}));
}

TEST_F(LowerGutReportTest, ColonicReportAndItsSummary)
{
    g_testType = "结肠测压";
    Marks({{300, "HAPCs", 0}, {1500, "Rest Pressure", 0}});
    g_colResults[0].m_included = g_colResults[1].m_included = true;
    g_colResults[0].m_kind = "HAPCs";
    g_colResults[0].m_resultCode = 101;
    g_colResults[1].m_kind = "Rest Pressure";
    // Three waves with a mean of (80 + 100 + 120) / 3 = 100.0, the count and amplitude the summary
    // text must give.
    for (float amplitude : {80.0f, 100.0f, 120.0f}) {
        CCOLProperty hapc;
        hapc.m_meanPeak = amplitude;
        g_colHapcs.push_back(hapc);
    }
    InstallProbe("Sephrane.so");
    CColonReport::CreateColonReport(Engine(), &m_dc, g_marks, 80, 0);
    // Raised only after the report is built, because the pressure vectors still hold 3000 samples.
    // 432000 samples read as 6.0 hours means 20 samples a second.
    g_sampleCount = 432000;
    const CString summary = CColonReport::SummaryText();
    // Find returning 0 means the summary begins with this text; the next sentence may stand
    // anywhere.
    EXPECT_EQ(summary.Find("  经6.0小时全结肠测压，共计记录HAPCs 3次，平均幅值为100.0mmHg"), 0);
    EXPECT_GE(summary.Find("LAPCs 0次，平均波幅为0.0mmHg，收缩长度为0.0mm；无胃结肠反射；无晨起结肠反射。"), 0);
    ASSERT_TRUE(Called());
    EXPECT_EQ(Field("pictures"), "3");  // two pictures and the empty last entry
    // Result code 101 selects this description of the HAPCs mark.
    EXPECT_EQ(Field("picture 1"), "HAPCs(晨起反射)");
    EXPECT_EQ(Field("hapcs"), "3");
}

TEST_F(LowerGutReportTest, OddiAndDuodenalReports)
{
    g_testType = "ODDIS测压";
    // The first two marks lie close to the two ends of the recording, the third well inside it.
    Marks({{30, "", 0}, {kSamples - 200, "", 0}, {1000, "", 0}});
    g_oddiResults[0].m_included = g_oddiResults[1].m_included = g_oddiResults[2].m_included = true;
    g_oddiResults[0].m_kind = g_oddiResults[1].m_kind = "分析标注";
    // The third record is included but of another kind, so the picture count stays at two.
    g_oddiResults[2].m_kind = "其它";
    InstallProbe("Vantrisk.so");
    COddiReport::CreateOddiReport(Engine(), &m_dc, g_marks, 80, 0);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{});
    EXPECT_EQ(Field("pictures"), "2 2");

    g_testType = "十二指肠测压";
    g_duoResults[0].m_included = g_duoResults[1].m_included = true;
    // This kind does not count as an event mark, so the first call ends in the box saying none was
    // found; the second call gets past that check because record 1 then has the kind Eat.
    g_duoResults[0].m_kind = "进餐";
    UiScript::AnswerMessageBox(IDOK);
    COddiReport::CreateDuodenalReport(Engine(), &m_dc, g_marks, 80, 0);
    g_duoResults[1].m_kind = "Eat";
    UiScript::AnswerMessageBox(IDOK);
    COddiReport::CreateDuodenalReport(Engine(), &m_dc, g_marks, 80, 0);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"找不到事件标记!", "创建报告还在开发中....!"}));
}

// Event pictures stay inside the recording and the image: a mark near either end, a
// recording shorter than the picture, a picture wider than the engine.
TEST_F(LowerGutReportTest, PicturesAreClampedToTheRecordingAndTheImage)
{
    g_testType = "ODDIS测压";
    Marks({});
    int tmppy[CFeaturePictures::kSensorRows];
    // Each Engine call destroys the engine before it, so a reference is good only until the next
    // call.
    CCloudImage& engine = Engine(400);
    CFeaturePictures::SensorRows(tmppy);
    EXPECT_EQ(CFeaturePictures::PictureStart(0, 560, kSamples), 0);
    // A picture of 560 samples has to start at 2440 at the latest to end with the recording of
    // 3000.
    EXPECT_EQ(CFeaturePictures::PictureStart(kSamples - 10, 560, kSamples), kSamples - 560);
    auto wide = CFeaturePictures::DrawEventPicture(engine, &m_dc, tmppy, kSamples - 5, 560, 80, 0, false);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->GetSize().cx, 400);

    g_pressureData.assign(kChannels, std::vector<int>(100, 20));
    // The shorter data must be copied and a new engine built on it, since an engine takes its
    // pointer from g_pressureVectors when constructed. g_sampleCount still says 3000, so the width
    // of 100 follows from the data itself.
    g_pressureVectors = g_pressureData;
    CCloudImage& shortStudy = Engine(1200);
    auto picture = CFeaturePictures::DrawEventPicture(shortStudy, &m_dc, tmppy, 50, 560, 80, 0, false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetSize().cx, 100);
    // An event past the end of the 100 samples gives no picture at all.
    EXPECT_FALSE(CFeaturePictures::DrawEventPicture(shortStudy, &m_dc, tmppy, 101, 560, 80, 0, false));
}

// The picture's pixels against GetColor's colours of the interpolated pressures, tinted toward
// magenta by the impedance where the study has it: the plain form, pixel by pixel.
void ExpectPlainPixels(CCloudImage& engine, const int* tmppy, int first, int width, int max, int min, bool impedance)
{
    // Walks the bands between neighbouring sensors, each from its upper sensor's row up to but not
    // including the lower one's, so the last sensor's own row is not compared.
    for (int j = 0; j + 1 < kChannels && j + 1 < CFeaturePictures::kSensorRows; ++j)
        for (int r = tmppy[j]; r < tmppy[j + 1]; ++r)
            for (int c = 0; c < width; ++c) {
                const int y = r - tmppy[0];
                const int p1 = g_pressureVectors[j][first + c], p2 = g_pressureVectors[j + 1][first + c];
                // Linear between the two sensors: with 20 above, 60 below and a band of 10 rows,
                // the fifth row down is 5 * 40 / 10 + 20 = 40.
                const float value = (float)((r - tmppy[j]) * (p2 - p1)) / (tmppy[j + 1] - tmppy[j]) + p1;
                const COLORREF color = engine.GetColor(value, max, min, engine.m_palette);
                int blue = GetBValue(color), green = GetGValue(color), red = GetRValue(color);
                if (impedance) {
                    // The impedance values are laid out by the picture's width, not the engine's.
                    const float v = engine.m_impedanceValues[(size_t)y * width + c];
                    // Above the limit there is no tint, between g_impedanceMax and the limit the
                    // full tint, and below that a share. Cubing keeps low shares faint: half of
                    // the maximum gives 0.125, which turns a red of 100 into 119 and a green of
                    // 100 into 87.
                    float t = v > engine.m_impedanceLimit ? 0.0f : v > g_impedanceMax ? 1.0f : v / g_impedanceMax;
                    t = t * t * t;
                    blue = (int)((1 - t) * blue + 255 * t);
                    green = (int)((1 - t) * green);
                    red = (int)((1 - t) * red + 255 * t);
                }
                // Pixels are stored blue, green, red, and rows are m_stride bytes apart.
                const BYTE* p = engine.m_pixels + (size_t)y * engine.m_stride + 3 * c;
                ASSERT_EQ(RGB(p[2], p[1], p[0]), RGB(red, green, blue)) << impedance << " " << r << " " << c;
            }
}

// Gives each channel its own sawtooth from -12 to 84, for example (40 * 3) % 97 - 12 = 11 on
// channel 0 at sample 40. It writes the published vectors, so it must follow Marks, which sizes
// them and would overwrite the values.
void FillPressures()
{
    for (int c = 0; c < kChannels; ++c)
        for (int s = 0; s < kSamples; ++s)
            g_pressureVectors[c][s] = (s * (c + 3)) % 97 - 12;
}

TEST_F(LowerGutReportTest, PicturePixelsAreTheColoursOfTheirPressures)
{
    g_testType = "ODDIS测压";
    Marks({});
    FillPressures();
    int tmppy[CFeaturePictures::kSensorRows];
    CFeaturePictures::SensorRows(tmppy);
    for (const bool impedance : {false, true}) {
        CCloudImage& engine = Engine(300);
        g_hasImpedance = impedance;
        // Values 0 to 36 repeat; as 37 does not divide the picture's width of 250, the pattern
        // shifts from row to row and a wrong row offset shows.
        for (int i = 0; i < engine.m_width * engine.m_rows; ++i)
            engine.m_impedanceValues[i] = (float)(i % 37);
        // A start other than 0 and a width below the engine's 300 expose mixed-up offsets and
        // widths, and the sawtooth passes both ends of the range.
        const int first = 17, width = 250, max = 80, min = -5;
        ASSERT_TRUE(CFeaturePictures::DrawPicture(engine, &m_dc, tmppy, first, width, max, min, false, 5000.0f));
        ExpectPlainPixels(engine, tmppy, first, width, max, min, impedance);
    }
    // TearDown does not reset this flag, and later pictures would be tinted.
    g_hasImpedance = false;
}

// The pictures of one range share its palette thresholds; a picture of another range, and one
// of the first range again after it, still have the colours of their own range.
TEST_F(LowerGutReportTest, PicturesOfChangingRangesKeepTheColoursOfTheirOwn)
{
    g_testType = "ODDIS测压";
    Marks({});
    FillPressures();
    int tmppy[CFeaturePictures::kSensorRows];
    CFeaturePictures::SensorRows(tmppy);
    // One engine serves all four pictures, so whatever it keeps from one range is still there when
    // the next is drawn.
    CCloudImage& engine = Engine(300);
    for (const auto& [max, min] : {std::pair{80, -5}, std::pair{80, -5}, std::pair{40, 10}, std::pair{80, -5}}) {
        ASSERT_TRUE(CFeaturePictures::DrawPicture(engine, &m_dc, tmppy, 3, 200, max, min, false, 0.0f));
        ExpectPlainPixels(engine, tmppy, 3, 200, max, min, false);
    }
}

} // namespace

namespace {

TEST_F(LowerGutReportTest, LegacyReportTriesTheRangesAgainThenNeedsItsLibrary)
{
    AnorectalStudy();
    g_analysisSetup.reportMode = 1;  // the ranges are read again, and there is no database
    // Two answers for the first call: the database error and the failed reading of the ranges.
    // That call stops there, so the third box belongs to the second call.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerMessageBox(IDOK);
    CAnorectalReport::CreateLegacyReport(Engine(), &m_dc, g_marks, 80, 0);
    g_analysisSetup.reportMode = 2;
    UiScript::AnswerMessageBox(IDOK);
    CAnorectalReport::CreateLegacyReport(Engine(), &m_dc, g_marks, 80, 0);
    const std::vector<CString> texts = BoxTexts();
    // The first text comes from the database error and is not compared, only counted.
    ASSERT_EQ(texts.size(), 3u);  // the database error first
    EXPECT_EQ(texts[1], "读取肛直肠测压报告设置参数失败");
    EXPECT_EQ(texts[2], "肛直肠特征图文件丢失，请联系管理员！");
}

} // namespace
