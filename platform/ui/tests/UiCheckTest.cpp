/*
 * Puts controls of known size into one dialog and checks which of them are reported as cutting
 * their text, then checks the measurement behind such reports against painted pixels. One table
 * feeds both the dialog template and the expected verdicts, so a new row is laid out and judged
 * without further code. The first test measures from inside the running dialog, because the
 * controls exist only while it is open, and reads the collected messages after it closes. The
 * second test needs no dialog: it paints labels itself and compares bounding boxes.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <string>
#include <vector>

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/TextInk.h"
#include "platform/ui/UiCheck.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

enum { kDialog = 9300 };
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL;

// The item is what the template receives; whole is the expected verdict, and why is printed when
// the verdict differs. The id must equal the one inside item, since the reports are matched by it.
struct Case {
    UINT id;
    DialogItemTemplate item;
    bool whole;
    const char* why;
};

// Rows of 9 dialog units are 14 px high at y = 10, 50 and 90 and 15 px at y = 30; rows of 10
// units are 16 px at y = 26.
const std::vector<Case>& Cases() {
    // Positions matter as much as sizes here. The pixel heights noted above fit edges scaled by
    // 13/8 and then truncated: 10 and 19 become 16 and 30, so 14 px, while 30 and 39 become 48 and
    // 63, so 15 px. Moving a row can therefore change its verdict.
    static const std::vector<Case> cases = {
        {1001, {WC_STATIC, "最高压力(mmHg)：", 1001, kShown, 4, 10, 76, 9}, false,
         "a Latin glyph of a line with Chinese stands a pixel lower: the bracket's last row is cut"},
        {1002, {WC_STATIC, "肛门-直肠模拟排便矛盾性收缩(%)：", 1002, kShown, 84, 10, 138, 9}, false,
         "the diagnosis settings' label as it was, 9 units high"},
        {1003, {WC_STATIC, "最高压力(mmHg)：", 1003, kShown, 4, 26, 76, 10}, true, "one unit taller"},
        {1004, {WC_STATIC, "最高压力(mmHg)：", 1004, kShown, 84, 30, 76, 9}, true, "15 px where the row falls so"},
        {1005, {WC_STATIC, "计算基线值", 1005, kShown, 4, 50, 70, 9}, true, "Chinese alone fits 14 px"},
        {1006, {WC_STATIC, "mmHg", 1006, kShown, 84, 50, 30, 9}, true, "Latin alone fits 14 px"},
        {1007, {WC_STATIC, "地址：", 1007, kShown, 120, 50, 40, 9}, true,
         "the faint antialiased fringe left of the first glyph is not ink"},
        {1008, {WC_STATIC, "食管收缩模式超低压临界值", 1008, kShown, 170, 50, 30, 9}, false,
         "wrapped to a second line below the label's height"},
        {1009, {WC_BUTTON, "显示动力压力示意图", 1009, kShown | BS_AUTOCHECKBOX, 4, 72, 90, 5}, false,
         "a check box lower than its text"},
        {1010, {WC_BUTTON, "显示导管", 1010, kShown | BS_AUTORADIOBUTTON, 100, 70, 50, 10}, true, "a radio"},
        {1011, {WC_BUTTON, "存储为默认", 1011, kShown | BS_PUSHBUTTON, 160, 68, 24, 14}, false,
         "a button narrower than its text"},
        {1012, {WC_BUTTON, "确 定(&O)", 1012, kShown | BS_PUSHBUTTON, 190, 68, 50, 14}, true, "a button"},
        {1013, {WC_BUTTON, "LES  UES计算模式", 1013, kShown | BS_GROUPBOX, 4, 90, 40, 30}, false,
         "a group box's title wider than the box"},
        {1014, {WC_BUTTON, "硬件连接方式", 1014, kShown | BS_GROUPBOX, 50, 90, 80, 30}, true, "a group box"},
        {1015, {WC_COMBOBOX, "", 1015, kShown | CBS_DROPDOWNLIST, 140, 90, 40, 60}, false,
         "a drop list's choice cut at its arrow"},
        {1016, {WC_EDIT, "一段比编辑框宽得多的文字 with Latin", 1016, kEdit, 4, 126, 40, 12}, true,
         "an edit scrolls its text sideways"},
        {1017, {WC_EDIT, "高度(mmHg)", 1017, kEdit, 50, 126, 60, 6}, false, "an edit lower than its text"},
        {1018, {WC_EDIT, "12.5", 1018, kEdit, 120, 126, 40, 12}, true, "an edit"},
    };
    return cases;
}

void AddTemplate() {
    DialogTemplate t{kDialog, "检查", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 250, 150, "MS Shell Dlg", 8, {}};
    for (const Case& c : Cases())
        t.items.push_back(c.item);
    ResourceTable::AddDialog(t);
}

class UiCheckTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddTemplate();
    }
};

TEST_F(UiCheckTest, ATextIsWholeWhenEveryPixelOfItsInkShowsInsideItsControl) {
    std::vector<std::string> faults;
    // Registered before DoModal, which blocks until this callback ends the dialog. The faults go
    // into a variable outside it, because the controls are gone afterwards.
    UiScript::OnDialog(kDialog, [&](CDialog& d) {
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(1015));
        // The template gives the drop list no text, so without a selected item there would be
        // nothing to cut at the arrow.
        combo->AddString("肛门直肠压力显示连续");
        combo->SetCurSel(0);
        faults = LayoutFaults(d, CRect(0, 0, 4000, 4000));
        d.EndDialog(IDCANCEL);
    });
    CDialog dialog(kDialog);
    dialog.DoModal();
    for (const Case& c : Cases()) {
        // The colon and the spaces around the number keep an id from matching inside a longer
        // number.
        const std::string name = ": " + std::to_string(c.id) + " ";
        std::string found;
        for (const std::string& f : faults)
            if (f.find(name) != std::string::npos)
                found = f;
        // A whole text must bring no report of any kind, while a cut one must bring this
        // particular complaint; another fault on the same control does not count.
        if (c.whole)
            EXPECT_EQ(found, "") << c.why;
        else
            EXPECT_NE(found.find("does not show its text whole"), std::string::npos) << c.why;
    }
    // Which edge cuts the ink, and by how much.
    const auto fault = [&](UINT id) {
        // Returns the first report for the id, or an empty string, which then fails the search
        // below.
        for (const std::string& f : faults)
            if (f.find(": " + std::to_string(id) + " ") != std::string::npos)
                return f;
        return std::string();
    };
    EXPECT_NE(fault(1001).find("passes the bottom by 1 px"), std::string::npos) << fault(1001);
    // The text is centred vertically in the low check box, so the 4 px that do not fit are shared
    // by both edges.
    EXPECT_NE(fault(1009).find("passes the top by 2 px, the bottom by 2 px"), std::string::npos) << fault(1009);
    EXPECT_NE(fault(1008).find("it draws \"" + ToUtf8(CString("食管收")) + "\""), std::string::npos) << fault(1008);
}

TEST_F(UiCheckTest, TheMeasuredInkIsWhereThePaintedLabelShowsItsText) {
    AfxEnsureApplication();
    for (const char* text : {"最高压力(mmHg)：", "pH传感器数目：", "mmHg", "确 定"}) {
        QLabel label(QString::fromUtf8(text));
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.setWordWrap(true);
        // Black on an opaque white ground makes grey values a direct measure of ink, whatever
        // palette the system has.
        label.setAutoFillBackground(true);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        label.setPalette(palette);
        label.resize(160, 30);
        QRegion ink;
        for (const TextInk& t : TextInkOf(label, false)) {
            ink += t.ink;
            // No measured ink may be clipped, otherwise the painted pixels could not match it.
            EXPECT_TRUE((t.ink - t.shown).isEmpty()) << text;
        }
        // The painted pixels a quarter dark or more, against the measured ink.
        const QImage painted = label.grab().toImage();
        QRect dark;
        // The threshold is 191: a fringe pixel of grey 200 is ignored, one of 180 widens the box.
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (qGray(painted.pixel(x, y)) <= 255 - 64)
                    dark |= QRect(x, y, 1, 1);
        // Guards the comparison below, which would also hold if nothing were painted and nothing
        // measured.
        EXPECT_FALSE(dark.isEmpty()) << text;
        EXPECT_EQ(ink.boundingRect(), dark) << text;
    }
}

} // namespace
