#pragma once
// Status bars: panes with the texts of their indicators' string resources.
#include <vector>

#include "platform/ui/CWnd.h"
#include "platform/ui/ControlBarTypes.h"

class QLabel;

class CStatusBar : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // One pane per indicator, its text the indicator's string resource; FALSE when one has none.
    BOOL SetIndicators(const UINT* ids, int count);
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    int CommandToIndex(UINT id) const;
    void GetItemRect(int index, LPRECT rect) const;
    // The bar's height, at least one row of panes (the class library's status-bar control
    // takes it through its SetMinHeight). A bar of more rows starts a new row with the pane
    // that would pass its right edge.
    void SetMinHeight(int height);
    static constexpr int kRowHeight = 20;

private:
    struct Pane {
        UINT id;
        UINT style;
        int width;
        QLabel* label;
    };
    void Layout();

    std::vector<Pane> m_panes;
};
