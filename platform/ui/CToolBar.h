#pragma once
// Tool bars from tool-bar resources, with normal, hot and disabled image lists. A button
// sends its command to the owner; its tool tip is asked of the owner (TTN_NEEDTEXT).
#include <QPointer>
#include <vector>

#include "platform/ui/CImageList.h"
#include "platform/ui/CToolBarCtrl.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ControlBarTypes.h"

class QAction;

// The control identifier a tool-tip request is about: its idFrom, or the control identifier of
// the window it names when the tool is identified by its window handle.
UINT ToolTipToolId(const NMHDR* header);
class QToolBar;
class ToolTipWindow;

class CToolBar : public CWnd {
public:
    CToolBar();
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);
    // The buttons of the tool-bar resource; its bitmap, when there is one, gives the images.
    BOOL LoadToolBar(UINT resourceId);
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    CToolBarCtrl& GetToolBarCtrl() { return m_ctrl; }
    // The owner's tool-tip text for the button.
    CString GetToolTipText(int index) const;

    // Used by CToolBarCtrl.
    void UpdateIcons();
    QToolBar* Bar() const;
    QAction* ActionOf(UINT id) const;
    // The bar's tool-tip window, the source of its tool-tip requests.
    ToolTipWindow* TipWindow() const;
    CImageList* m_images[3] = {nullptr, nullptr, nullptr};  // normal, hot, disabled

private:
    CToolBarCtrl m_ctrl;
    CImageList m_resourceImages;
    std::vector<UINT> m_ids;
    CSize m_buttonSize{23, 22};
    mutable QPointer<ToolTipWindow> m_tip;  // a child of the bar's widget
};
