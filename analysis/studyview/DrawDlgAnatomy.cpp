// The anatomy schematic pane of the study view: shown and hidden from the tool bar, drawn for
// oesophageal and anorectal studies, its landmarks shown from the landmark menu and dragged
// with the mouse.
#include <algorithm>

#include "analysis/render/StudyViewRender.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyview/DrawDlg.h"
#include "analysis/topography/Anorectal3DView.h"
#include "analysis/topography/CloudWindowState.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/StudyViewIds.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

// The landmark menus' items and the flag each toggles.
const struct {
    UINT id;
    // Index into m_anatomyLink.shown. Oesophageal and anorectal items share indexes: ID_LM_LES and
    // ID_ANO_PEAK both toggle shown[kLinkLes].
    int flag;
} kLandmarkItems[] = {
    {ID_LM_UES, kLinkUes},           {ID_LM_UES_UPPER, kLinkUesUpper}, {ID_LM_UES_LOWER, kLinkUesLower},
    {ID_LM_TZ, kLinkTz},             {ID_LM_PIP, kLinkPip},            {ID_LM_LES, kLinkLes},
    {ID_LM_LES_UPPER, kLinkLesUpper}, {ID_LM_LES_LOWER, kLinkLesLower}, {ID_LM_GAS, kLinkGas},
    {ID_ANO_PEAK, kLinkLes},         {ID_ANO_PROXIMAL, kLinkLesUpper}, {ID_ANO_DISTAL, kLinkLesLower},
    {ID_ANO_RECTUM, kLinkUes},       {ID_ANO_OUTSIDE, kLinkGas}};

// The flags behind the five ID_ANO_ items of the table above; ID_ANO_ALL sets these and leaves the
// other flags as they are.
const int kAnorectalFlags[] = {kLinkLes, kLinkLesUpper, kLinkLesLower, kLinkUes, kLinkGas};

bool HasDiagram() { return g_testCode == 1 || g_testCode == 2; }

} // namespace

// Builds the schematic anew from the current layout, so the pane rectangle, the cloud rows and the
// image height must be set beforehand. BuildViews calls it for new views, OnStaticCloud after the
// topography window has closed.
void CDrawDlg::CreateAnatomy() {
    m_anatomy.reset();
    const int n = std::max(m_channelCount, 1);
    // The two vectors grow here but do not shrink. Their data() pointers are stored in the link
    // state below, so a later reallocation of either one requires another call of this method.
    if ((int)g_latestChannelValues.size() < n)
        g_latestChannelValues.resize(n, 0);
    if ((int)g_latestRowColors.size() < m_cloudImageHeight)
        g_latestRowColors.resize(m_cloudImageHeight, RGB(255, 255, 255));
    foodstruct block;
    block.rect = CRect(0, 0, m_anatomyRect.Width(), m_anatomyRect.Height());
    block.screenWidth = m_workWidth;
    block.screenHeight = m_workHeight;
    block.pressureTop = block.impedanceTop = m_cloudTop;
    block.pressureBottom = m_cloudBottom;
    block.impedanceBottom = m_cloudBottom2;
    block.channelCount = m_channelCount;
    block.imageWidth = m_cloudImageWidth;
    block.imageHeight = m_cloudImageHeight;
    // The block receives pointers to the shapes kept in m_anatomyLink, not copies, so the window's
    // arrays must stay in place while the diagram uses them.
    for (int k = 0; k < kAnatomyShapeCount; ++k)
        block.landmarkShapes[k] = m_anatomyLink.shapes[k];
    m_anatomy = std::make_unique<CAnatomyDiagram>(&block);
    if (g_testCode == 2)
        m_anatomy->PlaceAtLowerGutLandmarks();
    else
        m_anatomy->PlaceAtStudyLandmarks();
    m_anatomyLink.state.colorBuffer = g_latestRowColors.data();
    m_anatomyLink.state.channelValues = g_latestChannelValues.data();
    // Ends a drag in progress, so that offsets gathered on the previous schematic are not applied
    // to the new one.
    ReleaseLandmark();
}

