#pragma once
// Walks the commands of a program's windows as the user reaches them, inside the program's
// own modal runs: every command of a window's menus and tool bars is sent; each must show a
// window, dialog or message box, or change what is shown, unless the test lists it as inert.
// Every dialog that opens on the way has its layout checked against the work area and is
// closed again as Escape closes it; message boxes are answered Cancel or No where they offer
// it. Windows named by WalkInside are walked in turn when they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Path.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiCheck.h"
#include "platform/ui/UiScript.h"

namespace walk {

// The commands of menu resources (context menus), in their order.
inline std::vector<UINT> MenuCommands(std::initializer_list<UINT> menus)
{
    std::vector<UINT> ids;
    const std::function<void(const std::vector<MenuItemTemplate>&)> collect = [&](const auto& items) {
        for (const MenuItemTemplate& item : items) {
            if (item.flags & MF_POPUP)
                collect(item.items);
            else if (!(item.flags & MF_SEPARATOR) && item.id)
                ids.push_back(item.id);
        }
    };
    for (UINT menu : menus)
        if (const MenuTemplate* m = ResourceTable::FindMenu(menu))
            collect(m->items);
    return ids;
}

// A click (or double click) on a row of a list control, as the list notifies its parent.
inline void ClickRow(CWnd& parent, CListCtrl& list, int row, UINT code = NM_CLICK)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, i == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    NMITEMACTIVATE nm{};
    nm.hdr.hwndFrom = list.m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)list.GetDlgCtrlID();
    nm.hdr.code = code;
    nm.iItem = row;
    parent.SendMessage(WM_NOTIFY, (WPARAM)list.GetDlgCtrlID(), reinterpret_cast<LPARAM>(&nm));
}

// The walk runs in a child process (the main windows end the process when they close): its
// failures go to the error stream, where the parent reads them.
inline void ReportChecks()
{
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i)
        std::fprintf(stderr, "%s:%d: %s\n", result->GetTestPartResult(i).file_name(),
                     result->GetTestPartResult(i).line_number(), result->GetTestPartResult(i).summary());
    std::fprintf(stderr, "walk checks %s\n", ::testing::Test::HasFailure() ? "failed" : "passed");
    std::fflush(stderr);
}

class CommandWalk {
public:
    CommandWalk()
    {
        SystemParametersInfo(SPI_GETWORKAREA, 0, &m_area, 0);
        UiScript::SetMessageBoxAnswerer([this](const ShownMessageBox& box) { return Answer(box); });
        UiScript::SetFailureHandler([this](const CString& what) { m_others.push_back(what); });
        UiScript::OnAnyDialog([this](CDialog& d) { OnDialog(d); });
    }
    ~CommandWalk()
    {
        UiScript::OnAnyDialog(nullptr);
        UiScript::SetMessageBoxAnswerer(nullptr);
    }

    const CRect& WorkArea() const { return m_area; }

    // A text of the program's state that the commands change without showing it at once (a
    // mode, a flag that a menu check shows when the menu opens): part of what is compared.
    void AddStateProbe(std::function<std::string()> probe) { m_probes.push_back(std::move(probe)); }
    void RemoveLastStateProbe() { m_probes.pop_back(); }

    // Boxes whose text starts so are answered Yes (or OK).
    void AnswerYesTo(const CString& start) { m_yes.push_back(start); }

    // When a dialog of the template opens, the function runs inside it (once each walk) before
    // it is closed.
    void WalkInside(UINT templateId, std::function<void(CDialog&)> walk) { m_inside[templateId] = std::move(walk); }

    // The layout of the dialogs of the template is left unchecked.
    void IgnoreLayoutOf(UINT templateId) { m_ignored.insert(" " + std::to_string(templateId) + ": "); }

    void CheckLayout(const CWnd& window)
    {
        for (const std::string& fault : LayoutFaults(window, m_area))
            Fault(fault);
    }

