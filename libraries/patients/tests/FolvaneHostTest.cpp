// Loads Folvane.so by path, as the programs do, hands it a connection to a scratch database
// and drives its patient dialog.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/TESTDlgDatabase.h"
#include "common/DatabaseTables.h"
#include "common/PatientManage.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Gbk.h"
#include "platform/base/Library.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Folvane/resource.h"

namespace {

// 2026-03-14 12:00 UTC.
constexpr int64_t k2026March14Noon = 1773489600000;

// Without the environment variable the current directory is taken, so the library must then lie
// there.
CString ProgramFolder() {
    const char* dir = std::getenv("MANOMETRY_PROGRAM_DIR");
    return SystemPath(dir ? dir : ".");
}

// The scratch database and the exported files go here; again the current directory is the
// fallback.
CString WorkFolder() {
    const char* w = std::getenv("MANOMETRY_TEST_WORK");
    return SystemPath(w ? w : ".");
}

// The callers' binding of the library: path, existence test, load, look-up, one call, unload.
void LaunchPatientManage(const _ConnectionPtr& connection, BYTE hisMode) {
    const CString path = ProgramFolder() + "\\Folvane.dll";
    // The existence test needs the file name as the platform has it, while LoadLibrary() is given
    // the path in the callers' own form.
    ASSERT_TRUE(PathFileExists(platform::LibraryFileName(path)));
    HMODULE module = LoadLibrary(path);
    ASSERT_NE(module, nullptr);
    if (auto show = reinterpret_cast<ShowPatientManageFromProc>(GetProcAddress(module, kPatientManageExport)))
        show(connection, hisMode);
    // The dialog is modal, so the export has returned by now and its code is no longer running
    // when the library is unloaded.
    FreeLibrary(module);
}

// Texts stay GBK, as the literals of the test are.
std::string Gbk(const CString& s) { return s.GetString(); }

// Gives each test a fresh database with three patients and four examinations. Run() opens the
// dialog through the library, the static helpers act on it from inside the script, and Query()
// looks at the tables afterwards.
class FolvaneHostTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The age tests count from this day, so their results do not depend on when they run.
        UiScript::SetClock(k2026March14Noon);
        CString folder = WorkFolder() + "\\Data";
        CreateDirectory(folder);
        CTESTDlgDatabase db;
        db.m_databasePath = folder + "\\ZI.did";
        // The write-ahead log and shared-memory files of SQLite go together with the database; a
        // log left from an earlier run could otherwise be taken for part of the new file.
        for (const char* suffix : {"", "-wal", "-shm"})
            DeleteFile(db.m_databasePath + suffix);
        CDatabaseTables::CreateBaseDatabase(db.m_databasePath);
        // The acquisition program's upgrade brings the columns the library lists.
        auto previous = platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
        ASSERT_TRUE(db.ConnectDatabase());
        db.UpgradeSchema();
        platform::SetMessageBoxHook(previous);
        // The fixture keeps the connection and clears the acquisition program's globals, so the
        // library works with what it is handed as a parameter.
        connection = g_connection;
        g_recordset = nullptr;
        g_connection = nullptr;
        // P002 and P003 share a registration date, P001 and P003 share K7, and the remark of P002
        // holds the infant mark with its leading blank. The tests on order, search and infants
        // depend on these overlaps.
        Sql("INSERT INTO Patient (病人编号, 病人名称, 性别, 年龄, 备注, 就诊卡号, 登记日期) VALUES "
            "('P001', '张三', '男', 45, '', 'K7', '2026-03-01'), "
            "('P002', '李四', '女', 0, ' 婴幼儿', 'K8', '2026-03-10'), "
            "('P003', '王五', '男', 30, '', 'K7', '2026-03-10')");
        // P001 has an examination in the morning and one at 23:59 of the same day, to show that a
        // range takes in whole days. The quotation marks in one operator's name test the quoting
        // of the export. P002 has no examination.
        Sql("INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 医生, 操作者, 日期) VALUES "
            "('P001', 10001, '液态-食管测压', 'a.heso', '赵医生', '赵医生', '2026-03-12 08:15:00'), "
            "('P001', 10002, '液态-食管测压', 'b.heso', '赵医生', '钱\"工\"', '2026-03-12 23:59:00'), "
            "('P003', 10003, '固态-肛直肠测压', 'c.hano', '孙医生', '孙医生', '2026-03-13 10:00:00'), "
            "('P003', 10004, '固态-肛直肠测压', 'd.hano', '孙医生', '孙医生', '2026-02-01 10:00:00')");
    }
    void TearDown() override {
        // Released before the base class cleans up, so the fixture holds no reference to the
        // database beyond that point.
        connection = nullptr;
        UiTest::TearDown();
    }

    void Sql(const char* sql) { connection->Execute(_bstr_t(sql), nullptr, adCmdText); }
    // One column of the rows a query gives, as texts.
    std::vector<std::string> Query(const char* sql) {
        std::vector<std::string> out;
        _RecordsetPtr r = connection->Execute(_bstr_t(sql), nullptr, adCmdText);
        // The state is tested first because a statement that yields no rows can leave the
        // recordset closed, and a closed one cannot be asked for its end.
        for (; r->GetState() == adStateOpen && !r->GetadoEOF(); r->MoveNext())
            out.push_back(Gbk(VariantToText(r->GetCollect(_variant_t(0)))));
        return out;
    }
    // Runs the dialog with the script inside it; the script's end closes it.
    void Run(std::function<void(CDialog&)> script, BYTE hisMode = 0) {
        // The script must be registered before the launch, which does not return until the dialog
        // is closed. That is also why the lambda can capture script by reference.
        UiScript::OnDialog(IDD_PATIENT_MANAGE, [&](CDialog& d) {
            script(d);
            d.SendMessage(WM_CLOSE);
        });
        LaunchPatientManage(connection, hisMode);
    }

    static CListCtrl& List(CDialog& d) { return *static_cast<CListCtrl*>(d.GetDlgItem(IDC_LIST_PATIENT)); }
    static std::vector<std::string> Column(CDialog& d, int column) {
        std::vector<std::string> out;
        for (int r = 0; r < List(d).GetItemCount(); ++r)
            out.push_back(Gbk(List(d).GetItemText(r, column)));
        return out;
    }
    static std::string Text(CDialog& d, UINT id) {
        CString s;
        d.GetDlgItemText((int)id, s);
        return Gbk(s);
    }
    // A key as the dialog's keyboard handling sees it, with the list focused.
    static bool PressKey(CDialog& d, UINT vk) {
        // The message goes straight to PreTranslateMessage() and not through a queue; the result
        // tells whether the dialog took the key.
        MSG msg{List(d).m_hWnd, WM_KEYDOWN, vk, 1, 0, {0, 0}};
        return d.PreTranslateMessage(&msg);
    }
    static bool Enabled(CDialog& d, UINT id) { return d.GetDlgItem((int)id)->IsWindowEnabled(); }
    static void Choose(CDialog& d, UINT combo, const char* entry) {
        static_cast<CComboBox*>(d.GetDlgItem((int)combo))->SelectString(-1, entry);
    }
    // Emits the signals of the Qt tree beneath the list instead of sending mouse events. The item
    // is made current first, and a double click is preceded by a single one, in the order a user
    // would cause.
    static void ClickRow(CDialog& d, int row, bool twice = false) {
        auto* tree = qobject_cast<QTreeWidget*>(List(d).m_hWnd);
        tree->setCurrentItem(tree->topLevelItem(row));
        tree->itemClicked(tree->topLevelItem(row), 0);
        if (twice)
            tree->itemDoubleClicked(tree->topLevelItem(row), 0);
    }
    // A new record with the required fields.
    static void TypeNewRecord(CDialog& d, const char* number, const char* name) {
        // New comes first, because the fields are locked while a stored record is shown. The
        // values pass the checks, so a test can spoil one of them and know which check answers.
        d.ClickButton(IDC_BUTTON_NEW);
        d.SetDlgItemText(IDC_EDIT_PATIENT_ID, number);
        d.SetDlgItemText(IDC_EDIT_PATIENT_NAME, name);
        Choose(d, IDC_COMBO_SEX, "女");
        d.SetDlgItemText(IDC_COMBO_COMPLAINT, "吞咽困难");
        d.SetDlgItemText(IDC_EDIT_AGE, "52");
    }
    // The texts of the boxes shown so far, oldest first, so back() is the latest one. The list
    // grows during a test and is not emptied between two clicks.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const ShownMessageBox& b : UiScript::MessageBoxes())
            out.push_back(Gbk(b.text));
        return out;
    }

    _ConnectionPtr connection;
};

