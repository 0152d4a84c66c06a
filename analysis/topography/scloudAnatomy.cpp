// The anatomy diagram beside the topography: created on its first draw, drawn for the study
// type, and its landmark shapes grabbed, dragged and released with the mouse.
#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/AnatomyLink.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/Anorectal3DView.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

// Draws the anatomy diagram into a memory bitmap and lets the user drag its landmarks. The window
// owns a CAnatomyDiagram and an AnatomyLink, which carries shapes, visibility flags, cursor rows
// and drag offsets between them. GrabLandmark picks a grip from the table, DragLandmark adds mouse
// movement to that grip's offset and redraws, and ReleaseLandmarks clears the hold. DrawDiagram
// creates both objects when needed and zeroes the offsets after each draw, so one movement is
// applied once.
const auto& kGrips = kLandmarkGrips;

// The landmark's polygon region of its four corners contains the point.
bool InShape(const CPoint* s, CPoint p)
{
    const POINT corners[4] = {s[0], s[1], s[2], s[3]};
    CRgn region;
    if (!region.CreatePolygonRgn(corners, 4, ALTERNATE))
        return false;
    return region.PtInRegion(p) != FALSE;
}

bool OesophagealType()
{
    // Defined by exclusion: a type that is neither of the two lower-gut names, even an empty one,
    // takes the oesophageal path.
    return g_testType != "肛直肠测压" && g_testType != "结肠测压";
}

bool LowerGutLandmark(int shown)
{
    // The same five flags that the ID_ANO_ALL command switches together; a flag missing here could
    // be shown but not grabbed in a lower-gut view.
    return shown == kShowUes || shown == kShowLes || shown == kShowLesUpper || shown == kShowLesLower ||
           shown == kShowGas;
}

// How far right of its shape a lower-gut view draws shape k: the markers and boxes a unit,
// the colon's edge markers (the LES handles) 10 pixels further.
int DrawnRightOf(int k, int screenHeight)
{
    if (OesophagealType() || screenHeight <= 0)
        return 0;
    // Integer division makes the unit vary slightly with the screen: height 768 gives 20, while
    // 1080 gives 21600 / 768 = 28, then 28 * 768 / 1080 = 19.
    const int unit = screenHeight * 20 / 768 * 768 / screenHeight;
    return unit + (g_testType == "结肠测压" && (k == 1 || k == 3) ? 10 : 0);
}

bool AnorectalThreeD()
{
    return g_testType == "肛直肠测压" && IsThreeDCatheter(g_catheterModel);
}

}  // namespace

// Does nothing once the diagram exists, so DrawDiagram can call it on every draw. The geometry is
// taken from the window at that first call; later layout changes reach it only after
// DestroyAnatomy.
void scloud::CreateAnatomy()
{
    if (m_pAnatomy)
        return;
    if (!m_anatomyLink) {
        m_anatomyLink = new AnatomyLink();
        // The rows about the PIP are the cursor rows of the engine beside the diagram.
        m_anatomyLink->state.pipRowBlue = &m_cursorRow1;
        m_anatomyLink->state.pipRowGreen = &m_cursorRow2;
        m_anatomyLink->state.pipRow = &m_cursorRow3;
    }
    foodstruct block;
    block.rect = m_diagramRect;
    block.screenWidth = m_screenWidth;
    block.screenHeight = m_screenHeight;
    block.pressureTop = m_plotTop;
    block.pressureBottom = m_plotBottom;
    block.impedanceTop = m_plotTop;
    block.impedanceBottom = m_plotBottom2;
    block.channelCount = m_channelCount;
    block.imageWidth = m_diagCloudWidth;
    block.imageHeight = m_plotBottom - m_plotTop;
    // The diagram gets the link's own shape arrays, which GrabLandmark later hit-tests. The link
    // must therefore outlive the diagram.
    for (int k = 0; k < kAnatomyShapeCount; ++k)
        block.landmarkShapes[k] = m_anatomyLink->shapes[k];
    m_pAnatomy = new CAnatomyDiagram(&block);
    if (OesophagealType())
        m_pAnatomy->PlaceAtStudyLandmarks();
    else
        m_pAnatomy->PlaceAtLowerGutLandmarks();
}

// The diagram goes first because it was given pointers into the link. Clearing both pointers makes
// a second call harmless and lets CreateAnatomy start again.
void scloud::DestroyAnatomy()
{
    delete m_pAnatomy;
    m_pAnatomy = nullptr;
    delete m_anatomyLink;
    m_anatomyLink = nullptr;
}

