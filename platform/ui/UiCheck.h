#pragma once
// Checks for tests that walk the programs' windows: whether a shown window and its controls
// show whole, and a fingerprint of everything shown, to tell whether a command changed it.
#include <string>
#include <vector>

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

class CWnd;

// What does not show whole in the window's top-level window: the window outside the work
// area, a control outside its window or panel, a tool-bar button outside its bar, a text of a
// label, button, group box, edit, combo box or date field whose ink the control does not show
// whole as it paints it, or a text covered by another control. One line each (UTF-8),
// naming the window's title, the control's ID, its text and its rectangle.
std::vector<std::string> LayoutFaults(const CWnd& window, const CRect& workArea);

// The same for every shown top-level window; each window is named once in a line of its own.
std::vector<std::string> LayoutFaultsOfShownWindows(const CRect& workArea);

// The commands of the window's menu bar (its popups too) and tool bars, in the order shown.
std::vector<UINT> ShownCommands(const CWnd& window);

// Whether the user can choose the command now: its menu item or tool-bar button of the window
// is enabled as the menu would show it opened now. TRUE for a command the window does not show.
bool CommandEnabled(const CWnd& window, UINT id);

// The panel of the template inside the window (a child dialog), or nullptr.
CWnd* FindPanel(const CWnd& window, UINT templateId);

// Handles the events that are waiting (repaints, posted messages, deferred deletes).
void ProcessPendingEvents();

// A fingerprint of the shown windows: their places, controls, texts, states, the checks of
// their menus and tool bars, and their pixels.
std::string ShownStateFingerprint();