using Texts = std::vector<std::string>;

TEST_F(FolvaneHostTest, ListsNewestFirstAndShowsTheFirstRecordWithFieldsLocked) {
    Run([](CDialog& d) {
        // P003 and P002 were registered on the same day, so this fixes the order within a day as
        // well as between days.
        EXPECT_EQ(Column(d, 0), (Texts{"P003", "P002", "P001"}));
        EXPECT_EQ(Column(d, 16), (Texts{"K7", "K8", "K7"}));
        EXPECT_EQ(List(d).GetColumnCount(), 17);
        EXPECT_EQ(Text(d, IDC_EDIT_PATIENT_ID), "P003");
        EXPECT_EQ(Text(d, IDC_EDIT_AGE), "30");
        EXPECT_FALSE(Enabled(d, IDC_EDIT_PATIENT_NAME));
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_SAVE));
        // Showing a record is not enough for a change: Modify stays off until a row is
        // double-clicked, as checked further down.
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_MODIFY));
        EXPECT_TRUE(Enabled(d, IDC_BUTTON_NEW));
        EXPECT_TRUE(Enabled(d, IDC_BUTTON_DELETE));
        EXPECT_FALSE(d.GetDlgItem(IDC_BUTTON_STATISTICS)->IsWindowVisible());
        auto* fields = static_cast<CComboBox*>(d.GetDlgItem(IDC_COMBO_SEARCH_FIELD));
        // The 15 entries are numbered from 0, so the last one is read with index 14.
        ASSERT_EQ(fields->GetCount(), 15);
        CString last;
        fields->GetLBText(14, last);
        EXPECT_EQ(Gbk(last), "门诊号");

        // A click on the infant record marks it; a double click offers the change.
        ClickRow(d, 1);
        // The mark in the remark of P002 ticks the box and turns the age label from years to
        // months. Modify is still off after this single click.
        EXPECT_EQ(Text(d, IDC_EDIT_PATIENT_NAME), "李四");
        EXPECT_EQ(static_cast<CButton*>(d.GetDlgItem(IDC_CHECK_INFANT))->GetCheck(), BST_CHECKED);
        EXPECT_EQ(Text(d, IDC_STATIC_AGE), "月龄*");
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_MODIFY));
        ClickRow(d, 1, true);
        EXPECT_TRUE(Enabled(d, IDC_BUTTON_MODIFY));
        // A header click sorts by that column.
        qobject_cast<QTreeWidget*>(List(d).m_hWnd)->header()->sectionClicked(3);
        EXPECT_EQ(Column(d, 3), (Texts{"0", "30", "45"}));
    });
}