// Draws into the memory surface; RedrawAnatomy copies the result to the screen.
void CDrawDlg::DrawAnatomy() {
    viewsurface& s = g_anatomySurface;
    // CreateSurface makes a surface at least one pixel wide, so width 0 means there is no surface
    // to draw on yet.
    if (!s.width)
        return;
    if (!m_anatomy || !HasDiagram()) {
        s.dc.FillSolidRect(0, 0, s.width, s.height, RGB(255, 255, 255));
        return;
    }
    // The lower of the two counts keeps the copy inside the depth table, and the max below turns a
    // negative count into an empty range.
    const int n = std::min(m_channelCount, kCloudSensorRowCount);
    m_anatomy->m_sensorDepths.assign(g_sensorDepths, g_sensorDepths + std::max(n, 0));
    if (g_testCode == 1)
        m_anatomy->DrawEsophagus(&s.dc, &g_anatomyCloudSurface.dc, &m_anatomyLink.state, m_channelSelected.data());
    else
        m_anatomy->DrawAnorectum(&s.dc, &g_anatomyCloudSurface.dc, &m_anatomyLink.state);
    // Without this flag the landmark lines already stored for the study stay untouched.
    if (!m_anatomy->m_depthsFollowShapes)
        return;
    // Moved landmarks go with the study: a save stores their lines.
    POINT lines[kLandmarkLineCount][4];
    for (int k = 0; k < kLandmarkLineCount; ++k)
        std::copy(m_anatomyLink.shapes[k], m_anatomyLink.shapes[k] + 4, lines[k]);
    StoreLandmarkLines(lines);
    // The lines are in pane rows, so the top and bottom rows of the cloud they were drawn against
    // are kept with them; ConfirmClose passes both to the saver.
    g_landmarkViewTop = m_cloudTop;
    g_landmarkViewBottom = m_cloudBottom;
    g_landmarkLinesValid = true;
    if (g_testCode == 2)
        g_sphincterEdgeToCentre = m_anatomy->m_edgeToCentre;
}

void CDrawDlg::RedrawAnatomy() {
    if (!m_showAnatomyPane)
        return;
    DrawAnatomy();
    CWnd* pane = GetDlgItem(IDC_ANATOMY_PANE);
    if (!pane || !g_anatomySurface.width)
        return;
    // Copies straight to the pane, so a drag shows at once without waiting for a paint message.
    CClientDC dc(pane);
    dc.BitBlt(0, 0, m_anatomyRect.Width(), m_anatomyRect.Height(), &g_anatomySurface.dc, 0, 0, SRCCOPY);
}

void CDrawDlg::OnShowLeftPane() {
    // Must be set before RedrawAnatomy, which returns at once while the flag is false.
    m_showAnatomyPane = true;
    if (CWnd* anatomy = GetDlgItem(IDC_ANATOMY_PANE))
        anatomy->ShowWindow(SW_SHOW);
    if (CWnd* cloud = GetDlgItem(IDC_CLOUD_PANE))
        cloud->MoveWindow(m_cloudLeft, m_plotRect.top, m_cloudRectNarrow.Width(), m_plotRect.Height());
    RedrawAnatomy();
    Invalidate(FALSE);
}

void CDrawDlg::OnHideLeftPane() {
    // A landmark still held would otherwise go on moving with the mouse after its pane has gone,
    // since DragLandmark does not test the visibility.
    ReleaseLandmark();
    m_showAnatomyPane = false;
    if (CWnd* anatomy = GetDlgItem(IDC_ANATOMY_PANE))
        anatomy->ShowWindow(SW_HIDE);
    if (CWnd* cloud = GetDlgItem(IDC_CLOUD_PANE))
        cloud->MoveWindow(m_cloudLeft, m_plotRect.top, m_cloudRectLegend.Width(), m_plotRect.Height());
    Invalidate(FALSE);
}

void CDrawDlg::OnToggleAnatomyPane() {
    if (!HasDiagram()) {
        ShowMessageBox(this, "该检查类型没有示意图", nullptr, MB_OK);
        return;
    }
    if (m_showAnatomyPane)
        OnHideLeftPane();
    else
        OnShowLeftPane();
}

// With the pane's corner at (700, 50) in the window, point (710, 80) becomes (10, 30). Without a
// pane the result is (-1, -1), which InAnatomyPane rejects.
CPoint CDrawDlg::AnatomyPanePoint(CPoint point) const {
    CWnd* pane = GetDlgItem(IDC_ANATOMY_PANE);
    if (!pane)
        return CPoint(-1, -1);
    CRect r;
    pane->GetWindowRect(&r);
    ScreenToClient(&r);
    return CPoint(point.x - r.left, point.y - r.top);
}