    // The controls a dialog's template hides until a study type or a choice shows them (the
    // colonic fields of the diagnosis settings) are judged too: each is shown alone for a
    // moment, and its text must stand whole inside it and it inside the window.
    void CheckHiddenControls(CDialog& dialog)
    {
        const DialogTemplate* t = ResourceTable::FindDialog(dialog.GetTemplateId());
        if (!t)
            return;
        for (const DialogItemTemplate& item : t->items) {
            CWnd* control = item.id != 0xFFFF ? dialog.GetDlgItem(item.id) : nullptr;
            if (!control || control->IsWindowVisible())
                continue;
            control->ShowWindow(SW_SHOW);
            const std::string name = ": " + std::to_string(item.id) + " ";
            for (const std::string& fault : LayoutFaults(dialog, m_area))
                if (fault.find(name) != std::string::npos && fault.find("is covered by") == std::string::npos)
                    Fault(fault);
            control->ShowWindow(SW_HIDE);
        }
    }

    // Sends each command to the window. Commands of `inert` must do nothing (the reason is the
    // map's text); the window may end only on a command of `closing`, which are sent last.
    // Without `required` a command that does nothing is only told on the error stream.
    void Commands(CDialog& window, const char* name, std::vector<UINT> ids,
                  const std::map<UINT, const char*>& inert = {}, const std::set<UINT>& closing = {},
                  bool required = true)
    {
        std::stable_partition(ids.begin(), ids.end(), [&](UINT id) { return !closing.count(id); });
        std::set<UINT> sent;
        for (UINT id : ids) {
            if (!sent.insert(id).second)
                continue;
            if (window.HasEnded()) {
                ADD_FAILURE() << name << ": command " << id << " not walked: the window ended before it";
                continue;
            }
            if (!CommandEnabled(window, id)) {
                std::fprintf(stderr, "%s: command %u greyed\n", name, id);
                continue;
            }
            if (settle)
                settle();
            const std::string before = State();
            const Counters start = Count();
            window.SendMessage(WM_COMMAND, id, 0);
            ProcessPendingEvents();
            if (settle && !window.HasEnded())
                settle();
            for (const std::string& fault : LayoutFaultsOfShownWindows(m_area))
                Fault(fault);
            const bool reacted = Count() != start || window.HasEnded() || State() != before;
            std::fprintf(stderr, "%s: command %u %s\n", name, id, reacted ? "reacted" : "showed nothing");
            if (!reacted && !inert.count(id) && required)
                ADD_FAILURE() << name << ": command " << id << " leaves the user without a reaction";
            if (reacted && inert.count(id))
                ADD_FAILURE() << name << ": command " << id << " acts, though it is listed as doing nothing: "
                              << inert.at(id);
            if (window.HasEnded() && !closing.count(id))
                ADD_FAILURE() << name << ": command " << id << " ended the window";
        }
    }

    // Runs before and after each command: the timers of a window that draws on its timers.
    std::function<void()> settle;

    // Every dialog template of the program's own that no command brought up on the way (those
    // reached by the mouse, by a button of another dialog or by a state the walk did not make)
    // runs from its template alone, owned by the window, to have its layout checked.
    void RemainingTemplates(CWnd& owner, const std::set<UINT>& skipped = {})
    {
        for (UINT id : ResourceTable::DialogIds()) {
            const DialogTemplate* t = ResourceTable::FindDialog(id);
            if (m_dialogs.count(id) || skipped.count(id) || (t->style & WS_CHILD) || !(t->style & WS_CAPTION))
                continue;
            CDialog dialog(id, &owner);
            dialog.DoModal();
        }
    }

    // The templates of the dialogs that ran.
    const std::set<UINT>& Dialogs() const { return m_dialogs; }
    const std::set<std::string>& Layout() const { return m_layout; }