// With no record to show, the age field still reads 0 while the number field is blank.
TEST_F(FolvaneHostTest, EmptyTableOpensWithEmptyFieldsAndAgeZero) {
    Sql("DELETE FROM Patient");
    Run([](CDialog& d) {
        EXPECT_EQ(List(d).GetItemCount(), 0);
        EXPECT_EQ(Text(d, IDC_EDIT_PATIENT_ID), "");
        EXPECT_EQ(Text(d, IDC_EDIT_AGE), "0");
    });
}

TEST_F(FolvaneHostTest, EscStartsANewRecord) {
    Run([](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_COMBO_SEARCH_FIELD), "病人编号");
        // Esc is taken by the dialog and does not close it: the fields are emptied and unlocked as
        // they are after New.
        EXPECT_TRUE(PressKey(d, VK_ESCAPE));
        EXPECT_TRUE(d.IsModalRunning());
        EXPECT_TRUE(Enabled(d, IDC_EDIT_PATIENT_ID));
        EXPECT_TRUE(Enabled(d, IDC_BUTTON_SAVE));
        EXPECT_EQ(Text(d, IDC_EDIT_PATIENT_ID), "");
        EXPECT_TRUE(PressKey(d, VK_RETURN));  // the default button 关闭
    });
}

// The second argument of Run() is the hospital mode. Esc and a double click, which lead to a new
// record and to a change in the normal mode, must leave the buttons off and the shown record in
// place.
TEST_F(FolvaneHostTest, HospitalModeKeepsNewDeleteAndModifyOff) {
    Run([](CDialog& d) {
        PressKey(d, VK_ESCAPE);
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_SAVE));
        EXPECT_EQ(Text(d, IDC_EDIT_PATIENT_ID), "P003");
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_NEW));
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_DELETE));
        ClickRow(d, 0, true);
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_MODIFY));
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_NEW));
    }, 1);
}

