// The records every report builder fills from the current patient and study, and the
// description texts of the marks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "analysis/reports/ReportFrame.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

// Checks what the report builders share: the patient record, the report header, the guard around
// library calls, the mark descriptions and the settings paths. The fixture fills the patient
// globals with numbered texts, so a value that lands in the wrong field shows where it came from.
// Tests that expect a box queue its answer first and then read the recorded boxes. The last two
// tests need no patient and run without the fixture.
class ReportFrameTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The order is that of the record's fields: entry i receives the text "f" and i, and must
        // come out as field i. A field moved in the record has to move here too.
        CString* patient[] = {
            &g_patientId, &g_patientName, &g_patientGender, &g_patientAge, &g_patientHeight,
            &g_patientInpatientNo, &g_studyDate, &g_patientComplaint, &g_patientWeight, &g_patientBirthDate,
            &g_patientMarried, &g_patientAddress, &g_patientContact, &g_patientRemark, &g_patientDepartment,
            &g_patientBedNo, &g_patientRequestNo, &g_patientOutpatientNo, &g_patientRecordNo, &g_patientIdCardNo,
            &g_patientQueueNo, &g_patientExecState, &g_patientRequestDate, &g_patientVisitCount,
        };
        for (int i = 0; i < 24; ++i)
            patient[i]->Format("f%d", i);
        // Overwrites entry 1, so the loops over the numbered texts start at 2.
        g_patientName = "张三";
        g_patientRegisterDate = "2024-01-10";
        g_diagnosisText = "肛门括约肌静息压正常";
        g_analysed = true;
    }
};

// Reaches a field by its index through the table of member pointers, which lets the tests loop
// over the record.
std::string Field(const personinfo& person, int i)
{
    return person.*kPersonInfoFields[i];
}

TEST_F(ReportFrameTest, PatientRecordTakesTheGlobalsInItsOwnOrder)
{
    const personinfo person = CReportFrame::MakePersonInfo();
    EXPECT_EQ(Field(person, 0), "f0");
    EXPECT_EQ(Field(person, 1), "张三");
    for (int i = 2; i < 24; ++i)
        EXPECT_EQ(Field(person, i), "f" + std::to_string(i)) << i;

    // The argument is the number of fields to fill: 16 fills fields 0 to 15 and leaves the rest
    // empty.
    const personinfo shortRecord = CReportFrame::MakePersonInfo(16);
    EXPECT_EQ(Field(shortRecord, 15), "f15");
    for (int i = 16; i < 24; ++i)
        EXPECT_EQ(Field(shortRecord, i), "") << i;
}

// Only the exact text "0" counts as not entered; "00" and " 0" are passed on unchanged.
TEST_F(ReportFrameTest, HeightAndWeightOfZeroAreEmptyButOtherZerosPass)
{
    g_patientHeight = "0";
    g_patientWeight = "0";
    personinfo person = CReportFrame::MakePersonInfo();
    EXPECT_STREQ(person.height, "");
    EXPECT_STREQ(person.weight, "");

    g_patientHeight = "00";
    g_patientWeight = " 0";
    person = CReportFrame::MakePersonInfo();
    EXPECT_STREQ(person.height, "00");
    EXPECT_STREQ(person.weight, " 0");
}

TEST_F(ReportFrameTest, AnorectalHeaderFallsBackWithoutAPatient)
{
    // With neither number nor name the header takes fixed substitute texts, such as 2012001 for
    // the number, and shows no box.
    g_patientId.Empty();
    g_patientName.Empty();
    esoreportheader report = CReportFrame::NewReportHeader();
    EXPECT_EQ(report.tableA.count, 0);
    EXPECT_EQ(report.matrixCatheter, 0);
    EXPECT_STREQ(report.tableC.names[9], "");

    CReportFrame::FillReportHeader(report, false);
    EXPECT_STREQ(report.texts[0], "******医院");
    EXPECT_STREQ(report.texts[1], "高分辨率肛直肠动力检查报告单");
    EXPECT_STREQ(report.texts[2], "2012001");
    EXPECT_STREQ(report.texts[3], "测试");
    // These two texts are compared with each other because neither has a value fixed by the
    // fixture.
    EXPECT_STREQ(report.texts[5], report.texts[9]);
    EXPECT_STREQ(report.texts[6], "001");
    EXPECT_STREQ(report.texts[8], " ");
    EXPECT_STREQ(report.texts[11], "");
    EXPECT_STREQ(report.texts[12], "");
    EXPECT_STREQ(report.texts41[3], "肛门括约肌静息压正常");
    EXPECT_TRUE(UiScript::MessageBoxes().empty());

    // The flag decides whether the age is filled in: text 11 was empty with false and is now entry
    // 3 of the patient list.
    CReportFrame::FillReportHeader(report, true);
    EXPECT_STREQ(report.texts[11], "f3");
}

