#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraries/patients/ReportCtrl.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

// Records the messages the control sends its parent.
class HostWnd : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> sorted;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ITEM_SORTED)
            sorted.push_back({wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ReportCtrlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(host.Create(nullptr, "", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(list.Create(&host, 100));
        list.InsertColumn(0, "值", LVCFMT_LEFT, 80);
        list.InsertColumn(1, "行", LVCFMT_LEFT, 80);
    }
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
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = list.m_hWnd;
        nm.hdr.idFrom = 100;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iSubItem = column;
        LRESULT result = 0;
        EXPECT_TRUE(list.OnChildNotify(WM_NOTIFY, 100, (LPARAM)&nm, &result));
    }

    HostWnd host;
    CReportCtrl list;
};

using Texts = std::vector<std::string>;

TEST(ReportCtrlCompare, FirstRuleThatFitsBothTextsDecides) {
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
    EXPECT_EQ(Column(0), (Texts{"9", "A", "10"}));
    EXPECT_EQ(Column(1), (Texts{"1", "2", "0"}));  // whole rows move
    ClickHeader(0);
    EXPECT_EQ(Column(0), (Texts{"10", "A", "9"}));
    ClickHeader(1);
    EXPECT_EQ(Column(1), (Texts{"0", "1", "2"}));
    EXPECT_TRUE(list.IsSortAscending());
    EXPECT_EQ(host.sorted, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 1}, {0, 0}, {1, 1}}));

    // A new row makes the list unsorted: the old column sorts ascending again.
    list.InsertItem(3, "0");
    EXPECT_EQ(list.GetSortedColumn(), -1);
    ClickHeader(1);
    EXPECT_TRUE(list.IsSortAscending());
}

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
    list.SetItemBkColor(-1, 0, RGB(0, 0, 255), FALSE);
    list.SortItems(0, TRUE);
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
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.GetCheck(2));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.DeleteAllItems(RC_ITEM_SELECTED), 1);
    EXPECT_EQ(Column(0), (Texts{"a", "c"}));
    EXPECT_EQ(list.DeleteAllItems(), 2);
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ReportCtrlTest, ColumnsFromOneHeaderText) {
    list.SetColumnHeader("编号,60;姓名;年龄,40,2");
    ASSERT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetColumnWidth(0), 60);
    EXPECT_EQ(list.GetColumnWidth(1), 100);
}

} // namespace
