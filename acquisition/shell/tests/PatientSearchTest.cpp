// The patient search panel: each field, the age digits, the doctor sub-query and the date
// range give the rows of a direct query; quotes, percent signs and underscores are literal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "acquisition/device/DeviceState.h"
#include "acquisition/shell/Cbutton.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/TESTDlgDatabase.h"
#include "acquisition/shell/tests/ShellProgramTest.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

namespace fs = std::filesystem;

using Ids = std::vector<CString>;

// Runs the patient search panel against a real scratch database and compares the patient numbers
// it finds with those of plain SQL. SetUp builds the database and fills it through the global
// connection; Search then drives a modal panel from a scripted handler, while Direct runs a
// hand-written condition on the same connection. Both keep the order of the rows, so a comparison
// checks the sorting too. The tests share g_connection, g_recordset and g_hisSetup, which SetUp
// and TearDown put into a known state.
class PatientSearchTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_folder = fs::path(work ? work : ".") / "search";
        // Rows left by an earlier test would add to the inserts below, so the folder starts empty
        // each time.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "Data");
        g_exeDir = SystemPath(m_folder.string());
        g_hisSetup = acquisitionhissetup();
        m_database.m_databasePath = g_exeDir + "\\Data\\ZI.did";
        CDatabaseTables::CreateBaseDatabase(m_database.m_databasePath);
        // Any box shown while connecting or upgrading is answered with 1 (IDOK), so these steps
        // need no scripted answers. The earlier hook returns before the tests start.
        const platform::MessageBoxHook previous =
            platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
        ASSERT_TRUE(m_database.ConnectDatabase());
        m_database.UpgradeSchema();
        platform::SetMessageBoxHook(previous);
        // The rows come in pairs that expose wrong matching: "100%" as a wildcard would also find
        // A5's 10050, and "a_b" would also find A4's axb. A3 has two studies by the same doctor,
        // which a plain join would list twice. A2 is registered at 10:30, later than A5 on the
        // same day.
        for (const char* sql :
             {"INSERT INTO Patient (病人编号, 病人名称, 年龄, 住址, 登记日期) VALUES "
              "('A1', '张三', 45, 'O''Brien路', '2026-03-01'), ('A2', '张小明', 8, '100%纯', '2026-03-05 10:30:00'), "
              "('A3', '李四', 45, 'a_b', '2026-03-10'), ('A4', '王五', 60, 'axb', '2026-02-28'), "
              "('A5', '赵六', 45, '10050', '2026-03-05')",
              "INSERT INTO Study (病人编号, 操作编号, 操作者) VALUES ('A1', 1, '王医生'), ('A3', 2, '王医生'), "
              "('A3', 3, '王医生'), ('A4', 4, '李医生'), ('A5', 5, '老王医生')"})
            g_connection->Execute(sql, nullptr, adCmdText);
    }
    void TearDown() override
    {
        // Recordset and connection are globals, so they are released here, the recordset first,
        // and do not outlive this test's database.
        g_recordset = nullptr;
        g_connection = nullptr;
        UiTest::TearDown();
    }

    // The patient numbers the panel's query finds for the field and value (and date range).
    Ids Search(const char* field, const char* value, const CTime* from = nullptr, const CTime* to = nullptr)
    {
        Ids ids;
        Cbutton panel;
        // The handler must be registered before DoModal, which returns only after the dialog has
        // ended.
        UiScript::OnDialog(IDD_BUTTON, [&](CDialog& d) {
            auto& p = static_cast<Cbutton&>(d);
            p.FillFieldCombo();
            if (*field)
                p.m_fieldCombo.SelectString(-1, field);
            else
                p.m_fieldCombo.SetCurSel(-1);
            // As in Win32, selecting an entry from code sends no notification, so the change is
            // reported by hand.
            p.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH_FIELD, CBN_SELCHANGE), 0);
            p.GetDlgItem(IDC_SEARCH_VALUE)->SetWindowText(value);
            // The from pointer alone switches the date range on; a caller that passes it must pass
            // the end date as well.
            p.CheckDlgButton(IDC_REGISTER_DATE, from ? BST_CHECKED : BST_UNCHECKED);
            if (from) {
                static_cast<CDateTimeCtrl*>(p.GetDlgItem(IDC_DATE_FROM))->SetTime(from);
                static_cast<CDateTimeCtrl*>(p.GetDlgItem(IDC_DATE_TO))->SetTime(to);
            }
            CPatientQuery query;
            // Refused input makes this return false, so the result stays empty; the refusal test
            // relies on that.
            if (p.BuildSearchQuery(query)) {
                EXPECT_TRUE(query.Open());
                for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext())
                    ids.push_back(VariantToText(g_recordset->GetCollect(0L)));
                g_recordset->Close();
            }
            d.EndDialog(IDOK);
        });
        panel.DoModal();
        return ids;
    }
    // Uses the order expected of the panel: latest registration first, then the higher patient
    // number. The condition is pasted into the SQL, so it must be a valid expression.
    Ids Direct(const char* where)
    {
        Ids ids;
        _RecordsetPtr r = g_connection->Execute(
            CString("SELECT 病人编号 FROM Patient WHERE ") + where + " ORDER BY 登记日期 DESC, 病人编号 DESC");
        for (; !r->GetadoEOF(); r->MoveNext())
            ids.push_back(VariantToText(r->GetCollect(0L)));
        return ids;
    }

    fs::path m_folder;
    CTESTDlgDatabase m_database;
};