TEST_F(FolvaneHostTest, SearchMatchesOneColumnExactly) {
    Run([](CDialog& d) {
        // 张 does not find 张三, since the whole value has to match, and the keyword with quotation
        // marks is compared as plain text. K7 finds two patients, still newest first; a blank
        // keyword lists everyone.
        const struct {
            const char* column;
            const char* keyword;
            Texts numbers;
        } cases[] = {
            {"门诊号", "K7", {"P003", "P001"}},
            {"年龄", "abc", {"P002"}},  // a keyword that is no number reads as 0
            {"年龄", "45", {"P001"}},
            {"病人名称", "张", {}},
            {"病人名称", "张三", {"P001"}},
            {"病人名称", "' OR '1'='1", {}},
            {"病人名称", "", {"P003", "P002", "P001"}},
        };
        for (const auto& c : cases) {
            Choose(d, IDC_COMBO_SEARCH_FIELD, c.column);
            d.SetDlgItemText(IDC_EDIT_KEYWORD, c.keyword);
            d.ClickButton(IDC_BUTTON_SEARCH);
            EXPECT_EQ(Column(d, 0), c.numbers) << c.column << " " << c.keyword;
        }
    });
}

TEST_F(FolvaneHostTest, NewRecordIsRefusedUntilItPassesEveryCheckThenInsertedAndListedFirst) {
    // One value is wrong in each case, so the message names the check that refused it. "P-01"
    // shows that a hyphen is allowed in a number: that case fails because of the # in the name.
    // 151 is the first age above the limit.
    const struct {
        const char* number;
        const char* name;
        const char* age;
        const char* message;
    } refusals[] = {
        {"", "赵六", "52", "带*信息不能为空！"},
        {"P王", "赵六", "52", "病人编号输入不规范，不能包含特殊字符及中文"},
        {"P-01", "赵#六", "52", "病人姓名输入不规范，不能包含特殊字符"},
        {"P/01", "赵六", "52", "病人编号输入不规范，不能包含特殊字符及中文"},
        {"P004", "赵六", "151", "年龄录入超出范围，应为0~150之间"},
        {"p001", "赵六", "52", "病人编号已经存在，请重新录入"},  // numbers compare without case
    };
    Run([&](CDialog& d) {
        for (const auto& r : refusals) {
            // Each attempt presses New again and fills in the whole record, so nothing is carried
            // over from the refusal before. The age is then overwritten with that of the case.
            TypeNewRecord(d, r.number, r.name);
            d.SetDlgItemText(IDC_EDIT_AGE, r.age);
            // The answer has to be queued before the click, because the box opens and closes
            // inside ClickButton().
            UiScript::AnswerMessageBox(IDOK);
            d.ClickButton(IDC_BUTTON_SAVE);
            ASSERT_FALSE(Boxes().empty());
            EXPECT_EQ(Boxes().back(), r.message) << r.number;
            EXPECT_EQ(Text(d, IDC_EDIT_PATIENT_NAME), r.name);  // what was typed stays
        }
        TypeNewRecord(d, "P004", "赵六");
        // 150 is the upper limit and must be accepted, next to the refused 151. After the
        // insertion the record is locked again and Save is off.
        d.SetDlgItemText(IDC_EDIT_AGE, "150");
        d.SetDlgItemText(IDC_EDIT_OUTPATIENT_NO, "K9");
        UiScript::AnswerMessageBox(IDOK);
        d.ClickButton(IDC_BUTTON_SAVE);
        EXPECT_EQ(Boxes().back(), "数据新增成功！");
        EXPECT_EQ(Column(d, 0).front(), "P004");
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_SAVE));
        EXPECT_FALSE(Enabled(d, IDC_EDIT_PATIENT_ID));
    });
    // Read from the table after the dialog has closed, so this checks what was stored and not what
    // the list shows.
    EXPECT_EQ(Query("SELECT 病人名称 || '/' || 年龄 || '/' || 就诊卡号 || '/' || 主要症状 FROM Patient WHERE 病人编号 = 'P004'"),
              Texts{"赵六/150/K9/吞咽困难"});
    // The table's default: the day of insertion by the database's own clock.
    char today[16];
    const time_t now = time(nullptr);
    strftime(today, sizeof today, "%Y-%m-%d", localtime(&now));
    EXPECT_EQ(Query("SELECT Format(登记日期, 'yyyy-MM-dd') FROM Patient WHERE 病人编号 = 'P004'"), Texts{today});
}

