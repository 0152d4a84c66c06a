#pragma once
// The frame of a top-level window that has a menu: the menu bar above the window's own
// widget, which stays the client area.
#include <QWidget>

class CMenu;
class CWnd;
class QMenuBar;

class MenuFrame : public QWidget {
public:
    // Takes the window's widget in, with its place, flags, modality and title.
    explicit MenuFrame(CWnd* wnd);
    void Detach() { m_wnd = nullptr; }
    // The menu bar again from the menu's items.
    void SetMenu(CMenu* menu);
    int BarHeight() const;
    // Places bar and client in the frame at once, as a move of a hidden window needs: its
    // resize event comes only when it is shown.
    void LayOut() { resizeEvent(nullptr); }
    // The frame of a window's widget, or nullptr.
    static MenuFrame* Of(const QWidget* client);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CWnd* m_wnd;
    QMenuBar* m_bar;
    QWidget* m_client;
};
