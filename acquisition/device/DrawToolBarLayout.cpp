#include <algorithm>
#include <vector>

#include "acquisition/device/DrawToolBar.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

void CDrawToolBar::FitWidth(int width)
{
    CRect client;
    GetClientRect(&client);
    // The anatomy, 3-D, distance and one-key buttons in one row over the diagram pane.
    int left = width - (m_hooks.diagramPaneWidth ? m_hooks.diagramPaneWidth() : 0);
    const int rowLeft = left;
    // A short panel (a low screen) keeps them one text line high; hidden ones leave no gap.
    const int height = std::max((int)client.bottom - 21 - ((int)client.top + 13), 22);
    int buttonWidth = 52;
    for (UINT id : {IDC_PANEL_ANATOMY, IDC_PANEL_3D, IDC_PANEL_DISTANCE, IDC_PANEL_ONE_KEY}) {
        CWnd* button = GetDlgItem(id);
        button->MoveWindow(left, client.top + 13, buttonWidth, height);
        if (button->GetStyle() & WS_VISIBLE)
            left += buttonWidth + 6;
        buttonWidth = 55;
    }
    // The shown controls left of that row, from left to right.
    struct Item {
        CWnd* wnd;
        CRect rect;
    };
    std::vector<Item> items;
    for (UINT id : {IDC_PANEL_ZOOM_IN, IDC_PANEL_ZOOM_OUT, IDC_PANEL_GUIDANCE, IDC_PANEL_SKIP, IDC_PANEL_RECORD,
                    IDC_PANEL_PAUSE, IDC_PANEL_STOP, IDC_PANEL_ZERO, IDC_PANEL_FLUSH, IDC_PANEL_RESTORE,
                    IDC_PANEL_CALIBRATE, IDC_PANEL_VALVE1, IDC_PANEL_VALVE2, IDC_PANEL_VIEW}) {
        CWnd* wnd = GetDlgItem(id);
        if (!wnd || !(wnd->GetStyle() & WS_VISIBLE))
            continue;
        CRect r;
        wnd->GetWindowRect(&r);
        ScreenToClient(&r);
        items.push_back({wnd, r});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.rect.left < b.rect.left; });
    int limit = width;
    for (UINT id : {IDC_PANEL_ANATOMY, IDC_PANEL_3D, IDC_PANEL_DISTANCE, IDC_PANEL_ONE_KEY})
        if (GetDlgItem(id)->GetStyle() & WS_VISIBLE)
            limit = std::min(limit, rowLeft);
    int overflow = 0;
    for (const Item& item : items)
        overflow = std::max(overflow, (int)item.rect.right - (limit - 4));
    if (overflow <= 0)
        return;
    // The gaps close down to 3 pixels from the left, then the guidance text gives up to two
    // thirds of its width.
    int shift = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        CRect& r = items[i].rect;
        r.OffsetRect(-shift, 0);
        if (i > 0 && overflow > 0) {
            const int cut = std::clamp((int)r.left - (int)items[i - 1].rect.right - 3, 0, overflow);
            r.OffsetRect(-cut, 0);
            shift += cut;
            overflow -= cut;
        }
    }
    shift = 0;
    for (Item& item : items) {
        item.rect.OffsetRect(-shift, 0);
        if (item.wnd == GetDlgItem(IDC_PANEL_GUIDANCE) && overflow > 0) {
            shift = std::min(overflow, (int)item.rect.Width() * 2 / 3);
            item.rect.right -= shift;
        }
        item.wnd->MoveWindow(&item.rect);
    }
}
