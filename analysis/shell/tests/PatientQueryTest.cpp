// The patient query panel and the patient search dialog: each field, the date range and the
// doctor filter list the rows a direct query gives; wildcards and quotes are searched as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/shell/tests/ShellProgramTest.h"
#include "platform/base/CTime.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "resources/Velcora/resource.h"

namespace {

namespace fs = std::filesystem;
using shelltest::Execute;

// Drives the patient query panel and the patient search dialog and compares the rows they list
// with rows expected from the database. SetUp fills a fresh database with texts that hold quotes,
// percent signs and underscores. Query sets the panel's controls and runs its query, Listed reads
// the numbers shown, and Direct gets the expected numbers by SQL through g_connection. The checks
// run in InMainWindow's child process, where the threadsafe death test goes through SetUp again,
// so the database is rebuilt before the window opens there.
class PatientQueryTest : public shelltest::ShellProgramTest {
protected:
    void SetUp() override
    {
        // Has to come first: it empties and recreates m_folder, so a Data folder made earlier
        // would be lost.
        ShellProgramTest::SetUp();
        fs::create_directories(m_folder / "Data");
        const CString db = Folder() + "\\Data\\ZI.did";
        shelltest::CreateDatabase(db);
        _ConnectionPtr c("ADODB.Connection");
        c->Open(_bstr_t("Data Source=" + db), "", "", adConnectUnspecified);
        const char* insert = "INSERT INTO Patient (病人编号, 病人名称, 年龄, 住址, 备注, 身高, 登记日期) VALUES (?,?,?,?,?,?,?)";
        // The three rows are near misses of one another. Read as a LIKE pattern, "a_b" would also
        // match "axb", and "100%" would also match "100X纯"; taken literally they match P4 and P5
        // alone.
        Execute(c, insert, {"P4", "O'Neil", 45, "O'Brien路5号", "a_b", "170", "2024-03-01"});
        Execute(c, insert, {"P5", "王五", 52, "100%纯", "axb", "0", "2024-02-15"});
        Execute(c, insert, {"P6", "赵六", 45, "100X纯", "a%b", "", "2023-12-31"});
        Execute(c, "INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 操作者) VALUES (?,?,?,?,?)",
                {"P4", 10010, "液态-食管测压", "d.heso", "O'Hara"});
        Execute(c, "INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 操作者) VALUES (?,?,?,?,?)",
                {"P5", 10011, "液态-食管测压", "e.heso", "李王"});
        c->Close();
    }

    // The patient numbers a direct query gives, newest registration first.
    static std::vector<CString> Direct(const CString& condition, const std::vector<_variant_t>& values)
    {
        _CommandPtr command("ADODB.Command");
        command->PutActiveConnection(g_connection);
        // The condition is pasted into the statement while its values are bound to the question
        // marks. The second sort key settles equal dates: P4 and P2 are both registered on
        // 2024-03-01, and P4 comes first.
        command->PutCommandText(_bstr_t("SELECT 病人编号 FROM Patient WHERE " + condition +
                                        " ORDER BY 登记日期 DESC, 病人编号 DESC"));
        // Parameters are matched by position, so values needs one entry for each question mark in
        // the condition, and none if there is none.
        for (const _variant_t& value : values)
            command->GetParameters()->Append(command->CreateParameter("", adVariant, adParamInput, 0, value));
        _RecordsetPtr rows = command->Execute();
        std::vector<CString> ids;
        for (; !rows->GetadoEOF(); rows->MoveNext())
            ids.push_back(VariantToText(rows->GetCollect(_variant_t(0L))));
        return ids;
    }

    // Reads column 0, which holds the patient number in both the main window's list and the search
    // dialog's list, and keeps the row order so that sorting is compared too.
    static std::vector<CString> Listed(CListCtrl& list)
    {
        std::vector<CString> ids;
        for (int r = 0; r < list.GetItemCount(); ++r)
            ids.push_back(list.GetItemText(r, 0));
        return ids;
    }