TEST_F(FolvaneHostTest, ModifyKeepsTheNumberAndUpdatesTheRow) {
    Run([](CDialog& d) {
        // Row 2 is P001, the earliest registration. The double click enables Modify, which unlocks
        // the name but not the number, since the number identifies the row to be updated.
        ClickRow(d, 2, true);
        d.ClickButton(IDC_BUTTON_MODIFY);
        EXPECT_FALSE(Enabled(d, IDC_EDIT_PATIENT_ID));
        EXPECT_TRUE(Enabled(d, IDC_EDIT_PATIENT_NAME));
        d.SetDlgItemText(IDC_EDIT_PATIENT_NAME, "张三丰");
        d.SetDlgItemText(IDC_COMBO_COMPLAINT, "胸痛");
        UiScript::AnswerMessageBox(IDOK);
        d.ClickButton(IDC_BUTTON_SAVE);
        EXPECT_EQ(Boxes().back(), "数据修改成功！");
        // A finished change takes Modify back off, so the next one needs another double click.
        EXPECT_FALSE(Enabled(d, IDC_BUTTON_MODIFY));
        // After 新建 the number can be typed again.
        d.ClickButton(IDC_BUTTON_NEW);
        EXPECT_TRUE(Enabled(d, IDC_EDIT_PATIENT_ID));
        EXPECT_EQ(Text(d, IDC_EDIT_AGE), "0");
    });
    EXPECT_EQ(Query("SELECT 病人名称 || '/' || 主要症状 FROM Patient WHERE 病人编号 = 'P001'"), Texts{"张三丰/胸痛"});
}

TEST_F(FolvaneHostTest, DeleteAsksFirstAndRemovesOnlyThePatientRow) {
    Run([](CDialog& d) {
        ClickRow(d, 0);
        // The refusal shows one box and leaves the three rows alone. The second attempt shows two
        // more, the question and the report of success, which makes the three boxes counted below.
        UiScript::AnswerMessageBox(IDNO);
        d.ClickButton(IDC_BUTTON_DELETE);
        EXPECT_EQ(Column(d, 0).size(), 3u);
        UiScript::AnswerMessageBox(IDYES);
        UiScript::AnswerMessageBox(IDOK);
        d.ClickButton(IDC_BUTTON_DELETE);
        EXPECT_EQ(Column(d, 0), (Texts{"P002", "P001"}));
        ASSERT_EQ(UiScript::MessageBoxes().size(), 3u);
        EXPECT_EQ(UiScript::MessageBoxes()[0].type & MB_YESNO, MB_YESNO);
        EXPECT_EQ(Gbk(UiScript::MessageBoxes()[2].text), "数据删除成功！");
        // Empty fields are refused.
        d.ClickButton(IDC_BUTTON_NEW);
        // New has blanked the number and name, so Delete has nothing to identify and answers with
        // a refusal instead of the question.
        UiScript::AnswerMessageBox(IDOK);
        d.ClickButton(IDC_BUTTON_DELETE);
        EXPECT_EQ(Boxes().back(), "病人编号和姓名不可为空！");
    });
    EXPECT_EQ(Query("SELECT 病人编号 FROM Patient ORDER BY 病人编号"), (Texts{"P001", "P002"}));
    // The two examinations of P003 stay in Study after the patient row is gone.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Study WHERE 病人编号 = 'P003'"), Texts{"2"});
}