void scloud::DrawDiagram()
{
    CWnd* control = Control(IDC_DIAGRAM);
    if (!control)
        return;
    control->GetClientRect(&m_diagramRect);
    CDC* dc = control->GetDC();
    CDC memory;
    CBitmap bitmap;
    memory.CreateCompatibleDC(dc);
    bitmap.CreateCompatibleBitmap(dc, m_diagramRect.Width(), m_diagramRect.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&m_diagramRect, RGB(255, 255, 255));
    // Until the display is ready and has channels, only the white background reaches the screen.
    if (m_displayReady && m_channelCount > 0) {
        CreateAnatomy();
        for (int k = 0; k < 9; ++k)
            m_anatomyLink->shown[k] = m_showLandmarks[k];
        m_pAnatomy->m_sensorDepths.assign(g_sensorDepths, g_sensorDepths + std::min(m_channelCount, kCloudSensorRowCount));
        m_anatomyLink->state.colorBuffer = m_diagValues.empty() ? nullptr : m_diagValues.data();
        // m_diagValues holds rows times width entries, so dividing by the width recovers the row
        // count.
        m_pAnatomy->m_colorRows = m_diagCloudWidth > 0 ? (int)(m_diagValues.size() / m_diagCloudWidth) : 0;
        CWnd* beside = Control(IDC_CLOUD_DIAGRAM);
        CDC* cloudDc = beside ? beside->GetDC() : nullptr;
        // The column comes from the mouse when the line tracks it, otherwise from the navigation
        // line, and is held within 0 to width - 1. The inner max keeps the clamp bounds valid when
        // the width is 0.
        const int column = std::clamp(g_mouseTrackLine ? m_mousePoint.x - m_leftMargin : g_navLineX, 0,
                                      std::max(m_diagCloudWidth - 1, 0));
        diagramstate* state = &m_anatomyLink->state;
        m_pAnatomy->m_axisMode = g_axisMode;
        if (AnorectalThreeD() && m_diagCloudWidth > 0)
            Anorectal3DView().FillRingMatrixAt(FirstShownSample() +
                                               (int)((long long)column * m_windowLength / m_diagCloudWidth));
        if (g_testType == "肛直肠测压")
            m_pAnatomy->DrawAnorectumMeasured(&memory, cloudDc, state, m_mouseInPlot, column, m_windowLength,
                                              m_localPlayX);
        else if (g_testType == "结肠测压")
            m_pAnatomy->DrawColonMeasured(&memory, cloudDc, state, m_mouseInPlot, column, m_windowLength,
                                          m_localPlayX);
        else
            m_pAnatomy->DrawEsophagusMeasured(&memory, cloudDc, state, m_mouseInPlot, column, m_windowLength,
                                              m_localPlayX, m_channelShown.data());
        if (cloudDc)
            beside->ReleaseDC(cloudDc);
        if (AnorectalThreeD() && m_diagramShown) {
            const viewcolors colors{&m_palette, m_pressureMax, m_pressureMin};
            Anorectal3DView().Update(column, ViewColor, &colors);
        }
        // The draw has used up the drag movement. Left in place, it would be applied again at the
        // next draw.
        std::fill(std::begin(m_anatomyLink->offsets), std::end(m_anatomyLink->offsets), 0);
    }
    dc->BitBlt(0, 0, m_diagramRect.Width(), m_diagramRect.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory context, so it must be deselected first.
    memory.SelectObject(old);
    control->ReleaseDC(dc);
}

bool scloud::GrabLandmark(CPoint point)
{
    if (!m_pAnatomy || !m_anatomyLink || !m_diagramShown)
        return false;
    // Moves the point to the diagram's own origin: with a margin of 60 and a plot width of 1312,
    // window x 1500 becomes 128.
    const CPoint p(point.x - m_leftMargin - m_plotWidth, point.y - m_clientRect.top);
    for (int g = 0; g < (int)std::size(kGrips); ++g) {
        const LandmarkGrip& grip = kGrips[g];
        // The shape is stored left of where a lower-gut view paints it, so the point is shifted
        // back by the same distance. The first matching grip in table order wins where shapes
        // overlap.
        const CPoint at(p.x - DrawnRightOf(grip.shape, m_screenHeight), p.y);
        if (!m_showLandmarks[grip.shown] || !InShape(m_anatomyLink->shapes[grip.shape], at))
            continue;
        // The lower-gut views draw no UES edges, PIP or TZ: nothing unseen is grabbed.
        if (!OesophagealType() && !LowerGutLandmark(grip.shown))
            continue;
        m_anatomyLink->held = g;
        m_anatomyLink->anchorY = point.y;
        // A negative drag index marks a grip without a drag flag.
        if (grip.drag >= 0)
            m_anatomyLink->drags[grip.drag] = 1;
        m_pAnatomy->*grip.held = 1;
        m_landmarkDragging = true;
        if (grip.shape == 8) {
            m_cursorCurvesMode = true;
            RedrawCursorCurves();
        }
        return true;
    }
    return false;
}

bool scloud::DragLandmark(CPoint point)
{
    if (!m_anatomyLink || m_anatomyLink->held < 0 || !m_pAnatomy)
        return false;
    const LandmarkGrip& grip = kGrips[m_anatomyLink->held];
    // Only the step since the last mouse position is added: anchor 200 and mouse 207 give +7, then
    // a move to 205 gives -2. Moving the anchor along keeps the steps from being counted twice.
    m_anatomyLink->offsets[grip.offset] += point.y - m_anatomyLink->anchorY;
    m_anatomyLink->anchorY = point.y;
    DrawDiagram();
    if (grip.shape == 8) {
        // The draw moved the marker and its rows: the curves follow them, and the marker's
        // lines go over the curves again.
        RedrawCursorCurves();
        // The offsets are already zero here, so this second draw repaints without moving the
        // marker again.
        DrawDiagram();
    }
    return true;
}

void scloud::ReleaseLandmarks()
{
    if (!m_anatomyLink)
        return;
    m_anatomyLink->held = -1;
    std::fill(std::begin(m_anatomyLink->drags), std::end(m_anatomyLink->drags), 0);
    std::fill(std::begin(m_anatomyLink->offsets), std::end(m_anatomyLink->offsets), 0);
    // Every grip is cleared, not just the held one, so no stale hold survives.
    if (m_pAnatomy)
        for (const LandmarkGrip& grip : kGrips)
            m_pAnatomy->*grip.held = 0;
}
