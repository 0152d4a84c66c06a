/*
 * Checks how a message or command finds its handler: through the map of the most derived class,
 * then its bases, and for a command nobody handles, the owner window. The handlers write what they
 * received into calls, so one comparison covers the choice of handler, the order and the decoded
 * arguments. Menus use the same maps twice, through update handlers that set an item's state and
 * through the command sent when an item is chosen.
 */
#include <gtest/gtest.h>

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class BaseWnd : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    afx_msg void OnTimer(UINT_PTR id) { calls.push_back("base timer " + std::to_string(id)); }
    afx_msg void OnFirst() { calls.push_back("base first"); }
    afx_msg void OnSecond() { calls.push_back("base second"); }
    afx_msg void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
    // Records flags and point as the map unpacked them from the two message parameters.
    afx_msg void OnLButtonDown(UINT flags, CPoint p) {
        calls.push_back("down " + std::to_string(flags) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    DECLARE_MESSAGE_MAP()
};

// The range entry includes both ends and passes the command id on, so one handler can tell 200 to
// 210 apart.
BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_COMMAND(100, OnFirst)
    ON_COMMAND(101, OnSecond)
    ON_COMMAND_RANGE(200, 210, OnRange)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    BOOL enableSecond = FALSE;

protected:
    afx_msg void OnFirstOverride() { calls.push_back("derived first"); }
    afx_msg void OnUpdateSecond(CCmdUI* ui) { ui->Enable(enableSecond); }
    DECLARE_MESSAGE_MAP()
};

// Command 100 is answered here before the base map is asked. For 101 there is only an update
// entry, so the command itself still goes to the base handler.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_COMMAND(100, OnFirstOverride)
    ON_UPDATE_COMMAND_UI(101, OnUpdateSecond)
END_MESSAGE_MAP()

class OwnerWnd : public CWnd {
public:
    int seen = 0;

protected:
    afx_msg void OnOwnerCommand() { ++seen; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnerWnd, CWnd)
    ON_COMMAND(300, OnOwnerCommand)
END_MESSAGE_MAP()

using MessageMapTest = UiTest;

TEST_F(MessageMapTest, MostDerivedEntryWinsAndBaseEntriesStillApply) {
    DerivedWnd w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    w.SendMessage(WM_COMMAND, 100, 0);
    w.SendMessage(WM_COMMAND, 101, 0);
    w.SendMessage(WM_COMMAND, 205, 0);
    w.SendMessage(WM_TIMER, 7, 0);
    // MK_LBUTTON is 1 and MK_SHIFT is 4, giving the flags 5; x sits in the low word and y in the
    // high word of the packed point.
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(12, 34));
    EXPECT_EQ(w.calls, (std::vector<std::string>{"derived first", "base second", "range 205", "base timer 7",
                                                 "down 5 12,34"}));
}

TEST_F(MessageMapTest, UnhandledCommandGoesToTheOwner) {
    OwnerWnd owner;
    DerivedWnd w;
    ASSERT_TRUE(owner.Create(nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(w.Create(nullptr, "w", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    w.SetOwner(&owner);
    w.SendMessage(WM_COMMAND, 300, 0);
    EXPECT_EQ(owner.seen, 1);
    // A control's notification is not passed on.
    w.SendMessage(WM_COMMAND, MAKELPARAM(300, BN_CLICKED), reinterpret_cast<LPARAM>(w.m_hWnd));
    // BN_CLICKED is 0, so the first parameter equals that of the plain command. The control handle
    // in the last parameter alone marks it as a notification.
    EXPECT_EQ(owner.seen, 1);
}

TEST_F(MessageMapTest, UpdateHandlersSetMenuStates) {
    DerivedWnd w;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 100, "first");
    menu.AppendMenu(MF_STRING, 101, "second");
    menu.UpdateCommandUI(&w);
    EXPECT_EQ(menu.GetMenuState(101, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // Item 100 has a command handler but no update handler, and stays enabled.
    EXPECT_EQ(menu.GetMenuState(100, MF_BYCOMMAND) & MF_GRAYED, 0u);
    w.enableSecond = TRUE;
    // The menu does not follow the flag by itself; its state changes only when the update pass
    // runs again.
    menu.UpdateCommandUI(&w);
    EXPECT_EQ(menu.GetMenuState(101, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(MessageMapTest, PopupMenuIsRecordedAndItsChoiceReachesTheOwner) {
    DerivedWnd w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 100, "&First");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 101, "&Second");
    UiScript::ChoosePopupMenu(100);
    // Without TPM_RETURNCMD the choice is sent to w as a command, which the derived handler
    // records.
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, &w));
    EXPECT_EQ(w.calls, std::vector<std::string>{"derived first"});
    ASSERT_EQ(UiScript::PopupMenus().size(), 1u);
    const auto& items = UiScript::PopupMenus()[0];
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[1].separator);
    EXPECT_FALSE(items[2].enabled);
    EXPECT_EQ(items[2].text, "&Second");

    // A greyed item cannot be chosen, and a menu without a scripted choice is a failure.
    UiScript::ChoosePopupMenu(101);
    EXPECT_FALSE(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &w));
    EXPECT_FALSE(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &w));
    EXPECT_EQ(failures.size(), 2u);
    expectedFailures = 2;
}

} // namespace
