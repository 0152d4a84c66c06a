/*
 * Runs modal dialogs, message boxes and file and folder choices with nobody at the screen. A test
 * first queues an answer or a callback through UiScript, then makes the blocking call. The
 * callback runs inside DoModal, works the controls as a person would and must end the dialog
 * before it returns. What the dialog copied back into its members is checked after DoModal
 * returns. Unexpected or unanswered windows are gathered as failures, and a test that provokes
 * them on purpose sets expectedFailures to their number.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/base/MessageHook.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/FolderDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

// The three radio ids are consecutive because CheckRadioButton takes the first and last id of the
// group and works on the range between them.
enum { kDialog = 9100, kInner = 9101, kName = 1001, kCount = 1002, kCheck = 1003, kOpenInner = 1004, kHidden = 1005,
       kRadioA = 1006, kRadioB = 1007, kRadioC = 1008 };

// Runs from SetUp, so both templates are registered before any dialog object of a test looks up
// its id.
void AddTemplates() {
    // Positions and sizes are in dialog units, not pixels. The template has no Cancel button, so
    // cancelling goes through Escape, WM_CLOSE or EndDialog. kHidden lacks WS_VISIBLE, and
    // WS_GROUP on the first radio button starts the group that DDX_Radio counts through.
    ResourceTable::AddDialog({kDialog, "测试", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 200, 100,
                              "MS Shell Dlg", 8,
                              {{WC_EDIT, "", kName, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 12},
                               {WC_EDIT, "", kCount, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 30, 40, 12},
                               {WC_BUTTON, "选中", kCheck, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 50, 40, 10},
                               {WC_BUTTON, "打开", kOpenInner, WS_CHILD | WS_VISIBLE, 100, 50, 40, 14},
                               {WC_STATIC, "隐藏", kHidden, WS_CHILD, 100, 10, 40, 8},
                               {WC_BUTTON, "A", kRadioA, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 10, 70, 20, 10},
                               {WC_BUTTON, "B", kRadioB, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 40, 70, 20, 10},
                               {WC_BUTTON, "C", kRadioC, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 70, 70, 20, 10},
                               {WC_BUTTON, "确定", IDOK, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 150, 80, 40, 14}}});
    ResourceTable::AddDialog({kInner, "内层", WS_POPUP | WS_CAPTION, 0, 0, 100, 50, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "确定", IDOK, WS_CHILD | WS_VISIBLE, 10, 10, 40, 14}}});
}

// The members are the dialog's data. They are set before DoModal, shown in the controls while it
// runs and written back on OK.
class TestDlg : public CDialog {
public:
    TestDlg() : CDialog(kDialog) {}
    CString m_name = "初值";
    int m_count = 3;
    int m_check = 1;
    // Zero-based place in the radio group: 2 is kRadioC, 0 is kRadioA.
    int m_radio = 2;
    // Stays 0 until the inner dialog has returned; IDOK is 1, so a click that opened nothing can
    // be told from a confirmed inner dialog.
    INT_PTR innerResult = 0;
    int initCalls = 0;

protected:
    // One function serves both directions: dx says whether the members go to the controls or come
    // back from them. A control id added to the template needs its line here to take part.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kName, m_name);
        DDX_Text(dx, kCount, m_count);
        DDX_Check(dx, kCheck, m_check);
        DDX_Radio(dx, kRadioA, m_radio);
    }
    BOOL OnInitDialog() override {
        // The base call does the first transfer from members to controls, so without it the
        // controls would not show the starting values.
        CDialog::OnInitDialog();
        ++initCalls;
        return TRUE;
    }
    // Blocks in a second modal loop while the outer DoModal is still on the stack. innerResult is
    // therefore set by the time the click that led here returns.
    afx_msg void OnOpenInner() {
        CDialog inner(kInner, this);
        innerResult = inner.DoModal();
    }
    DECLARE_MESSAGE_MAP()
};

// Only the button for the inner dialog has an entry here; a click on IDOK falls through to
// CDialog's own handling.
BEGIN_MESSAGE_MAP(TestDlg, CDialog)
    ON_BN_CLICKED(kOpenInner, OnOpenInner)
END_MESSAGE_MAP()

class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddTemplates();
    }
};

TEST_F(DialogTest, ControlsStandWhereTheTemplatePutsThemInFixedDialogUnits) {
    TestDlg dlg;
    UiScript::OnDialog(kDialog, [](CDialog& d) {
        CRect r;
        d.GetDlgItem(kName)->GetWindowRect(&r);
        // GetWindowRect answers in screen coordinates, so the rectangle is moved into the dialog's
        // client area before it is compared.
        d.ScreenToClient(&r);
        // Horizontally 10 * 6 / 4 = 15 and 80 * 6 / 4 = 120, which puts the right edge at 135.
        // Vertically 10 * 13 / 8 = 16.25 gives 16 and 12 * 13 / 8 = 19.5 gives 19, so the bottom
        // is 35. Fractions are dropped, not rounded.
        EXPECT_EQ(r, CRect(15, 16, 135, 35));  // 10,10 80x12 at 6 × 13 base units
        d.GetClientRect(&r);
        // The template's 200 x 100 units are the client area without the caption: 200 * 6 / 4 =
        // 300, and 100 * 13 / 8 = 162.5 becomes 162.
        EXPECT_EQ(r, CRect(0, 0, 300, 162));
        EXPECT_FALSE(d.GetDlgItem(kHidden)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(kName)->IsWindowVisible());
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "测试");
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.initCalls, 1);
    // The object outlives its window: after DoModal the handle is null again while the members can
    // still be read.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, DataExchangeRunsBothWaysAndOkEndsTheDialog) {
    TestDlg dlg;
    UiScript::OnDialog(kDialog, [](CDialog& d) {
        CString s;
        d.GetDlgItemText(kName, s);
        EXPECT_EQ(s, "初值");
        EXPECT_EQ(d.GetDlgItemInt(kCount), 3u);
        EXPECT_EQ(d.IsDlgButtonChecked(kCheck), 1u);
        // m_radio starts at 2, which checks the third button of the group.
        EXPECT_EQ(d.IsDlgButtonChecked(kRadioC), 1u);
        d.SetDlgItemText(kName, "张三");
        d.SetDlgItemInt(kCount, 42);
        d.CheckDlgButton(kCheck, 0);
        // Checks kRadioA and clears the other two, so the index read back is 0.
        d.CheckRadioButton(kRadioA, kRadioC, kRadioA);
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name, "张三");
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_EQ(dlg.m_check, 0);
    EXPECT_EQ(dlg.m_radio, 0);
}

TEST_F(DialogTest, BadNumberKeepsTheDialogOpenWithAMessage) {
    TestDlg dlg;
    UiScript::OnDialog(kDialog, [](CDialog& d) {
        d.SetDlgItemText(kCount, "abc");
        // Queued before the click, because the message box opens and is answered inside
        // ClickButton.
        UiScript::AnswerMessageBox(IDOK);
        d.ClickButton(IDOK);
        // The text abc cannot become an integer, so OK has to leave the dialog running. The second
        // click, with 7 in the field, closes it.
        EXPECT_TRUE(d.IsModalRunning());
        d.SetDlgItemText(kCount, "7");
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 7);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "请输入一个整数。");
}

TEST_F(DialogTest, NestedModalLoopsEachRunTheirScript) {
    TestDlg dlg;
    UiScript::OnDialog(kDialog, [](CDialog& d) {
        // The inner script is queued while the outer one runs and before the click, since
        // ClickButton does not return until the inner dialog has ended.
        UiScript::OnDialog(kInner, [](CDialog& inner) { inner.ClickButton(IDOK); });
        d.ClickButton(kOpenInner);
        // Ending the inner loop must not end the outer one as well.
        EXPECT_TRUE(d.IsModalRunning());
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.innerResult, IDOK);
}

TEST_F(DialogTest, TheWidgetsAreGoneWhenDoModalReturns) {
    // A library may be unloaded as soon as its dialog returns, so nothing of it may wait.
    const qsizetype before = QApplication::allWidgets().size();
    TestDlg dlg;
    UiScript::OnDialog(kDialog, [](CDialog& d) { d.ClickButton(IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // dlg is still in scope here, so the widgets must go with DoModal itself and not with the
    // destructor. A deletion left to a later turn of the event loop would show up as a higher
    // count.
    EXPECT_EQ(QApplication::allWidgets().size(), before);
}

TEST_F(DialogTest, ADialogWithoutAScriptOrLeftOpenIsAFailureAndCancelled) {
    TestDlg first;
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    TestDlg second;
    // This script returns without ending the dialog. That counts as a failure just like having no
    // script, and the dialog is cancelled so that DoModal can return.
    UiScript::OnDialog(kDialog, [](CDialog&) {});
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(failures.size(), 2u);
    expectedFailures = 2;
}

TEST_F(DialogTest, ReturnPressesTheDefaultButtonAndEscapeCancels) {
    auto press = [](CWnd* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event may live on the
        // stack. It goes to the edit control's own widget, and the key has to find its way from
        // there to the dialog.
        QApplication::sendEvent(w->m_hWnd, &e);
    };
    TestDlg ok;
    UiScript::OnDialog(kDialog, [&](CDialog& d) {
        d.SetDlgItemText(kName, "李四");
        // Return in an edit field acts as a click on IDOK, the button with BS_DEFPUSHBUTTON, so
        // the new name is also copied back.
        press(d.GetDlgItem(kName), Qt::Key_Return);
    });
    EXPECT_EQ(ok.DoModal(), IDOK);
    EXPECT_EQ(ok.m_name, "李四");
    TestDlg cancel;
    UiScript::OnDialog(kDialog, [&](CDialog& d) { press(d.GetDlgItem(kCount), Qt::Key_Escape); });
    EXPECT_EQ(cancel.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, FileAndFolderDialogsTakeTheScriptedAnswers) {
    CFileDialog save(FALSE, "csv", "统计", OFN_OVERWRITEPROMPT, "CSV文件 (*.csv)|*.csv|所有文件 (*.*)|*.*||");
    UiScript::AnswerFileDialog("D:\\导出\\统计");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "D:\\导出\\统计.csv");  // the default extension is added
    EXPECT_EQ(save.GetFileName(), "统计.csv");
    EXPECT_EQ(save.GetFileTitle(), "统计");
    EXPECT_EQ(save.GetFileExt(), "csv");
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Study (*.heso)|*.heso||");
    UiScript::AnswerFileDialog("");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    UiScript::AnswerFolderDialog("D:\\备份");
    // The folder function returns the chosen path itself, not a result code as DoModal does.
    EXPECT_EQ(BrowseForFolder(nullptr, "选择文件夹"), "D:\\备份");
}

TEST_F(DialogTest, ACancelledDialogEndsThroughItsCancelPath) {
    TestDlg dlg;
    dlg.m_name = "不变";
    // Stands in for a callback: the dialog opens and is cancelled with no script body to run.
    UiScript::CancelDialog(kDialog);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_name, "不变");
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
    // AddTemplates does not register this id. No window opens, so no script is needed, and -1
    // differs from both IDOK and IDCANCEL.
    CDialog dlg(424242);
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(DialogTest, MessageBoxesAreAnsweredAndRecorded) {
    UiScript::AnswerMessageBox(IDNO);
    EXPECT_EQ(AfxMessageBox("删除吗？", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    // No window is created for this owner; the box must still be shown and recorded.
    CWnd owner;
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(owner.MessageBox("完成", "提示", MB_OK), IDOK);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 2u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "删除吗？");
    EXPECT_EQ(UiScript::MessageBoxes()[0].type, (UINT)(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(UiScript::MessageBoxes()[1].caption, "提示");

    // Unexpected: no answer queued (the default button comes back), or an answer the box does not offer.
    EXPECT_EQ(AfxMessageBox("再来", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // A box without type flags offers OK alone, so the queued IDYES is refused and IDOK comes
    // back.
    UiScript::AnswerMessageBox(IDYES);
    EXPECT_EQ(AfxMessageBox("只有确定"), IDOK);
    expectedFailures = 2;
}

// Readers (the simulated devices' technician) hear each box when it shows and when it was
// answered, and each dialog when it ended, with its caption.
TEST_F(DialogTest, ReadersHearTheBoxesAndTheDialogsThePersonAnswers) {
    // Static because the readers are added once and stay registered after this test; they must not
    // refer to locals that are gone by then.
    static std::vector<std::pair<CString, int>> heard;
    // Keeps boxes and dialogs of other tests out of the list, since the readers go on being
    // called.
    static bool listening = false;
    static std::once_flag once;
    // If the test is repeated in one process, a second registration would put each event in the
    // list twice.
    std::call_once(once, [] {
        platform::AddMessageBoxReader([](const CString& text, int answer) {
            if (listening)
                heard.emplace_back(text, answer);
        });
        platform::AddDialogReader([](const CString& caption, int result) {
            if (listening)
                heard.emplace_back("dialog " + caption, result);
        });
    });
    listening = true;
    UiScript::AnswerMessageBox(IDNO);
    AfxMessageBox("删除吗？", MB_YESNO);
    TestDlg dlg;
    UiScript::OnDialog(kDialog, [](CDialog& d) { d.ClickButton(IDOK); });
    dlg.DoModal();
    UiScript::CancelDialog(kDialog);
    dlg.DoModal();
    listening = false;
    // A box is reported twice, first with kBoxShown and then with its answer; a dialog is reported
    // once, when it ends.
    const std::vector<std::pair<CString, int>> expected = {
        {"删除吗？", platform::kBoxShown}, {"删除吗？", IDNO}, {"dialog 测试", IDOK}, {"dialog 测试", IDCANCEL}};
    EXPECT_EQ(expected, heard);
}

// The lower layers' once-per-run boxes and the window layer's keep one record of texts: a text
// shown through either is not shown again through the other, until a new run.
TEST_F(DialogTest, MessagesShownOncePerRunAreOneRecordForBothLayers) {
    // Sends the lower layer's boxes through the window layer, so that the script can answer and
    // record them.
    RouteLowerLayerMessageBoxes();
    // One answer serves the three calls that follow: the first shows the box, the other two return
    // IDOK without showing anything.
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(platform::ShowMessageBoxOnce("初次使用"), IDOK);
    EXPECT_EQ(AfxMessageBoxOnce("初次使用"), IDOK);
    EXPECT_EQ(platform::ShowMessageBoxOnce("初次使用"), IDOK);
    EXPECT_TRUE(platform::ShownThisRun("初次使用"));
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(AfxMessageBoxOnce("另一个"), IDOK);
    // The plain 1 is the value of IDOK.
    EXPECT_EQ(platform::ShowMessageBoxOnce("另一个"), 1);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 2u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "初次使用");
    EXPECT_EQ(UiScript::MessageBoxes()[1].text, "另一个");

    // Starts a new run. It clears the record of shown texts and also the list of boxes, which is
    // why the count below is 1 and not 3.
    UiScript::Begin();
    EXPECT_FALSE(platform::ShownThisRun("初次使用"));
    UiScript::AnswerMessageBox(IDOK);
    AfxMessageBoxOnce("初次使用");
    EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
    // The hook belongs to the process, not to this test, so it is taken out again before other
    // tests run.
    platform::SetMessageBoxHook(nullptr);
}

} // namespace