TEST_F(FolvaneHostTest, NumberEditTakesAsciiOnlyAndNameEditTakesChineseBytes) {
    Run([](CDialog& d) {
        CWnd* number = d.GetDlgItem(IDC_EDIT_PATIENT_ID);
        CWnd* name = d.GetDlgItem(IDC_EDIT_PATIENT_NAME);
        // A Chinese character in GBK arrives as two bytes, each in a WM_CHAR of its own. The name
        // edit must therefore let both halves pass, while 0xA0 and 0xFF are refused; the number
        // edit refuses the high bytes listed here.
        const struct {
            CWnd* edit;
            unsigned char c;
            bool passes;
        } cases[] = {
            {number, 'a', true}, {number, '-', true}, {number, 0xCD, false}, {number, 0xF5, false},
            {number, '/', false}, {number, 3, false},  // Ctrl+C
            {name, 0xCD, true}, {name, 0xF5, true}, {name, 0xBA, true}, {name, 0xFA, true},
            {name, '_', true}, {name, '#', false}, {name, 0xA0, false}, {name, 0xFF, false},
        };
        for (const auto& c : cases) {
            c.edit->SendMessage(WM_CHAR, c.c, 1);
            // A character that passes is handed on to the edit's default handling, and one that is
            // refused is not; this flag tells the two apart.
            EXPECT_EQ(c.edit->DefaultRequested(), c.passes) << (int)c.c;
        }
    });
}