    // An empty field leaves the combo without a selection. The two dates are read only when dates
    // is true, and must then be in year-month-day form.
    static void Query(CTESTDlg& dlg, const char* field, const char* keyword, bool dates = false,
                      const char* first = "", const char* last = "")
    {
        Cbutton& panel = dlg.m_queryPanel;
        if (*field)
            panel.m_fieldCombo.SelectString(-1, field);
        else
            panel.m_fieldCombo.SetCurSel(-1);
        panel.SetDlgItemText(IDC_QUERY_KEYWORD, keyword);
        panel.CheckDlgButton(IDC_QUERY_DATE_CHECK, dates ? BST_CHECKED : BST_UNCHECKED);
        if (dates) {
            int y, m, d;
            std::sscanf(first, "%d-%d-%d", &y, &m, &d);
            // The first day is set at 12:00 and the last at 8:00, so a one-day range starts later
            // than it ends. Such a query can list rows only if the time of day is ignored.
            const CTime from(y, m, d, 12, 0, 0);
            std::sscanf(last, "%d-%d-%d", &y, &m, &d);
            const CTime to(y, m, d, 8, 0, 0);
            static_cast<CDateTimeCtrl*>(panel.GetDlgItem(IDC_QUERY_DATE_FIRST))->SetTime(&from);
            static_cast<CDateTimeCtrl*>(panel.GetDlgItem(IDC_QUERY_DATE_LAST))->SetTime(&to);
        }
        panel.OnQuery();
    }
};

TEST_F(PatientQueryTest, EachFieldTheDoctorAndTheDateRangeListWhatADirectQueryGives)
{
    InMainWindow<CTESTDlg>(IDD_TEST_DIALOG, "query panel", [](CTESTDlg& dlg) {
        // instr looks for the keyword as plain text, which makes it the reference for a search
        // without wildcards: "%" in 备注 must find P6's "a%b" and not every remark. An empty keyword
        // is compared with IS NOT NULL, so P3, which has no address, drops out.
        const struct {
            const char* field;
            const char* keyword;
            const char* condition;  // of the direct query, with the keyword as its value
        } cases[] = {
            {"病人名称", "张", "instr(病人名称, ?) > 0"},
            {"病人名称", "'", "instr(病人名称, ?) > 0"},
            {"住址", "O'Brien", "instr(住址, ?) > 0"},
            {"住址", "100%", "instr(住址, ?) > 0"},
            {"备注", "a_b", "instr(备注, ?) > 0"},
            {"备注", "%", "instr(备注, ?) > 0"},
            {"住址", "", "住址 IS NOT NULL"},
            {"身高", "17", "instr(身高, ?) > 0"},
            {"检查医生", "王", "病人编号 IN (SELECT 病人编号 FROM Study WHERE instr(操作者, ?) > 0)"},
            {"检查医生", "O'H", "病人编号 IN (SELECT 病人编号 FROM Study WHERE instr(操作者, ?) > 0)"},
            {"检查医生", "", "病人编号 IN (SELECT 病人编号 FROM Study WHERE 操作者 IS NOT NULL)"},
            {"年龄", "45", "年龄 = ?"},
        };
        for (const auto& c : cases) {
            Query(dlg, c.field, c.keyword);
            std::vector<_variant_t> values;
            // Conditions without a question mark get no value. The age is bound as a number
            // because its column is INT and is compared with =, not searched as text.
            if (CString(c.condition).Find('?') >= 0)
                values.push_back(CString(c.field) == "年龄" ? _variant_t(45L) : _variant_t(c.keyword));
            const std::vector<CString> expected = Direct(c.condition, values);
            EXPECT_EQ(Listed(dlg.m_patientList), expected) << ToUtf8(c.field) << " " << ToUtf8(c.keyword);
            // Guards the comparison above, which would also pass if both lists were empty.
            EXPECT_FALSE(expected.empty()) << ToUtf8(c.field) << " " << ToUtf8(c.keyword);
            EXPECT_EQ(dlg.m_recordCountPanel.m_countText.GetString(), std::to_string(expected.size()));
        }

        // Both ends are the same day, which must still give P4 and P2.
        Query(dlg, "住址", "", true, "2024-03-01", "2024-03-01");
        EXPECT_EQ(Listed(dlg.m_patientList), Direct("住址 IS NOT NULL AND 登记日期 = '2024-03-01'", {}));
        Query(dlg, "检查医生", "", true, "2024-01-01", "2024-02-15");
        EXPECT_EQ(Listed(dlg.m_patientList),
                  Direct("病人编号 IN (SELECT 病人编号 FROM Study WHERE 操作者 IS NOT NULL) AND 登记日期 BETWEEN "
                         "'2024-01-01' AND '2024-02-15'",
                         {}));
        // Spelled out so that the test does not rest on Direct alone. P5 lies on the last day, P3
        // is in the range but has no study, and P1 appears once despite its three studies.
        EXPECT_EQ(Listed(dlg.m_patientList), (std::vector<CString>{"P5", "P1"}));
    });
}

TEST_F(PatientQueryTest, QueriesThatCannotRunSayWhyAndKeepTheList)
{
    InMainWindow<CTESTDlg>(IDD_TEST_DIALOG, "query refusals", [](CTESTDlg& dlg) {
        const std::vector<CString> before = Listed(dlg.m_patientList);
        const struct {
            const char* field;
            const char* keyword;
            const char* text;
        } cases[] = {{"", "x", "查询关键词不能为空"},
                     {"年龄", "", "年龄输入不能为空，请重新输入！"},
                     {"年龄", "4a", "年龄输入格式错误，请输入数字"}};
        for (const auto& c : cases) {
            // Queued before the query, because the box is shown and answered while OnQuery runs.
            UiScript::AnswerMessageBox(IDOK);
            Query(dlg, c.field, c.keyword);
            // The last box is taken, since first-use messages may have been recorded before it.
            EXPECT_EQ(UiScript::MessageBoxes().back().text, c.text);
            EXPECT_EQ(Listed(dlg.m_patientList), before);
        }
    });
}

TEST_F(PatientQueryTest, TheSearchDialogSearchesOneFieldAsTyped)
{
    InMainWindow<CTESTDlg>(IDD_TEST_DIALOG, "search dialog", [](CTESTDlg&) {
        // The handler is registered before DoModal, which runs it once the dialog is open.
        UiScript::OnDialog(IDD_PATIENT_SEARCH, [](CDialog& d) {
            auto& search = static_cast<CPatientSearch&>(d);
            // Three patients from CreateDatabase and three from SetUp, listed before a search is
            // made.
            EXPECT_EQ(search.m_list.GetItemCount(), 6);
            EXPECT_EQ(search.m_list.GetColumnCount(), 17);
            // Unlike the panel, the dialog accepts "45岁" and searches for 45. The three matches
            // come newest first: 2024-03-01, 2024-01-10, 2023-12-31. An empty height finds P5's
            // "0" but not P6's empty text.
            const struct {
                const char* field;
                const char* value;
                std::vector<CString> ids;
            } cases[] = {{"住址", "O'Brien", {"P4"}},
                         {"住址", "100%", {"P5"}},
                         {"备注", "a%", {"P6"}},
                         {"身高", "", {"P5"}},  // an empty number searches for 0
                         {"年龄", "45岁", {"P4", "P1", "P6"}}};
            for (const auto& c : cases) {
                search.m_fieldCombo.SelectString(-1, c.field);
                search.SetDlgItemText(IDC_SEARCH_VALUE_EDIT, c.value);
                // Searches and leaves the dialog open, so the next case reuses it.
                search.OnClickedOk();
                EXPECT_EQ(Listed(search.m_list), c.ids) << ToUtf8(c.field) << " " << ToUtf8(c.value);
            }
            search.EndDialog(IDCANCEL);
        });
        CPatientSearch search;
        search.DoModal();
        // Searching and then cancelling must not leave a target patient behind.
        EXPECT_TRUE(g_moveTargetPatientId.IsEmpty());
    });
}

} // namespace