    // Every layout fault is a failure of the test.
    void ExpectWholeLayout() const
    {
        for (const std::string& fault : m_layout)
            ADD_FAILURE() << fault;
    }

private:
    struct Counters {
        size_t boxes, menus, shells, files, notices, others, dialogs;
        bool operator!=(const Counters& o) const
        {
            return boxes != o.boxes || menus != o.menus || shells != o.shells || files != o.files ||
                   notices != o.notices || others != o.others || dialogs != o.dialogs;
        }
    };

    void Fault(const std::string& fault)
    {
        for (const std::string& ignored : m_ignored)
            if (fault.find(ignored) != std::string::npos)
                return;
        m_layout.insert(fault);
    }

    std::string State() const
    {
        std::string state = ShownStateFingerprint();
        for (const auto& probe : m_probes)
            state += "|" + probe();
        return state;
    }

    Counters Count() const
    {
        return {UiScript::MessageBoxes().size(), UiScript::PopupMenus().size(), UiScript::ShellOpens().size(),
                UiScript::FileDialogs().size(),  UiScript::ProgressNotices().size(), m_others.size(),
                m_dialogRuns};
    }

    int Answer(const ShownMessageBox& box)
    {
        std::fprintf(stderr, "  box: %s\n", ToUtf8(box.text).c_str());
        const UINT type = box.type & MB_TYPEMASK;
        for (const CString& yes : m_yes)
            if (box.text.Find(yes) == 0)
                return type == MB_YESNO || type == MB_YESNOCANCEL ? IDYES : IDOK;
        switch (type) {
        case MB_OKCANCEL:
        case MB_RETRYCANCEL:
        case MB_YESNOCANCEL: return IDCANCEL;
        case MB_YESNO: return IDNO;
        case MB_ABORTRETRYIGNORE: return IDIGNORE;
        default: return IDOK;
        }
    }

    void OnDialog(CDialog& d)
    {
        ++m_dialogRuns;
        const UINT id = d.GetTemplateId();
        std::fprintf(stderr, "  dialog %u\n", id);
        m_dialogs.insert(id);
        ProcessPendingEvents();
        CheckLayout(d);
        CheckHiddenControls(d);
        if (auto inside = m_inside.find(id); inside != m_inside.end() && !m_walked.count(id)) {
            m_walked.insert(id);
            inside->second(d);
        }
        if (!d.HasEnded())
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);  // as Escape does
    }

    CRect m_area;
    std::vector<CString> m_yes;
    std::vector<std::function<std::string()>> m_probes;
    std::map<UINT, std::function<void(CDialog&)>> m_inside;
    std::set<UINT> m_walked;
    std::set<UINT> m_dialogs;
    size_t m_dialogRuns = 0;
    std::vector<CString> m_others;
    std::set<std::string> m_layout;
    std::set<std::string> m_ignored;
};

// Ends a walk inside the main window's run: the layout faults fail the test, the dialogs that
// ran are listed, and the child process ends with its checks reported.
inline void Finish(const CommandWalk& walk)
{
    walk.ExpectWholeLayout();
    std::printf("dialogs run:");  // on the test's output, for the record
    for (UINT id : walk.Dialogs())
        std::printf(" %u", id);
    std::printf("\n");
    std::fflush(stdout);
    ReportChecks();
    std::_Exit(0);
}

// Runs the program's walk in a child process on the program folder that walk.sh made
// (MANOMETRY_WALK_FOLDER); skipped without one. The walk runs the main window and ends in it.
template <typename Walk>
void RunOnWalkFolder(Walk walkProgram)
{
    const char* folder = std::getenv("MANOMETRY_WALK_FOLDER");
    if (!folder)
        GTEST_SKIP() << "MANOMETRY_WALK_FOLDER names no program folder";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            AfxEnsureApplication();
            UiScript::Begin();
            SetProgramFolder(SystemPath(folder));
            walkProgram();
            std::fprintf(stderr, "the main window ended before the walk\n");
            ReportChecks();
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "walk checks passed\n$");
}

} // namespace walk