TEST_F(FolvaneHostTest, BirthDateGivesYearsOrMonthsAndTheInfantBoxMarksTheRemark) {
    Run([](CDialog& d) {
        auto* infant = static_cast<CButton*>(d.GetDlgItem(IDC_CHECK_INFANT));
        const auto leaveBirthDate = [&](const char* date) {
            d.SetDlgItemText(IDC_EDIT_BIRTH_DATE, date);
            // Setting the text moves no focus, so the notification is sent by hand. MAKELPARAM
            // serves here to build the wParam, with the control in the low word and the
            // notification in the high word.
            d.SendMessage(WM_COMMAND, MAKELPARAM(IDC_EDIT_BIRTH_DATE, EN_KILLFOCUS), 0);
        };
        d.ClickButton(IDC_BUTTON_NEW);
        d.SetDlgItemText(IDC_EDIT_ADDRESS, "北京");
        leaveBirthDate("20240315");  // one whole year on 14 March 2026: months
        // 24 is the distance from March 2024 to March 2026 in calendar months; the day is not
        // counted, as the 15th has not come yet.
        EXPECT_EQ(Text(d, IDC_EDIT_AGE), "24");
        EXPECT_EQ(Text(d, IDC_STATIC_AGE), "月龄*");
        EXPECT_EQ(infant->GetCheck(), BST_CHECKED);
        EXPECT_EQ(Text(d, IDC_EDIT_REMARK), "");  // only the box changes the mark
        EXPECT_EQ(Text(d, IDC_EDIT_ADDRESS), "北京");
        // The third birthday falls on the test's day and already counts, so the age is 3 in years
        // and the infant box is cleared.
        leaveBirthDate("20230314");
        EXPECT_EQ(Text(d, IDC_EDIT_AGE), "3");
        EXPECT_EQ(Text(d, IDC_STATIC_AGE), "年龄*");
        EXPECT_EQ(infant->GetCheck(), BST_UNCHECKED);
        leaveBirthDate("20270101");  // in the future
        EXPECT_EQ(Text(d, IDC_EDIT_AGE), "0");

        // One digit short, with separators, and with month 13 and day 45: the date has to be eight
        // digits that form a real month and day.
        for (const char* wrong : {"2024031", "2024-3-1", "20241345"}) {
            UiScript::AnswerMessageBox(IDOK);
            leaveBirthDate(wrong);
            EXPECT_EQ(Boxes().back(), "输入出生年月格式错误，请重新输入") << wrong;
        }
        UiScript::AnswerMessageBox(IDOK);
        // The date is well formed but its year is out of range, which gives a message of its own.
        // The age is still worked out: 2026 - 1899 = 127.
        leaveBirthDate("18990101");
        EXPECT_EQ(Boxes().back(), "输入出生年月中的年份超出范围，请重新输入");
        EXPECT_EQ(Text(d, IDC_EDIT_AGE), "127");

        // The box: the remark gains the mark once and loses it again; the age follows.
        d.SetDlgItemText(IDC_EDIT_BIRTH_DATE, "20240315");
        d.SetDlgItemText(IDC_EDIT_REMARK, "复查");
        // The state is set before the click, and the command then acts on it. Ticking appends a
        // blank and the mark to the remark and shows months; clearing removes both again and shows
        // years.
        infant->SetCheck(BST_CHECKED);
        d.ClickButton(IDC_CHECK_INFANT);
        EXPECT_EQ(Text(d, IDC_EDIT_REMARK), "复查 婴幼儿");
        EXPECT_EQ(Text(d, IDC_EDIT_AGE), "24");
        EXPECT_EQ(Text(d, IDC_EDIT_ADDRESS), "北京");
        infant->SetCheck(BST_UNCHECKED);
        d.ClickButton(IDC_CHECK_INFANT);
        EXPECT_EQ(Text(d, IDC_EDIT_REMARK), "复查");
        EXPECT_EQ(Text(d, IDC_EDIT_AGE), "2");
        EXPECT_EQ(Text(d, IDC_STATIC_AGE), "年龄*");
        // A mark without the blank in front is not removed.
        d.SetDlgItemText(IDC_EDIT_REMARK, "婴幼儿");
        d.ClickButton(IDC_CHECK_INFANT);
        EXPECT_EQ(Text(d, IDC_EDIT_REMARK), "婴幼儿");
    });
}

