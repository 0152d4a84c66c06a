// A program driven from a script file: steps inside nested dialogs, answers in their order,
// list and combo notifications, and failures that end the program.
#include <gtest/gtest.h>

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/ListViewTypes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiScriptFile.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

enum { kOuter = 9300, kInner = 9301, kAsk = 1001, kOpen = 1002, kName = 1003, kKind = 1004, kList = 1005 };

// Both dialogs have a button 1001, so a script's click must be resolved inside the dialog whose
// block it stands in.
void AddTemplates() {
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    ResourceTable::AddDialog({kOuter, "外层", WS_POPUP | WS_CAPTION, 0, 0, 200, 120, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "问", kAsk, child, 10, 10, 40, 14},
                               {WC_BUTTON, "开", kOpen, child, 60, 10, 40, 14},
                               {WC_EDIT, "", kName, child, 10, 30, 80, 12},
                               {WC_COMBOBOX, "", kKind, child | CBS_DROPDOWNLIST, 10, 50, 80, 60},
                               {WC_LISTVIEW, "", kList, child | LVS_REPORT, 100, 30, 90, 80}}});
    ResourceTable::AddDialog({kInner, "内层", WS_POPUP | WS_CAPTION, 0, 0, 100, 50, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "问", kAsk, child, 10, 10, 40, 14}}});
}

// Answers and events are kept apart, so the tests check the order within each list but not between
// the two.
struct Seen {
    std::vector<int> answers;
    std::vector<CString> events;
    INT_PTR inner = 0;
};
// The dialogs know nothing of the fixture and report through this pointer, which must be set
// before a handler runs.
Seen* g_seen = nullptr;

class InnerDlg : public CDialog {
public:
    InnerDlg(CWnd* parent) : CDialog(kInner, parent) {}

protected:
    afx_msg void OnAsk() { g_seen->answers.push_back(AfxMessageBox("内层？", MB_YESNO)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(InnerDlg, CDialog)
    ON_BN_CLICKED(kAsk, OnAsk)
END_MESSAGE_MAP()

class OuterDlg : public CDialog {
public:
    OuterDlg() : CDialog(kOuter) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        CComboBox* kinds = static_cast<CComboBox*>(GetDlgItem(kKind));
        kinds->AddString("食管测压");
        kinds->AddString("肛直肠测压");
        CListCtrl* list = static_cast<CListCtrl*>(GetDlgItem(kList));
        list->InsertColumn(0, "编号", LVCFMT_LEFT, 60);
        // Rows count from zero, so "dblclick 1005 1" in the script hits P0002.
        list->InsertItem(0, "P0001");
        list->InsertItem(1, "P0002");
        return TRUE;
    }
    // One click asks twice, first with the box and then with the file dialog, whatever the box
    // returned. A script must hold both answers before it clicks.
    afx_msg void OnAsk() {
        g_seen->answers.push_back(AfxMessageBox("外层？", MB_OKCANCEL));
        CFileDialog file(TRUE);
        g_seen->events.push_back(file.DoModal() == IDOK ? "file " + file.GetPathName() : CString("no file"));
    }
    // Blocks until the inner dialog closes, so the outer script's next step waits for it too.
    afx_msg void OnOpen() { g_seen->inner = InnerDlg(this).DoModal(); }
    // Runs on every change notice. The expected list holds a single name event, so a text step
    // must set the whole text at once rather than character by character.
    afx_msg void OnNameChange() {
        CString name;
        GetDlgItemText(kName, name);
        g_seen->events.push_back("name " + name);
    }
    afx_msg void OnKindChange() {
        CString kind;
        // Reads the text, not the index, so the new choice must already be in place when the
        // notification arrives.
        static_cast<CComboBox*>(GetDlgItem(kKind))->GetWindowText(kind);
        g_seen->events.push_back("kind " + kind);
    }
    afx_msg void OnDblclkList(NMHDR* header, LRESULT*) {
        CString row;
        row.Format("row %d", reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
        g_seen->events.push_back(row);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(OuterDlg, CDialog)
    ON_BN_CLICKED(kAsk, OnAsk)
    ON_BN_CLICKED(kOpen, OnOpen)
    ON_EN_CHANGE(kName, OnNameChange)
    ON_CBN_SELCHANGE(kKind, OnKindChange)
    ON_NOTIFY(NM_DBLCLK, kList, OnDblclkList)
END_MESSAGE_MAP()

// Script files are UTF-8, while the narrow literals of the sources are GBK.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class UiScriptFileTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddTemplates();
        // Each test has its own fixture object and so starts with empty records.
        g_seen = &m_seen;
    }
    Seen m_seen;
};

TEST_F(UiScriptFileTest, StepsRunInsideTheirDialogsInOrder) {
    // Answers stand before the click that uses them, and the inner block before the click on 1002,
    // because that click does not return while the inner dialog is open. The raw literal keeps the
    // single backslashes of the path.
    RunUiScriptText(Utf8(u8R"(# a whole run
dialog 9300
  answer 2
  file C:\数据\a.heso
  click 1001          # asks, then picks the file
  text 1003 张三
  choose 1004 肛直肠测压
  dblclick 1005 1
  dialog 9301
    answer 6
    click 1001
    close 1
  end
  click 1002          # opens the inner dialog, which the block above runs
  close 2
end
)"));
    EXPECT_EQ(OuterDlg().DoModal(), 2);
    // 2 is IDCANCEL for the outer box and 6 is IDYES for the inner one; the outer button was
    // clicked first.
    EXPECT_EQ(m_seen.answers, (std::vector<int>{IDCANCEL, IDYES}));
    EXPECT_EQ(m_seen.inner, 1);
    EXPECT_EQ(m_seen.events, (std::vector<CString>{"file C:\\数据\\a.heso", "name 张三", "kind 肛直肠测压", "row 1"}));
}

TEST_F(UiScriptFileTest, ABadStepEndsTheProgramNamingItsLine) {
    // This style runs the test binary anew for each child instead of continuing from a fork, which
    // matters once the application object may have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message is a pattern searched for in the child's error output, so a distinctive fragment
    // is enough.
    const struct {
        const char8_t* script;
        const char* message;
    } cases[] = {
        {u8"dialog 9300\n  frobnicate 1\nend\n", "line 2: unknown step \"frobnicate\""},
        {u8"dialog 9300\n  choose 1004 结肠测压\nend\n", "no item"},
        {u8"dialog 9300\n  click 4242\nend\n", "no control 4242"},
        {u8"click 1001\n", "outside a dialog block"},
        {u8"dialog 9300\n", "without \"end\""},
        {u8"dialog 9300\n  click 1001\nend\n", "unexpected"},  // a box nobody answers
    };
    for (const auto& c : cases) {
        // Either call in the block may end the program. If the script gets through, exit code 0
        // differs from the expected 3 and the case fails.
        EXPECT_EXIT(
            {
                RunUiScriptText(Utf8(c.script));
                OuterDlg().DoModal();
                _exit(0);
            },
            ::testing::ExitedWithCode(3), c.message)
            << Utf8(c.script);
    }
}

} // namespace
