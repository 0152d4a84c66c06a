#pragma once
// The scripting service for tests: answers for message boxes and common dialogs, scripts
// run inside modal dialogs, popup-menu choices, manual clock and timer ticks, a fixed work
// area, and records of what was shown. The state is one per process, so a library loaded
// by a test sees the same script as the test.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

class CDialog;
class CWnd;

struct ShownMessageBox {
    CString text;
    CString caption;
    UINT type;
};

struct ShownMenuItem {
    CString text;
    UINT id;
    BOOL enabled;
    BOOL checked;
    BOOL separator;
};

// A file dialog as it was offered: the filter string and the default extension.
struct ShownFileDialog {
    CString filter;
    CString defaultExtension;
    CString fileName;
};

// A scripted print dialog: the PDF file to print to (empty: the dialog is cancelled) and the
// results that ending each page reports (when the list runs out, pages end normally).
struct PrintAnswer {
    CString pdfPath;
    std::vector<int> endPageResults;
};

class UiScript {
public:
    // Scripting on: every queue and record empty, timers driven by Tick only.
    static void Begin();
    static void End();
    static bool IsActive();

    static void AnswerMessageBox(int answer);
    static void AnswerFileDialog(const CString& path);     // empty: cancelled
    static void AnswerFolderDialog(const CString& path);   // empty: cancelled
    static void AnswerPrintDialog(const PrintAnswer& answer);
    static void AnswerColorDialog(int color);               // -1: cancelled
    // The font dialog's choice: face, height in points, bold; an empty face cancels.
    static void AnswerFontDialog(const CString& face, int points, BOOL bold);
    static void ChoosePopupMenu(UINT command);              // 0: dismissed

    // Runs inside the modal loop of the next dialogs of the template, once each.
    static void OnDialog(UINT templateId, std::function<void(CDialog&)> script);
    // The next dialog of the template is cancelled as its cancel button would.
    static void CancelDialog(UINT templateId);
    // Runs inside the modal loop of every dialog that has no script of its own (empty: none).
    static void OnAnyDialog(std::function<void(CDialog&)> script);
    // Answers the message boxes shown while no answer is queued (empty: none).
    static void SetMessageBoxAnswerer(std::function<int(const ShownMessageBox&)> answerer);

    static const std::vector<ShownMessageBox>& MessageBoxes();
    static const std::vector<std::vector<ShownMenuItem>>& PopupMenus();
    static const std::vector<CString>& ShellOpens();
    static const std::vector<ShownFileDialog>& FileDialogs();
    // The texts of the progress notices, in the order shown.
    static const std::vector<CString>& ProgressNotices();
    static const std::vector<CString>& Failures();
    // Called on every unexpected box, dialog or menu; by default the process ends.
    static void SetFailureHandler(std::function<void(const CString&)> handler);

    // Manual clock at a wall-clock instant (ms since 1970 UTC) in every module.
    static void SetClock(int64_t epochMs);
    // Advances the clock, firing due window timers in time order.
    static void Tick(int64_t ms);

    static void SetWorkArea(const CRect& area);
};
