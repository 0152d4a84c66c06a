/*
 * Drives a CReportCtrl inside a real parent window and checks how it compares, sorts, colours,
 * checks and edits its rows. The fixture gives each test a new host and list with two columns;
 * Fill puts the row's starting index into the second one, so that after a sort a test can tell
 * which row went where. Tests either call the list directly or hand it notifications as the system
 * would. The host records the messages the list sends it, and tests compare them, in order, with
 * expected pairs of wParam and lParam.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraries/patients/ReportCtrl.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

// Records the messages the control sends its parent, and offers it its notifications first.
class HostWnd : public CWnd {
public:
    // Not owned. Null until the list has been created, so notifications that arrive during
    // creation go straight to CWnd::OnNotify.
    CReportCtrl* list = nullptr;
    // In order of arrival and not cleared between steps, so an expected value must cover every
    // such message since the test began.
    std::vector<std::pair<WPARAM, LPARAM>> sorted, checked, edited;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ITEM_SORTED)
            sorted.push_back({wParam, lParam});
        if (message == WM_ITEM_CHECKED)
            checked.push_back({wParam, lParam});
        if (message == WM_EDIT_COMMITTED)
            edited.push_back({wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // A nonzero answer from the list ends the matter: CWnd::OnNotify is then not called, and the
    // result the list wrote stands.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        return (list && list->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) || CWnd::OnNotify(wParam, lParam, result);
    }
};

using Pairs = std::vector<std::pair<WPARAM, LPARAM>>;

class ReportCtrlTest : public UiTest {
protected:
    // The host must exist before the list can be created as its child. A failed ASSERT here also
    // keeps the test body from running on missing windows.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(host.Create(nullptr, "", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(list.Create(&host, 100));
        host.list = &list;
        list.InsertColumn(0, "值", LVCFMT_LEFT, 80);
        list.InsertColumn(1, "行", LVCFMT_LEFT, 80);
    }
    // Rows are appended one by one, so column 1 reads "0", "1", "2" and so on until something
    // moves or removes rows.
    void Fill(const std::vector<const char*>& values) {
        list.DeleteAllItems();
        for (const char* v : values) {
            const int row = list.InsertItem(list.GetItemCount(), v);
            list.SetItemText(row, 1, std::to_string(row).c_str());
        }
    }
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> out;
        for (int r = 0; r < list.GetItemCount(); ++r)
            out.push_back(list.GetItemText(r, column).GetString());
        return out;
    }
    // A header click as the list reports it.
    void ClickHeader(int column) {
        // The notification goes straight to the list, so no mouse input or visible header is
        // needed. The id 100 is the one given to Create.
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = list.m_hWnd;
        nm.hdr.idFrom = 100;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iSubItem = column;
        LRESULT result = 0;
        EXPECT_TRUE(list.OnChildNotify(WM_NOTIFY, 100, (LPARAM)&nm, &result));
    }

    // Declared before the list and so destroyed after it: the child goes while its parent object
    // still exists.
    HostWnd host;
    CReportCtrl list;
};

using Texts = std::vector<std::string>;

TEST(ReportCtrlCompare, FirstRuleThatFitsBothTextsDecides) {
    // The order is compared for equality, so CompareItems must return exactly -1, 0 or 1. Several
    // pairs are chosen because text order would give the opposite: as text "3.5" comes after
    // "12%", and "10:00" before "9:30". In "2024-13-01" month 13 rules out a date, and the text
    // decides at the sixth character, '1' before '2'.
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"A", "10", -1},                  // hexadecimal: 10 < 16
        {"ff", "FE", 1},                  // hexadecimal without regard to case
        {"3.5", "12%", -1},               // decimal, a trailing % allowed
        {"12%%", "3.5", -1},              // "%%" is not a number: text order
        {"-2", "1.5", -1},                // decimal with a sign
        {"2023-12-31", "2024-01-05", -1}, // dates
        {"2024/3/7 10:00", "2024/3/7 9:30", 1},
        {"2024-13-01", "2024-2-01", -1},  // no date: text order
        {"abc", "", 1},                   // empty text is no number
        {"9", "9", 0},
        {"张三", "李四", 1},              // GBK bytes: 0xD5 > 0xC0
    };
    for (const auto& c : cases)
        EXPECT_EQ(CReportCtrl::CompareItems(c.a, c.b), c.order) << c.a << " / " << c.b;
}

TEST_F(ReportCtrlTest, HeaderClicksSortAscendingThenReverseAndTellTheParent) {
    Fill({"10", "9", "A"});
    ClickHeader(0);
    // As hexadecimal the values are 9, 10 and 16, so "10", which was row 0, ends up last.
    EXPECT_EQ(Column(0), (Texts{"9", "A", "10"}));
    EXPECT_EQ(Column(1), (Texts{"1", "2", "0"}));  // whole rows move
    ClickHeader(0);
    EXPECT_EQ(Column(0), (Texts{"10", "A", "9"}));
    ClickHeader(1);
    EXPECT_EQ(Column(1), (Texts{"0", "1", "2"}));
    EXPECT_TRUE(list.IsSortAscending());
    // Each pair is the column and 1 for ascending or 0 for descending. The third click changes the
    // column and therefore starts ascending again.
    EXPECT_EQ(host.sorted, (Pairs{{0, 1}, {0, 0}, {1, 1}}));

    // A new row makes the list unsorted: the old column sorts ascending again.
    list.InsertItem(3, "0");
    EXPECT_EQ(list.GetSortedColumn(), -1);
    // Column 1 was last sorted ascending, so without the reset by the insertion this click would
    // sort it descending.
    ClickHeader(1);
    EXPECT_TRUE(list.IsSortAscending());
}

// The "-" row keeps index 2 as a fixed border. 3 and 1 are ordered above it, 9 and 2 below it, so
// 2 stays under 3.
TEST_F(ReportCtrlTest, RowsMatchingTheSeparatorSplitBlocksSortedOnTheirOwn) {
    Fill({"3", "1", "-", "9", "2"});
    list.SetSortSeparator("-");
    list.SortItems(0, TRUE);
    EXPECT_EQ(Column(0), (Texts{"1", "3", "-", "2", "9"}));
}

TEST_F(ReportCtrlTest, ItemDataKeepsUserDataAndCellColoursThroughSortAndNewColumns) {
    Fill({"b", "a"});
    list.SetItemData(0, 77);
    list.SetItemTextColor(0, 1, RGB(255, 0, 0), FALSE);
    // Row -1 colours the cell in every row, so the blue is found whichever row the sort puts on
    // top.
    list.SetItemBkColor(-1, 0, RGB(0, 0, 255), FALSE);
    list.SortItems(0, TRUE);
    // "b" moved from row 0 to row 1, and both its user value and its red cell must have moved with
    // it.
    EXPECT_EQ(list.GetItemData(1), 77u);
    EXPECT_EQ(list.GetItemTextColor(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(list.GetItemTextColor(0, 1), CReportCtrl::kDefaultTextColor);

    // A column put in front shifts the colours with their cells.
    list.InsertColumn(0, "新", LVCFMT_LEFT, 40);
    EXPECT_EQ(list.GetItemTextColor(1, 2), RGB(255, 0, 0));
    EXPECT_EQ(list.GetItemBkColor(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(list.GetItemBkColor(0, 0), CReportCtrl::kDefaultBkColor);

    // Custom draw hands the cell's colours to the painter.
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdr.hwndFrom = list.m_hWnd;
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    LRESULT result = 0;
    // A list view sends the item stage only if the first answer asks for it, and the subitem stage
    // only if the second does. With any other answer the cell colours would not be requested at
    // all.
    const DWORD stages[] = {CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT | CDDS_SUBITEM};
    const LRESULT answers[] = {CDRF_NOTIFYITEMDRAW, CDRF_NOTIFYSUBITEMDRAW, CDRF_DODEFAULT};
    for (int i = 0; i < 3; ++i) {
        cd.nmcd.dwDrawStage = stages[i];
        cd.nmcd.dwItemSpec = 1;
        cd.iSubItem = 2;
        ASSERT_TRUE(list.OnChildNotify(WM_NOTIFY, 100, (LPARAM)&cd, &result));
        EXPECT_EQ(result, answers[i]);
    }
    EXPECT_EQ(cd.clrText, RGB(255, 0, 0));
}

TEST_F(ReportCtrlTest, RemovingRowsByStateAndCheckingOneRowOnly) {
    Fill({"a", "b", "c"});
    list.SetCheckboxStyle(RC_CHKBOX_SINGLE);
    list.SetItemChecked(0, TRUE);
    list.SetItemChecked(2, TRUE);
    // In the single style, checking row 2 has taken the check from row 0.
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.GetCheck(2));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // With a state flag only matching rows go, here "b", and the number removed is returned.
    // Without a flag the list is emptied.
    EXPECT_EQ(list.DeleteAllItems(RC_ITEM_SELECTED), 1);
    EXPECT_EQ(Column(0), (Texts{"a", "c"}));
    EXPECT_EQ(list.DeleteAllItems(), 2);
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ReportCtrlTest, UserChecksFollowTheCheckboxStyle) {
    Fill({"a", "b", "c"});
    CListCtrl& plain = list;  // a check as the user's click makes it
    list.SetCheckboxStyle(RC_CHKBOX_SINGLE);
    plain.SetCheck(0, TRUE);
    plain.SetCheck(1, TRUE);
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.GetCheck(1));
    // Two checks give two messages; the clearing of row 0 that the second one causes is not
    // reported.
    EXPECT_EQ(host.checked.size(), 2u);
    list.SetCheckboxStyle(RC_CHKBOX_DISABLED);
    plain.SetCheck(2, TRUE);
    EXPECT_FALSE(list.GetCheck(2));
    EXPECT_TRUE(list.SetItemChecked(2, TRUE));  // the program still may
    EXPECT_TRUE(list.GetCheck(2));
}

TEST_F(ReportCtrlTest, InPlaceEditCommitsMovesAndCancelsByKeys) {
    Fill({"a", "b", "c"});
    // IsWindowVisible is true only if the parents are visible too, and SetUp creates the host
    // hidden.
    host.ShowWindow(SW_SHOW);
    list.SetEditable();
    // Passes the key through PreTranslateMessage, as a message loop does before dispatching. TRUE
    // means the key was used up.
    const auto key = [&](UINT vk) {
        MSG msg{list.m_hWnd, WM_KEYDOWN, vk, 1, 0, {0, 0}};
        return list.PreTranslateMessage(&msg);
    };
    ASSERT_TRUE(list.StartEdit(1, 0));
    CString shown;
    list.GetEditControl()->GetWindowText(shown);
    EXPECT_EQ(shown, "b");
    EXPECT_TRUE(list.GetEditControl()->IsWindowVisible());
    list.GetEditControl()->SetWindowText("B");
    EXPECT_TRUE(key(VK_TAB));  // commits, then the next column of the row
    EXPECT_EQ(list.GetItemText(1, 0), "B");
    list.GetEditControl()->SetWindowText("x");
    EXPECT_TRUE(key(VK_TAB));  // after the last column the first
    list.GetEditControl()->SetWindowText("y");
    EXPECT_TRUE(key(VK_ESCAPE));
    EXPECT_EQ(list.GetItemText(1, 0), "B");
    EXPECT_FALSE(list.IsEditing());
    // The pairs are row and column. "B" and "x" were committed by Tab, while "y", dropped by
    // Escape, leaves no message.
    EXPECT_EQ(host.edited, (Pairs{{1, 0}, {1, 1}}));

    ASSERT_TRUE(list.StartEdit(2, 1));
    EXPECT_TRUE(key(VK_DOWN));  // not beyond the last row
    EXPECT_TRUE(list.IsEditing());
    // Moves from row 2 to row 1 in the same column, so "z" replaces the "x" committed there
    // earlier.
    EXPECT_TRUE(key(VK_UP));
    list.GetEditControl()->SetWindowText("z");
    EXPECT_TRUE(key(VK_RETURN));
    EXPECT_EQ(list.GetItemText(1, 1), "z");
    EXPECT_FALSE(list.IsEditing());
    // Without an open edit the space key is swallowed and others pass.
    EXPECT_TRUE(key(VK_SPACE));
    EXPECT_FALSE(key(VK_DOWN));
    // With three rows and two columns, row 3 and column 2 are each the first index out of range.
    EXPECT_FALSE(list.StartEdit(3, 0));
    EXPECT_FALSE(list.StartEdit(0, 2));

    // A left click edits the clicked cell only on the selected and focused row.
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    // GetSubItemRect gives client coordinates, which is what WM_LBUTTONDOWN expects in its lParam.
    const LPARAM at = MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y);
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_FALSE(list.IsEditing());
    // Both states are set explicitly, so the second click does not depend on what the first one
    // did to the row.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_TRUE(list.IsEditing());
    list.GetEditControl()->GetWindowText(shown);
    EXPECT_EQ(shown, "0");
}

TEST_F(ReportCtrlTest, RowsFromTextListsAndStatesByFlags) {
    list.InsertItem(0, "甲", "1");
    list.InsertItem(1, "乙", "2", "extra beyond the columns");
    // The null text ends the row's values: column 1 stays empty and the text after it is not used.
    list.InsertItem(2, "丙", nullptr, "after the end");
    EXPECT_EQ(Column(1), (Texts{"1", "2", ""}));
    list.SetCheckboxStyle(RC_CHKBOX_NORMAL);
    list.SetItemStates(-1, RC_ITEM_CHECKED | RC_ITEM_UNSELECTED);
    list.SetItemStates(1, RC_ITEM_SELECTED | RC_ITEM_UNCHECKED);
    EXPECT_EQ(list.GetFirstItem(RC_ITEM_CHECKED), 0);
    // The search starts after the given row. Row 1 has been unchecked, so the next checked row
    // after 0 is 2.
    EXPECT_EQ(list.GetFirstItem(RC_ITEM_CHECKED, 0), 2);
    EXPECT_EQ(list.GetFirstItem(RC_ITEM_SELECTED | RC_ITEM_UNCHECKED), 1);
    EXPECT_FALSE(list.ExamItemStates(0, RC_ITEM_SELECTED));
}

TEST_F(ReportCtrlTest, ColumnsFromOneHeaderText) {
    // Semicolons separate columns and commas the fields of one column, with the width second. "姓名"
    // gives no width and gets 100. The count of 3 shows that the two columns from SetUp are
    // replaced.
    list.SetColumnHeader("编号,60;姓名;年龄,40,2");
    ASSERT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetColumnWidth(0), 60);
    EXPECT_EQ(list.GetColumnWidth(1), 100);
}

} // namespace
