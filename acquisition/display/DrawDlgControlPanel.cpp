// The control panel of the acquisition window: what it asks of the window's display, and its
// strip along the bottom of the views.
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

// Connects the control panel's hooks to the acquisition window and lays the panel along the bottom
// of the views. The hooks are set before the dialog is created, so the panel can use them from its
// first message on. If creation fails, the view area keeps its full height.
void CDrawDlg::CreateControlPanel(const CRect& free)
{
    CToolBarHooks& h = m_controlPanel.m_hooks;
    h.onWaveform = [this] {
        OnWaveform();
        m_cloudRepainted = 0;
    };
    h.onCloud = [this] { OnCloud(); };
    h.onZoomIn = [this] { OnZoomIn(); };
    h.onZoomOut = [this] { OnZoomOut(); };
    h.toggleDiagram = [this] { OnShowHideSchematic(); };
    h.catheterDepth = [this] { OnCatheterDepth(); };
    h.clearStudyData = [this] { ClearStudyData(); };
    h.clearLastPlacedMark = [] {
        g_lastPlacedMarkName.Empty();
        g_lastPlacedMarkSample = 0;
    };
    h.guidanceStep = [this] { return m_guidanceStep; };
    h.guidanceText = [this](int step) {
        m_guidanceStep = step;
        ShowOperatorGuidance(step);
        return m_guidanceText;
    };
    h.enableMarkButtons = [this](bool enable) { EnableMarkPanelButtons(enable); };
    h.modifyOperationMenuItem = [this](const char* text, UINT command) {
        // The command is passed both as the item to find and as its new id, so the item keeps its
        // id and only its text changes.
        m_mainMenu.ModifyMenu(command, MF_BYCOMMAND | MF_STRING, command, text);
    };
    h.enableOperationMenuItem = [this](UINT command, UINT flags) {
        m_mainMenu.EnableMenuItem(command, MF_BYCOMMAND | flags);
    };
    h.storeStoppedBaseline = [this] { SerializeBaselineState(false, 1, false); };
    h.diagramPaneWidth = [this] { return m_diagramPaneWidth; };
    if (!m_controlPanel.Create(IDD_CONTROL_PANEL, this))
        return;
    CRect panel;
    m_controlPanel.GetWindowRect(&panel);
    const int height = panel.Height();
    m_controlPanel.MoveWindow(free.left + 5, m_viewRect.bottom - height, free.right - free.left - 5, height);
    m_controlPanel.ShowWindow(SW_SHOW);
    // Taken off after the move, which needs the old edge: bottom 700 and height 45 put the strip
    // at 655 to 700.
    m_viewRect.bottom -= height;
}
