#pragma once
// A small window over its owner that tells what is being done and how far it got, for work
// that keeps the user-interface thread busy for seconds; the wait cursor shows meanwhile and
// the window closes when the object ends. Scripted runs record each text shown.
#include <memory>

#include "platform/base/CString.h"

class CWnd;
class QWidget;
class QLabel;
class QProgressBar;

// The object name of the notice's window; a message box hides a shown notice.
inline constexpr const char kProgressNoticeName[] = "ProgressNotice";

class ProgressNotice {
public:
    // steps: how often Step will be called.
    ProgressNotice(CWnd* owner, LPCTSTR caption, LPCTSTR text, int steps);
    ~ProgressNotice();
    ProgressNotice(const ProgressNotice&) = delete;
    ProgressNotice& operator=(const ProgressNotice&) = delete;

    // One more step done; text tells the step that starts now.
    void Step(LPCTSTR text);

private:
    void Show(const CString& text);

    std::unique_ptr<QWidget> m_window;
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
    int m_done = 0;
};
