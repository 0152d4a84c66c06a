/*
 * Places a panel of seven controls in a bare host window, drives them as a user or a program
 * would, and reads back texts, positions and pixels. SetUp registers the template, then creates
 * the host and the panel in it, whose data exchange ties the member objects to the controls. Input
 * goes straight to the Qt widgets as events or signals, and the panel's handlers turn the
 * notifications into short strings in `events`, so one comparison checks both their content and
 * their order. The drawing tests grab a widget into an image and sample single pixels, some after
 * work on another thread.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QLineEdit>
#include <QSlider>
#include <QTreeWidget>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/gdi/CBrush.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

enum { kPanelDlg = 9200, kHost = 9201, kEdit = 1101, kCombo = 1102, kList = 1103, kReport = 1104, kSlider = 1105,
       kLabel = 1106, kSwatch = 1107, kScroll = 1108 };

// An edit that takes digits only.
class DigitEdit : public CEdit {
protected:
    afx_msg void OnChar(UINT c, UINT repeat, UINT flags) {
        // Other characters are dropped by not reaching the base class, which does the inserting.
        // Backspace also arrives as a character and must pass, or the user could not delete.
        if ((c >= '0' && c <= '9') || c == '\b')
            CEdit::OnChar(c, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DigitEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class PanelDlg : public CDialog {
public:
    PanelDlg() : CDialog(kPanelDlg) {}
    DigitEdit m_edit;
    CComboBox m_combo;
    CListCtrl m_report;
    CSliderCtrl m_slider;
    CScrollBar m_scroll;
    std::vector<std::string> events;
    bool eatF1 = true;
    CBrush m_labelBrush{RGB(0, 0, 255)};

    // Sees a key before the control does; TRUE ends its handling there, while other messages take
    // the base class's way.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && eatF1) {
            events.push_back("F1 eaten");
            return TRUE;
        }
        return CDialog::PreTranslateMessage(msg);
    }

protected:
    // Ties the members to the template's controls during creation. The label and the swatch have
    // no member, so tests fetch them with GetDlgItem.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kEdit, m_edit);
        DDX_Control(dx, kCombo, m_combo);
        DDX_Control(dx, kReport, m_report);
        DDX_Control(dx, kSlider, m_slider);
        DDX_Control(dx, kScroll, m_scroll);
    }
    afx_msg void OnComboChange() { events.push_back("combo " + std::to_string(m_combo.GetCurSel())); }
    afx_msg void OnReportClick(NMHDR* header, LRESULT*) {
        events.push_back("click " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
    }
    afx_msg void OnReportRightClick(NMHDR* header, LRESULT*) {
        events.push_back("right " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
    }
    afx_msg void OnReportDraw(NMHDR* header, LRESULT* result) {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        // Custom draw goes down in stages, list, row, then cell, and each stage must ask for the
        // next. Without this answer at the first two, the cell stage below would not be reached.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT || cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            *result = CDRF_NOTIFYSUBITEMDRAW;
            return;
        }
        // Rows and columns count from 0, so this is the second row's age cell. The colour is
        // written back into the structure, from which the list paints.
        if (cd->nmcd.dwItemSpec == 1 && cd->iSubItem == 1)
            cd->clrTextBk = RGB(255, 0, 0);
        *result = CDRF_DODEFAULT;
    }
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
        // The slider also arrives as a CScrollBar pointer, so the sender is told by its address
        // alone and nothing is called through `bar`.
        if (reinterpret_cast<CWnd*>(bar) == &m_slider)
            events.push_back("slider " + std::to_string(code) + " " + std::to_string(pos) + " " + std::to_string(m_slider.GetPos()));
        if (reinterpret_cast<CWnd*>(bar) == &m_scroll)
            events.push_back("scroll " + std::to_string(code) + " " + std::to_string(pos));
    }
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
        // The base class runs first to give the default brush, which is returned for controls that
        // are not singled out below.
        HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
        if (control->GetDlgCtrlID() == kLabel && kind == CTLCOLOR_STATIC) {
            dc->SetTextColor(RGB(0, 128, 0));
            // The brush is a member because the control uses it after this handler has returned; a
            // local one would be gone by then.
            return &m_labelBrush;
        }
        if (control->GetDlgCtrlID() == kSwatch)
            dc->SetBkColor(RGB(255, 128, 0));  // its blanks show the colour
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PanelDlg, CDialog)
    ON_CBN_SELCHANGE(kCombo, OnComboChange)
    ON_NOTIFY(NM_CLICK, kReport, OnReportClick)
    ON_NOTIFY(NM_CUSTOMDRAW, kReport, OnReportDraw)
    ON_NOTIFY(NM_RCLICK, kReport, OnReportRightClick)
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Common to all the controls: children, visible, and reached with the tab key.
        const DWORD shown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        ResourceTable::AddDialog({kPanelDlg, "面板", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, "MS Shell Dlg", 8,
                                  {{WC_EDIT, "", kEdit, shown, 5, 5, 60, 12},
                                   {WC_COMBOBOX, "", kCombo, shown | CBS_DROPDOWNLIST | CBS_SORT, 5, 20, 60, 80},
                                   {WC_LISTVIEW, "", kReport, shown | LVS_REPORT, 5, 40, 200, 80},
                                   {WC_TRACKBAR, "", kSlider, shown, 5, 125, 100, 15},
                                   {WC_STATIC, "标签", kLabel, shown, 120, 5, 40, 10},
                                   {WC_STATIC, "    ", kSwatch, shown, 170, 5, 20, 10},
                                   {WC_SCROLLBAR, "", kScroll, shown, 5, 145, 150, 10}}});
        // The host comes first, since the panel needs it as its parent, and is shown last, with
        // the panel already inside.
        ASSERT_TRUE(host.Create(nullptr, "", WS_POPUP, CRect(0, 0, 600, 500), nullptr, 0));
        ASSERT_TRUE(panel.Create(kPanelDlg, &host));
        host.ShowWindow(SW_SHOW);
    }
    // Sends a key press straight to the widget and returns once it is handled, so no focus or
    // event loop is needed. The text is what becomes a character; the key code alone serves keys
    // such as F1.
    void Key(QWidget* w, int key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }

    // Declared before the panel and therefore destroyed after it, so the child never outlives its
    // parent window.
    CWnd host;
    PanelDlg panel;
};

TEST_F(ControlsTest, ModelessChildPanelSitsInItsParent) {
    EXPECT_EQ(panel.GetParent(), &host);
    EXPECT_TRUE(panel.IsWindowVisible());
    CRect r;
    panel.GetClientRect(&r);
    // The template's 300 x 200 dialog units at 1.5 and 1.625 pixels each: 450 x 325.
    EXPECT_EQ(r, CRect(0, 0, 450, 325));
}

TEST_F(ControlsTest, CharacterFilterAndPreTranslateMessage) {
    QWidget* edit = panel.m_edit.m_hWnd;
    Key(edit, Qt::Key_1, "1");
    Key(edit, Qt::Key_A, "a");
    Key(edit, Qt::Key_2, "2");
    // Only the text matters here: a character beyond ASCII has to be dropped by the filter just as
    // the letter was.
    Key(edit, 0, QStringLiteral("中"));
    CString text;
    panel.m_edit.GetWindowText(text);
    EXPECT_EQ(text, "12");
    Key(edit, Qt::Key_F1, QString());
    EXPECT_EQ(panel.events, std::vector<std::string>{"F1 eaten"});
}

TEST_F(ControlsTest, SortedComboFindsAndNotifiesOnUserChoice) {
    CComboBox& c = panel.m_combo;
    // AddString returns the place the sorting gave the item. The second goes before the first, the
    // third between them, so the list ends as ODDIS, 结肠, 食管 at 0, 1 and 2.
    EXPECT_EQ(c.AddString("食管测压"), 0);
    EXPECT_EQ(c.AddString("ODDIS测压"), 0);
    EXPECT_EQ(c.AddString("结肠测压"), 1);  // GBK byte order: 结 before 食
    c.SetItemData(1, 502);
    EXPECT_EQ(c.FindStringExact(-1, "结肠测压"), 1);
    // FindString matches the start of an item and ignores case, while FindStringExact above needs
    // the whole text. The -1 starts the search at the top.
    EXPECT_EQ(c.FindString(-1, "oddis"), 0);
    EXPECT_EQ(c.FindString(-1, "无"), CB_ERR);
    EXPECT_EQ(c.GetItemData(1), 502u);
    EXPECT_EQ(c.GetCurSel(), CB_ERR);
    EXPECT_EQ(c.SetCurSel(2), 2);
    EXPECT_TRUE(panel.events.empty());  // a program's own choice sends nothing
    CString s;
    c.GetLBText(2, s);
    EXPECT_EQ(s, "食管测压");
    auto* box = qobject_cast<QComboBox*>(c.m_hWnd);
    // Changing the index is not yet a user's choice; the activated signal is what makes it one.
    // The single event expected shows that the pair is told to the parent once.
    box->setCurrentIndex(0);
    box->activated(0);
    EXPECT_EQ(panel.events, std::vector<std::string>{"combo 0"});
    // The template's 80 units hold the drop-down list; the closed box is one line.
    EXPECT_LT(box->height(), 80);
    EXPECT_EQ(box->height(), box->sizeHint().height());
    // The height of 300 is room for the list, as in the template: the width is taken over and the
    // closed box stays one line high.
    c.MoveWindow(5, 20, 120, 300);
    EXPECT_EQ(box->height(), box->sizeHint().height());
    EXPECT_EQ(box->width(), 120);
}

TEST_F(ControlsTest, ReportListKeepsRowsDataAndColoursCellsThroughCustomDraw) {
    CListCtrl& l = panel.m_report;
    l.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
    EXPECT_EQ(l.InsertColumn(0, "姓名", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(l.InsertColumn(1, "年龄", LVCFMT_RIGHT, 50), 1);
    for (int i = 0; i < 3; ++i) {
        CString name;
        name.Format("患者%d", i);
        EXPECT_EQ(l.InsertItem(i, name), i);
        l.SetItemText(i, 1, i == 1 ? "40" : "9");
        // The data identifies the row wherever sorting moves it: patient 0 has 100, patient 2 has
        // 102.
        l.SetItemData(i, 100 + (DWORD_PTR)i);
    }
    EXPECT_EQ(l.GetItemCount(), 3);
    EXPECT_EQ(l.GetItemText(1, 0), "患者1");
    EXPECT_TRUE(l.SetCheck(2));
    EXPECT_TRUE(l.GetCheck(2));
    EXPECT_FALSE(l.GetCheck(0));

    // The second argument is the new state and the third the mask of the bits to change, so other
    // state bits keep their values.
    l.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    POSITION p = l.GetFirstSelectedItemPosition();
    EXPECT_EQ(l.GetNextSelectedItem(p), 1);
    // The position becomes null after the last selected row, which is how a loop over the
    // selection ends.
    EXPECT_EQ(p, nullptr);

    // The comparison gets the items' data, not their indexes. With b - a the larger comes first:
    // 102, 101, 100, so patient 2 moves to the top and patient 1 stays in row 1.
    l.SortItems([](LPARAM a, LPARAM b, LPARAM) { return (int)(b - a); }, 0);
    EXPECT_EQ(l.GetItemData(0), 102u);
    EXPECT_EQ(l.GetItemText(0, 0), "患者2");

    // The cell of row 1, column 1 is painted in the colour that the parent chose (row 1 is not selected now).
    l.SetItemState(-1, 0, LVIS_SELECTED);
    const QImage shot = l.m_hWnd->grab().toImage();
    CRect cell;
    ASSERT_TRUE(l.GetSubItemRect(1, 1, LVIR_BOUNDS, cell));
    // A few pixels in from the corner, off the grid lines; the column is right aligned, so its
    // left end shows bare background.
    EXPECT_EQ(shot.pixelColor(cell.left + 3, cell.top + 2), QColor(255, 0, 0));
    ASSERT_TRUE(l.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    // The same spot one row up proves that the colour does not spill over to other cells.
    EXPECT_NE(shot.pixelColor(cell.left + 3, cell.top + 2), QColor(255, 0, 0));

    auto* tree = qobject_cast<QTreeWidget*>(l.m_hWnd);
    tree->itemClicked(tree->topLevelItem(2), 0);
    CRect row;
    l.GetItemRect(1, &row, LVIR_BOUNDS);
    // The list's rectangles count from the top of the control with its header, mouse events from
    // the viewport below it, so the viewport's offset is subtracted.
    const QPointF at(5, row.top + 3 - tree->viewport()->y());
    QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tree->viewport()->mapToGlobal(at), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &press);
    QApplication::sendEvent(tree->viewport(), &release);
    EXPECT_EQ(panel.events, (std::vector<std::string>{"click 2", "right 1"}));

    // A left click below the last row selects nothing and tells the parent so.
    l.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    CRect last;
    l.GetItemRect(l.GetItemCount() - 1, &last, LVIR_BOUNDS);
    const QPointF below(5, last.bottom + 8 - tree->viewport()->y());
    // Checks that the point is still inside the viewport; otherwise the click would prove nothing
    // about the empty area.
    ASSERT_LT(below.y(), tree->viewport()->height());
    QMouseEvent emptyPress(QEvent::MouseButtonPress, below, tree->viewport()->mapToGlobal(below), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
    QMouseEvent emptyRelease(QEvent::MouseButtonRelease, below, tree->viewport()->mapToGlobal(below), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &emptyPress);
    QApplication::sendEvent(tree->viewport(), &emptyRelease);
    // Item -1 is how the parent learns that the click hit no row.
    EXPECT_EQ(panel.events.back(), "click -1");
    EXPECT_EQ(l.GetSelectedCount(), 0);
}

TEST_F(ControlsTest, TrackbarTellsItsParentWhileTheThumbMoves) {
    CSliderCtrl& s = panel.m_slider;
    s.SetRange(0, 100);
    s.SetPos(40);
    EXPECT_EQ(s.GetPos(), 40);
    auto* slider = qobject_cast<QSlider*>(s.m_hWnd);
    slider->setPageStep(10);
    // A page step of 10 takes the thumb from 40 to 50. In the logged "slider 3 50 50" the 3 is the
    // page-down code, followed by the position in the message and the one GetPos gives inside the
    // handler: both are already the new one.
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // One event in all: SetRange and SetPos above were the program's own and told the parent
    // nothing.
    ASSERT_EQ(panel.events.size(), 1u);
    EXPECT_EQ(panel.events[0], "slider 3 50 50");
}

// A scroll bar moved by the program shows and reports the new position; the keys, the wheel
// and a change of range go on from there.
TEST_F(ControlsTest, ScrollBarGoesOnFromWhereTheProgramMovedIt) {
    CScrollBar& s = panel.m_scroll;
    auto* bar = qobject_cast<QScrollBar*>(s.m_hWnd);
    ASSERT_NE(bar, nullptr);
    // The last position a bar can reach is the maximum less the page plus one: 109 - 10 + 1 = 100.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 109, 10, 30, 0};  // positions 0 .. 100
    s.SetScrollInfo(&info);
    EXPECT_EQ(s.GetScrollPos(), 30);
    EXPECT_EQ(bar->sliderPosition(), 30);  // the thumb is drawn there
    // SetScrollPos returns the position before the call, here 30; the 200 asked for is held to the
    // last position, 100.
    EXPECT_EQ(s.SetScrollPos(200), 30);
    EXPECT_EQ(s.GetScrollPos(), 100);
    // The mask makes the call use nPos alone, so the range and page set before stay in force.
    info.fMask = SIF_POS;
    info.nPos = 40;
    s.SetScrollInfo(&info);
    Key(bar, Qt::Key_Right, "");  // one line from 40, the way the bar's controls run
    const int moved = s.GetScrollPos();
    // The direction may differ with the layout of the bar, so one step either way is accepted. The
    // expected code follows from it: 41 goes with SB_LINEDOWN, 39 with SB_LINEUP.
    EXPECT_EQ(std::abs(moved - 40), 1);
    EXPECT_EQ(bar->value(), moved);
    ASSERT_FALSE(panel.events.empty());
    EXPECT_EQ(panel.events.back(), "scroll " + std::to_string(moved > 40 ? SB_LINEDOWN : SB_LINEUP) + " " +
                                       std::to_string(moved));

    s.SetScrollPos(70);
    // An angle of 120 is one notch of an ordinary wheel.
    QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    EXPECT_EQ(std::abs(s.GetScrollPos() - 70), 3);  // three lines a notch

    s.SetScrollPos(60);
    // With the range alone in the mask, the page of 10 is kept, giving 209 - 10 + 1 = 200, and the
    // 40 still in nPos is ignored, so the position stays 60.
    info.fMask = SIF_RANGE;
    info.nMax = 209;  // positions 0 .. 200
    s.SetScrollInfo(&info);
    EXPECT_EQ(s.GetScrollPos(), 60);
    EXPECT_EQ(bar->value(), 60);
    // The new range ends below the current 60, so the position is pulled back to 50.
    s.SetScrollRange(0, 50);
    EXPECT_EQ(s.GetScrollPos(), 50);
}

TEST_F(ControlsTest, DrawingOutsidePaintingStaysOnTheWindow) {
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(400, 0, 500, 100), &host, 77));
    {
        CClientDC dc(&pane);
        dc.FillSolidRect(CRect(10, 10, 20, 20), RGB(0, 200, 0));
    }
    const QImage shot = pane.m_hWnd->grab().toImage();
    EXPECT_EQ(shot.pixelColor(15, 15), QColor(0, 200, 0));
    EXPECT_NE(shot.pixelColor(50, 50), QColor(0, 200, 0));

    // Onto a control that paints itself, the drawing lies over it.
    CWnd* label = panel.GetDlgItem(kLabel);
    CDC* dc = label->GetDC();
    dc->FillSolidRect(CRect(0, 0, 4, 4), RGB(250, 0, 250));
    // GetDC needs its ReleaseDC, here before the grab as well, so that the finished drawing is on
    // the label.
    label->ReleaseDC(dc);
    EXPECT_EQ(label->m_hWnd->grab().toImage().pixelColor(1, 1), QColor(250, 0, 250));
}

class CountingPane : public CWnd {
public:
    std::atomic<int> paints{0};

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        dc.FillSolidRect(CRect(0, 0, 5, 5), RGB(1, 2, 3));
        ++paints;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingPane, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(ControlsTest, InvalidateFromAWorkerThreadRepaintsOnTheUiThread) {
    CountingPane pane;
    ASSERT_TRUE(pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(400, 100, 500, 200), &host, 78));
    // Lets the paints that follow creation run first, so a higher count later comes from the
    // worker's call.
    QCoreApplication::processEvents();
    const int before = pane.paints;
    std::thread worker([&pane] { pane.InvalidateRect(nullptr, FALSE); });
    // Joined before any event is processed: the worker's call must not wait for this thread, or
    // both would hang.
    worker.join();
    // Stops at the first new paint; the limit of fifty rounds makes a lost repaint fail the test
    // and not hang it.
    for (int i = 0; i < 50 && pane.paints == before; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(pane.paints, before);
    EXPECT_EQ(pane.m_hWnd->grab().toImage().pixelColor(2, 2), QColor(1, 2, 3));

    // A worker draws through a client context while the window may paint.
    std::thread drawer([&pane] {
        CClientDC dc(&pane);
        // This square lies clear of the 5 x 5 corner that OnPaint fills, so a repaint has no
        // reason to cover it and its colour must survive.
        dc.FillSolidRect(CRect(50, 50, 60, 60), RGB(9, 8, 7));
    });
    for (int i = 0; i < 20; ++i)
        pane.UpdateWindow();
    // The thread holds a reference to the pane, so it has to end before the pane goes out of
    // scope.
    drawer.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane.m_hWnd->grab().toImage().pixelColor(55, 55), QColor(9, 8, 7));
}

TEST_F(ControlsTest, ParentColoursStaticsThroughTheColourMessage) {
    CWnd* label = panel.GetDlgItem(kLabel);
    const QImage shot = label->m_hWnd->grab().toImage();
    // Near the bottom right corner, away from the text, the label shows just the brush the handler
    // returned. The text colour set on the context is read from the palette.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(0, 0, 255));
    EXPECT_EQ(label->m_hWnd->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    const QImage swatch = panel.GetDlgItem(kSwatch)->m_hWnd->grab().toImage();
    // The text is blanks only, so the pixel shows the text background colour with no letter in the
    // way.
    EXPECT_EQ(swatch.pixelColor(1, 1), QColor(255, 128, 0));
    // A control the handler leaves alone keeps its look.
    EXPECT_FALSE(panel.GetDlgItem(kEdit)->m_hWnd->autoFillBackground());
}

} // namespace