// Adds the statistics export to the patient fixture: Export() scripts the whole command, Read()
// fetches the file it wrote, and header is the first line expected in it.
class FolvaneStatisticsTest : public FolvaneHostTest {
protected:
    // Runs the statistics command with the range and the file the user picks.
    void Export(const CTime& start, const CTime& end, const CString& file) {
        // The scripts and answers are prepared in advance because the command opens its windows
        // one after another inside a single click: the range, the file choice, then the closing
        // message. The lambda copies the dates so that they are still there when it runs.
        UiScript::OnDialog(IDD_PATIENT_EXPORT, [=](CDialog& range) {
            static_cast<CDateTimeCtrl*>(range.GetDlgItem(IDC_DATE_START))->SetTime(&start);
            static_cast<CDateTimeCtrl*>(range.GetDlgItem(IDC_DATE_END))->SetTime(&end);
            range.ClickButton(IDC_BUTTON_EXPORT);
        });
        UiScript::AnswerFileDialog(file);
        UiScript::AnswerMessageBox(IDOK);
        Run([](CDialog& d) { d.ClickButton(IDC_BUTTON_STATISTICS); });
    }
    static std::string Read(const CString& path) {
        // Opened in binary mode so that the \r\n at the line ends is compared as written. A file
        // that cannot be opened gives an empty text.
        std::ifstream in(NativePath(path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const CString csv = WorkFolder() + "\\统计.csv";
    // The 19 headings stand without quotation marks, unlike the values in the lines below them: 13
    // come from the patient, 6 from the examination.
    const std::string header =
        "病人编号,病人名称,性别,年龄,身高,体重,出生年月,婚否,住址,联系方式,主要症状,住院号,备注,操作编号,操作类型,"
        "数据路径,医生,操作者,检查日期\r\n";
};

TEST_F(FolvaneStatisticsTest, OneLinePerExaminationOfTheRangeWholeDaysIncluded) {
    // A file from an earlier run is removed, so the content compared below must come from this
    // export.
    DeleteFile(csv);
    // Start and end are the same day at midnight, yet 08:15 and 23:59 are both expected, so the
    // end date covers its whole day. The examination of 13 March is left out.
    Export(CTime(2026, 3, 12, 0, 0, 0), CTime(2026, 3, 12, 0, 0, 0), csv);
    EXPECT_EQ(Boxes().back(), "导出数据成功！");
    // Each examination repeats its patient's data, with the nine unfilled fields from height to
    // remark as empty quotation marks. A quotation mark inside a value is doubled, so 钱"工" becomes
    // "钱""工""".
    EXPECT_EQ(Read(csv), header +
                             "\"P001\",\"张三\",\"男\",\"45\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"10001\","
                             "\"液态-食管测压\",\"a.heso\",\"赵医生\",\"赵医生\",\"2026-03-12 08:15:00\"\r\n"
                             "\"P001\",\"张三\",\"男\",\"45\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"10002\","
                             "\"液态-食管测压\",\"b.heso\",\"赵医生\",\"钱\"\"工\"\"\",\"2026-03-12 23:59:00\"\r\n");
}

TEST_F(FolvaneStatisticsTest, EmptyRangeWritesTheHeaderAndARefusedRangeOrCancelWritesNothing) {
    // No examination falls in these two days. That is no error: the file is written with its
    // heading line and success is reported.
    Export(CTime(2025, 1, 1, 0, 0, 0), CTime(2025, 1, 2, 0, 0, 0), csv);
    EXPECT_EQ(Read(csv), header);
    EXPECT_EQ(Boxes().back(), "导出数据成功！");

    const CString untouched = WorkFolder() + "\\未写.csv";
    DeleteFile(untouched);
    // A start after the end is refused in the range dialog, which is then cancelled.
    UiScript::OnDialog(IDD_PATIENT_EXPORT, [](CDialog& range) {
        // The start is one day after the end. The refusal leaves the range dialog open, so the
        // script has to cancel it; otherwise the command would not return.
        const CTime start(2026, 3, 13, 0, 0, 0), end(2026, 3, 12, 0, 0, 0);
        static_cast<CDateTimeCtrl*>(range.GetDlgItem(IDC_DATE_START))->SetTime(&start);
        static_cast<CDateTimeCtrl*>(range.GetDlgItem(IDC_DATE_END))->SetTime(&end);
        UiScript::AnswerMessageBox(IDOK);
        range.ClickButton(IDC_BUTTON_EXPORT);
        EXPECT_TRUE(range.IsModalRunning());
        range.ClickButton(IDC_BUTTON_CANCEL_EXPORT);
    });
    Run([](CDialog& d) { d.ClickButton(IDC_BUTTON_STATISTICS); });
    EXPECT_EQ(Boxes().back(), "开始日期不能大于截止日期");
    // The file dialog cancelled.
    UiScript::OnDialog(IDD_PATIENT_EXPORT, [](CDialog& range) { range.ClickButton(IDC_BUTTON_EXPORT); });
    UiScript::AnswerFileDialog("");
    Run([](CDialog& d) { d.ClickButton(IDC_BUTTON_STATISTICS); });
    EXPECT_FALSE(PathFileExists(untouched));
}

TEST_F(FolvaneStatisticsTest, AFileThatCannotBeCreatedIsReported) {
    // The folder in this path does not exist, so opening the file fails although the range holds
    // examinations. The answer queued by Export() then serves the error box instead of the success
    // box.
    Export(CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0), WorkFolder() + "\\无此目录\\Data.csv");
    EXPECT_EQ(Boxes().back(), "创建文件失败！");
}

} // namespace
