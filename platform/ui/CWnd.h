#pragma once
// The window of the class library over a Qt widget. Every window keeps a retained surface:
// what is drawn into it outside painting stays until the next paint, and painting shows it.
// Only the UI thread touches the widget; the surface may be drawn from any thread under its lock.
#include <QImage>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdTarget.h"

class CDataExchange;
class CMenu;
class CScrollBar;
class QObject;
class QRegion;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The window object of a widget, or nullptr.
    static CWnd* FromHandle(HWND hwnd);

    // A child window of its own drawing (class name ignored) or a control of a template
    // window class, in pixels of the parent's client area.
    virtual BOOL Create(LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    virtual BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queued to the UI thread; safe from any thread.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The control's own handling of the message being processed.
    LRESULT Default();
    // TRUE when the last message sent asked for the default handling.
    bool DefaultRequested() const { return m_lastDefault; }
    const std::map<UINT_PTR, int>& QtTimers() const { return m_qtTimers; }

    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindow() const { return m_hWnd != nullptr; }
    DWORD GetStyle() const { return m_style; }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPTSTR buffer, int maxCount) const;
    int GetWindowTextLength() const;

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const { return (int)m_nID; }
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    CWnd* GetParent() const;
    CWnd* GetOwner() const { return m_owner ? m_owner : GetParent(); }
    void SetOwner(CWnd* owner) { m_owner = owner; }
    CWnd* SetFocus();
    static CWnd* GetFocus();

    void Invalidate(BOOL erase = TRUE);
    // Safe from any thread: from a worker it is posted to the UI thread.
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void UpdateWindow();

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* timerProc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Places the tool bars (top) and status bars (bottom) among this window's children; with
    // reposQuery only tells the rectangle they leave in `leftOver`.
    void RepositionBars(UINT first, UINT last, UINT idLeftOver, UINT flags = 0, LPRECT leftOver = nullptr,
                        LPCRECT client = nullptr);

    // On a top-level window the menu shows as its menu bar; its commands come to this window.
    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const { return m_menu; }
    void DrawMenuBar();
    // The widget that stands for the whole window: its menu frame, or its own widget.
    QWidget* TopWidget() const;
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    BOOL SetScrollInfo(int bar, const SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* minPos, int* maxPos) const;
    // The window's own scroll bar (SB_HORZ, SB_VERT or SB_BOTH) along its client area's edge;
    // a shown bar takes its room from the client area.
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    // Moves the child windows by (dx, dy) and repaints.
    void ScrollWindow(int dx, int dy);

    // The icons of the window (big for the window and the task bar, small for its caption);
    // each returns the icon set before.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const { return m_icons[bigIcon ? 1 : 0]; }
    // The window is minimised.
    BOOL IsIconic() const;

    BOOL HasPaintHandler() const { return FindMessageEntry(WM_PAINT, 0, 0) != nullptr; }
    BOOL HandlesMessage(UINT message) const { return FindMessageEntry(message, 0, 0) != nullptr; }

    // The retained surface of the client area, the size of the window.
    // A device context draws into it through CDC::AttachSurface.
    const std::shared_ptr<QImage>& Surface() { return m_surface; }
    std::recursive_mutex& SurfaceLock() { return m_surfaceLock; }
    // Called by the painting glue: runs the paint handler and shows the surface.
    void PaintFromQt(QWidget* target);
    // The surface at the window's size, for a device context to draw into.
    const std::shared_ptr<QImage>& PrepareSurface();
    // What was drawn outside painting is to be shown: all of it, or only what lies in the
    // rectangles given.
    void SurfaceDrawn();
    void SurfaceDrawn(const std::vector<CRect>& changed);
    // A control painted itself again: drawings over it are gone.
    void ControlRepainted();

    // A device context on the surface, until ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC() { return GetDC(); }
    int ReleaseDC(CDC* dc);

    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    afx_msg void OnPaint() { Default(); }
    afx_msg void OnTimer(UINT_PTR) { Default(); }
    afx_msg void OnClose();
    afx_msg void OnDestroy() { Default(); }
    afx_msg void OnSize(UINT, int, int) { Default(); }
    afx_msg void OnLButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnMouseMove(UINT, CPoint) { Default(); }
    afx_msg BOOL OnMouseWheel(UINT, short, CPoint) { Default(); return TRUE; }
    afx_msg void OnChar(UINT, UINT, UINT) { Default(); }
    afx_msg void OnKeyDown(UINT, UINT, UINT) { Default(); }
    afx_msg void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    // The default colours: nullptr stands for the control's own background.
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }
    afx_msg void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
    // The end of a move or resize by the user (the release of a sizing frame).
    afx_msg void OnExitSizeMove() { Default(); }
    afx_msg HCURSOR OnQueryDragIcon() { return nullptr; }

    // The control ID given at creation.
    UINT m_nID = 0;

protected:
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL IsDialogWindow() const { return FALSE; }
    virtual void DoDataExchange(CDataExchange*) {}
    // Called once the widget is gone.
    virtual void PostNcDestroy() {}

    // Builds the child controls of a template into this window's widget.
    void CreateTemplateControls(const struct DialogTemplate& tmpl);
    void BindWidget(HWND hwnd);
    void ReleaseWidget();
    CWnd* ChildWindow(HWND hwnd) const;

    DECLARE_MESSAGE_MAP()

private:
    friend class WndWidget;
    friend class ControlEventFilter;
    friend class CDialog;

    DWORD m_style = 0;
    CWnd* m_owner = nullptr;
    CMenu* m_menu = nullptr;
    bool m_defaultRequested = false;
    bool m_lastDefault = false;
    MSG m_current = {};
    std::map<UINT_PTR, int> m_qtTimers;  // window timer ID → Qt timer ID
    SCROLLINFO m_scroll[2] = {};
    HICON m_icons[2] = {nullptr, nullptr};  // small, big
    std::shared_ptr<QImage> m_surface = std::make_shared<QImage>();
    std::recursive_mutex m_surfaceLock;
    // Window objects of template controls that nothing subclassed.
    std::vector<std::unique_ptr<CWnd>> m_templateChildren;
    std::vector<std::unique_ptr<CDC>> m_dcs;
    std::vector<std::unique_ptr<CDC>> m_spareDcs;  // released contexts, reset, for the next GetDC
    class SurfaceOverlay* m_overlay = nullptr;
    void ShowSurface(const QRegion& area);
};

// Places, sizes and stacks any window of the layer (a tool tip's too); HWND_TOP raises it
// above the other windows without activating it.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