TEST_F(ReportFrameTest, EmptyDiagnosisIsReportedAndLeftEmpty)
{
    // An empty diagnosis brings up a box but does not stop the filling: the patient number still
    // reaches text 2.
    g_diagnosisText.Empty();
    esoreportheader report = CReportFrame::NewReportHeader();
    UiScript::AnswerMessageBox(IDOK);
    CReportFrame::FillReportHeader(report, true);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "请查看分析结果后，再打印报告。");
    EXPECT_STREQ(report.texts41[3], "");
    EXPECT_STREQ(report.texts[2], "f0");
}

TEST_F(ReportFrameTest, UnanalysedStudyIsRefused)
{
    EXPECT_TRUE(CReportFrame::CheckAnalysed());
    g_analysed = false;
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(CReportFrame::CheckAnalysed());
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "此数据还未分析!");
}

TEST_F(ReportFrameTest, ErrorsOfAGuardedCallAreShown)
{
    bool called = false;
    CReportFrame::CallGuarded([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());

    UiScript::AnswerMessageBox(IDOK);
    // A COM error is shown with its own message, while another exception gives one fixed text,
    // whatever it says itself. Neither leaves CallGuarded, or the test would end here.
    CReportFrame::CallGuarded([] { throw _com_error(E_FAIL); });
    UiScript::AnswerMessageBox(IDOK);
    CReportFrame::CallGuarded([] { throw std::runtime_error("x"); });
    ASSERT_EQ(UiScript::MessageBoxes().size(), 2u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, _com_error(E_FAIL).ErrorMessage());
    EXPECT_EQ(UiScript::MessageBoxes()[1].text, "函数调用出现异常");
}

TEST(MarkDescription, KindsAndVolumes)
{
    // For RAIR and the sensations the value is a volume, shown only when above 0 and below 500:
    // 499 gives "499ml", while 0, 500 and -1 leave the bare dash. For HAPCs it is a result code,
    // 101 to 103. Kinds must match exactly, so "rair" and the 10 ml wet swallow have no
    // description.
    const struct {
        const char* kind;
        int value;
        const char* description;
    } cases[] = {
        {"Defecation", -1, "(模拟排便)"},
        {"Contraction", 30, "(提肛收缩)"},
        {"RAIR", 0, "(抑制性反射)-"},
        {"RAIR", 500, "(抑制性反射)-"},
        {"RAIR", 499, "(抑制性反射)-499ml"},
        {"Sensation1", 1, "(有感觉)-1ml"},
        {"Sensation2", 60, "(便意感)-60ml"},
        {"Sensation3", -1, "(窘迫感)-"},
        {"Sensation4", 200, "(最大耐受感)-200ml"},
        {"Rest Pressure", -1, "(静息压)"},
        {"HAPCs", 101, "(晨起反射)"},
        {"HAPCs", 102, "(胃结肠反射)"},
        {"HAPCs", 103, "(高幅蠕动收缩波)"},
        {"LAPCs", -1, "(低幅蠕动收缩波)"},
        {"Cookie Swallow", -1, "(固体食物)"},
        {"Paste Swallow", -1, "(粘状食物)"},
        {"Wet Swallow 5ml", -1, "(湿咽)"},
        {"Wet Swallow 15ml", -1, "(湿咽)"},
        {"Wet Swallow 10ml", -1, ""},
        {"Dry Swallow", -1, "(干咽)"},
        {"Continous Swallow", -1, "(连续吞咽)"},
        {"UES Manometry", -1, ""},
        {"rair", 100, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CReportFrame::GetMarkDescription(c.kind, c.value), c.description) << c.kind << " " << c.value;
}

TEST(ReportPaths, SettingsLieInTheProgramFolder)
{
    const CString path = CReportFrame::SettingsPath("RptPtset0001.1");
    // The compared tail is 23 characters long: 9 for the folder with its two backslashes and 14
    // for the file name.
    EXPECT_TRUE(path.Right(23) == "\\iniPara\\RptPtset0001.1") << path.GetString();
    // The path ends in a backslash, so a file name can be appended directly.
    EXPECT_TRUE(CReportFrame::ModulePath().Right(1) == "\\");
}

} // namespace