TEST_F(PatientSearchTest, FieldsAgesAndDoctorsFindTheRowsOfADirectQuery)
{
    // "045" must find age 45, and "王医生" must also find A5, whose doctor is 老王医生, because part of a
    // name is enough. "%" finds just A2; as a wildcard it would find all five patients.
    const struct {
        const char* field;
        const char* value;
        const char* where;
    } cases[] = {
        {"病人名称", "张", "病人名称 IN ('张三', '张小明')"},
        {"病人编号", "A", "1 = 1"},
        {"年龄", "045", "年龄 = 45"},
        {"年龄", "8", "年龄 = 8"},
        {"检查医生", "王医生", "病人编号 IN ('A1', 'A3', 'A5')"},
        {"检查医生", "李", "病人编号 = 'A4'"},
        {"住址", "O'Brien", "病人编号 = 'A1'"},
        {"住址", "100%", "病人编号 = 'A2'"},
        {"住址", "a_b", "病人编号 = 'A3'"},
        {"住址", "%", "病人编号 = 'A2'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Search(c.field, c.value), Direct(c.where)) << c.field << "=" << c.value;
    EXPECT_EQ(Search("病人名称", "张"), (Ids{"A2", "A1"}));  // the newest registration first
}

TEST_F(PatientSearchTest, TheDateRangeIncludesBothDaysAndJoinsTheFieldsCondition)
{
    const CTime march1(2026, 3, 1, 0, 0, 0), march5(2026, 3, 5, 0, 0, 0), march10(2026, 3, 10, 0, 0, 0);
    // Age 45 alone gives A1, A3 and A5; A3, registered on March 10, falls outside. A5 and A1 lie
    // exactly on the two ends, so both days count.
    EXPECT_EQ(Search("年龄", "45", &march1, &march5), (Ids{"A5", "A1"}));
    EXPECT_EQ(Search("病人名称", "", &march5, &march5), (Ids{"A2", "A5"}));  // the day itself, any hour
    // The doctor alone gives A1, A3 and A5; the range then drops A1, registered on March 1.
    EXPECT_EQ(Search("检查医生", "王医生", &march5, &march10), (Ids{"A3", "A5"}));
}

TEST_F(PatientSearchTest, EmptyFieldsAndAgesThatAreNoNumberAreRefused)
{
    // The last value consists of digits only but exceeds a 32-bit integer, so checking the
    // characters is not enough.
    const struct {
        const char* field;
        const char* value;
        const char* text;
        const char* caption;
    } cases[] = {
        {"", "张", "查询关键词不能为空", "信息提示..."},
        {"年龄", "", "年龄输入不能为空，请重新输入！", "信息提示..."},
        {"年龄", "4a", "年龄输入格式错误，请输入数字", "错误提示..."},
        {"年龄", "-4", "年龄输入格式错误，请输入数字", "错误提示..."},
        {"年龄", "99999999999", "年龄输入格式错误，请输入数字", "错误提示..."},
    };
    for (const auto& c : cases) {
        UiScript::Begin();
        UiScript::AnswerMessageBox(IDOK);
        EXPECT_TRUE(Search(c.field, c.value).empty());
        // Must be an ASSERT, since the next lines index the first box.
        ASSERT_EQ(UiScript::MessageBoxes().size(), 1u) << c.value;
        EXPECT_EQ(UiScript::MessageBoxes()[0].text, c.text);
        EXPECT_EQ(UiScript::MessageBoxes()[0].caption, c.caption);
    }
}

TEST_F(PatientSearchTest, RefreshAndHisButtonsOnlyInHisModeAndEnterKeepsThePanel)
{
    for (BYTE his : {0, 1}) {
        g_hisSetup.hisMode = his;
        Cbutton panel;
        UiScript::OnDialog(IDD_BUTTON, [his](CDialog& d) {
            EXPECT_EQ(d.GetDlgItem(IDC_REFRESH)->IsWindowVisible(), his == 1);
            EXPECT_EQ(d.GetDlgItem(IDC_HIS_INTERFACE)->IsWindowVisible(), his == 1);
            // Enter and Escape reach a dialog as the IDOK and IDCANCEL commands. Neither may close
            // the panel, so the handler ends it explicitly.
            d.SendMessage(WM_COMMAND, IDOK, 0);
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
            EXPECT_TRUE(d.IsModalRunning());
            d.EndDialog(IDOK);
        });
        panel.DoModal();
    }
    g_hisSetup.hisMode = 0;
}

} // namespace