bool CDrawDlg::InAnatomyPane(CPoint point) const {
    if (!m_showAnatomyPane || !m_anatomy || !HasDiagram())
        return false;
    const CPoint p = AnatomyPanePoint(point);
    return p.x >= 0 && p.y >= 0 && p.x < m_anatomyRect.Width() && p.y < m_anatomyRect.Height();
}

// Takes the first shown grip in table order whose four-cornered shape contains the point, so the
// table order decides between overlapping landmarks. True means that a landmark is now held.
bool CDrawDlg::GrabLandmark(CPoint point) {
    if (!InAnatomyPane(point))
        return false;
    const CPoint p = AnatomyPanePoint(point);
    for (int g = 0; g < (int)std::size(kLandmarkGrips); ++g) {
        const LandmarkGrip& grip = kLandmarkGrips[g];
        if (!m_anatomyLink.shown[grip.shown])
            continue;
        CRgn region;
        region.CreatePolygonRgn(m_anatomyLink.shapes[grip.shape], 4, ALTERNATE);
        if (!region.PtInRegion(p))
            continue;
        m_anatomyLink.held = g;
        // Kept in window coordinates, unlike p: dragging uses differences alone, and DragLandmark
        // receives window points too.
        m_anatomyLink.anchorY = point.y;
        // A negative index marks a grip that has no pending-drag flag.
        if (grip.drag >= 0)
            m_anatomyLink.drags[grip.drag] = 1;
        if (grip.shown == kLinkPip)
            m_anatomyLink.pipPicked = 1;
        return true;
    }
    return false;
}

bool CDrawDlg::DragLandmark(CPoint point) {
    if (m_anatomyLink.held < 0 || !m_anatomy)
        return false;
    // Adds the distance since the previous move, then the anchor follows: grabbed at 200, a move
    // to 207 adds 7 and the next one to 204 adds -3. Leaving the anchor behind would count earlier
    // movement again.
    m_anatomyLink.offsets[kLandmarkGrips[m_anatomyLink.held].offset] += point.y - m_anatomyLink.anchorY;
    m_anatomyLink.anchorY = point.y;
    RedrawAnatomy();
    return true;
}

void CDrawDlg::ReleaseLandmark() {
    // -1 is the value by which DragLandmark knows that nothing is held; 0 would be the first grip.
    m_anatomyLink.held = -1;
    std::fill(std::begin(m_anatomyLink.drags), std::end(m_anatomyLink.drags), 0);
    std::fill(std::begin(m_anatomyLink.offsets), std::end(m_anatomyLink.offsets), 0);
}

bool CDrawDlg::TrackLandmarkMenu(CPoint point) {
    CMenu* popup = m_landmarkMenu.GetSubMenu(0);
    if (!popup || !InAnatomyPane(point))
        return false;
    // Both kinds of study are covered in one pass; CheckMenuItem has no effect for an id that the
    // popup lacks.
    for (UINT all : {ID_LM_ALL, ID_ANO_ALL})
        popup->CheckMenuItem(all, MF_BYCOMMAND | (m_allLandmarksShown ? MF_CHECKED : MF_UNCHECKED));
    for (const auto& item : kLandmarkItems)
        popup->CheckMenuItem(item.id, MF_BYCOMMAND | (m_anatomyLink.shown[item.flag] ? MF_CHECKED : MF_UNCHECKED));
    // TrackPopupMenu expects screen coordinates. The conversion must follow InAnatomyPane, which
    // takes window coordinates.
    ClientToScreen(&point);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    return true;
}

void CDrawDlg::OnLandmarkCommand(UINT id) {
    BYTE* shown = m_anatomyLink.shown;
    if (id == ID_LM_ALL) {
        // The switch follows its own flag and not the single landmarks: after showing all and
        // hiding one by its item, the next use hides the rest.
        m_allLandmarksShown = !m_allLandmarksShown;
        std::fill(shown, shown + 9, (BYTE)m_allLandmarksShown);
    } else if (id == ID_ANO_ALL) {
        m_allLandmarksShown = !m_allLandmarksShown;
        for (int flag : kAnorectalFlags)
            shown[flag] = m_allLandmarksShown;
    } else {
        for (const auto& item : kLandmarkItems)
            if (item.id == id)
                shown[item.flag] = !shown[item.flag];
    }
    RedrawAnatomy();
}
