// Layout of the anatomy schematic: units from a 1024 x 768 reference screen, the tube walls,
// the landmark shapes (default, or the stored lines of a view of the same height) and the outlets.
#include "analysis/render/CAnatomyDiagram.h"

#include <cstdlib>

#include "analysis/studyfile/StudyModel.h"

std::vector<float> g_sectorPressures;
float g_sphincterEdgeToCentre = 0.0f;
int g_profileRingFirst = 0, g_profileRingLast = 0;

// The shape pointers in the order of the landmark lines.
CPoint* CAnatomyDiagram::*const CAnatomyDiagram::kShapeMembers[kAnatomyShapeCount] = {
    &CAnatomyDiagram::m_pUesLowerHandle, &CAnatomyDiagram::m_pLesUpperHandle, &CAnatomyDiagram::m_pUesUpperHandle,
    &CAnatomyDiagram::m_pLesLowerHandle, &CAnatomyDiagram::m_pUpperLeftBulge, &CAnatomyDiagram::m_pUpperRightBulge,
    &CAnatomyDiagram::m_pLowerLeftBulge, &CAnatomyDiagram::m_pLowerRightBulge, &CAnatomyDiagram::m_pPipMarker,
    &CAnatomyDiagram::m_pGasMarker,      &CAnatomyDiagram::m_pTzMarker,       &CAnatomyDiagram::m_pUesBox,
    &CAnatomyDiagram::m_pLesBox};

// Find gives -1 when the text is absent and 0 when it starts the name, so "-3D" counts only with
// something in front of it.
bool IsThreeDCatheter(const CString& model)
{
    return model.Find("-3D") > 0 || model == "LQ5107";
}

CAnatomyDiagram::CAnatomyDiagram(const foodstruct* block)
    : m_pressureTop(block->pressureTop), m_pressureBottom(block->pressureBottom),
      m_impedanceTop(block->impedanceTop), m_impedanceBottom(block->impedanceBottom), m_rect(block->rect),
      m_screenHeight(block->screenHeight), m_screenWidth(block->screenWidth),
      m_channelCount(block->channelCount), m_imageWidth(block->imageWidth), m_imageHeight(block->imageHeight)
{
    // Only the pointers are taken over: the layout writes into the owner's points, which must
    // outlive the diagram.
    for (int k = 0; k < kAnatomyShapeCount; ++k)
        this->*kShapeMembers[k] = block->landmarkShapes[k];
    // These sizes have to be set before LayoutShapes, which derives the bulges, handles, boxes and
    // markers from them.
    m_wallWidth = U(10);
    m_lumenWidth = U(20);
    m_stripOffset = U(10);
    m_handleSpacing = U(5);
    m_marginLeft = U(30);
    m_boxWidth = U(40);
    m_boxHeight = V(40);
    m_markerWidth = U(35);
    m_markerHeight = V(40);
    m_bulgeSlope = V(20);
    m_bulgeTail = V(20);
    m_bulgeLength = V(50);
    m_bulgeInset = U(2);
    m_bottomMargin = V(60);
    m_handleHalf = V(8);
    CommonSetup();
    // Filled only when empty, so an existing choice of sensors survives a new diagram. The max
    // keeps a negative count from turning into a huge size.
    if (g_sensorShown.empty())
        g_sensorShown.assign(std::max(m_channelCount, 0), true);
    LayoutShapes();

    const int xL = LeftWallX(), xR = RightWallX(), yFoot = TubeFoot();
    m_leftAnchor = CPoint(xL, yFoot);
    m_rightAnchor = CPoint(xR, yFoot);
    m_leftOutlet[0] = m_leftAnchor;
    m_leftOutlet[1] = CPoint(m_leftOutlet[0].x - m_marginLeft / 3, m_leftOutlet[0].y + 15);
    m_leftOutlet[2] = CPoint(m_leftOutlet[1].x - m_marginLeft / 3, m_leftOutlet[1].y + 10);
    m_leftOutlet[3] = CPoint(m_rect.left - 1, m_leftOutlet[2].y + 5);
    // Six steps lead to the right edge. The division drops the remainder, so the last point takes
    // m_rightX itself: over 100 pixels d is 16, the fifth step ends at 80 and the last one covers
    // 20.
    const int d = (m_rightX - xR) / 6;
    const int dy[6] = {2, -2, -8, -6, -2, 8};
    m_rightOutlet[0] = m_rightAnchor;
    for (int k = 1; k < 7; ++k)
        m_rightOutlet[k] = CPoint(k < 6 ? m_rightOutlet[k - 1].x + d : m_rightX, m_rightOutlet[k - 1].y + dy[k - 1]);
    m_profileValues.assign(std::max(m_channelCount, 0), 0);
    // Emptied first, so the vector holds its four zeros only for an anorectal study with a 3-D
    // catheter.
    g_sectorPressures.clear();
    if (g_testType == "肛直肠测压" && IsThreeDCatheter(g_catheterModel))
        g_sectorPressures.assign(4, 0.0f);
    // The depths of what the study lacks, before any owner places the shapes at their rows.
    SetLandmarkDepths(g_testType == "肛直肠测压" || g_testType == "结肠测压", false);
}

// Builds the diagram from the shorter block, without LayoutShapes. A null shape in the block falls
// back to the diagram's own points, so the outline pointers set here can be written through either
// way.
CAnatomyDiagram::CAnatomyDiagram(const foodstructshort* block)
    : m_pressureTop(block->pressureTop), m_pressureBottom(block->pressureBottom), m_rect(block->rect),
      m_screenHeight(block->screenHeight), m_screenWidth(block->screenWidth),
      m_channelCount(block->channelCount), m_imageWidth(block->imageWidth), m_imageHeight(block->imageHeight)
{
    CommonSetup();
    const int slots[18] = {V(235), U(100), U(185), U(20), V(45), U(30), U(40), V(215), V(215),
                           V(22),  U(65),  U(2),   0,     0,     V(40), U(40), V(40), U(40)};
    std::copy(slots, slots + 18, m_altSlots);
    // The three shapes of the block; the other outline shapes use the diagram's own storage.
    m_pUpperLeftBulge = block->shapes[0] ? block->shapes[0] : m_altShapes[0];
    m_pUpperRightBulge = block->shapes[1] ? block->shapes[1] : m_altShapes[1];
    m_pLowerLeftBulge = block->shapes[2] ? block->shapes[2] : m_altShapes[2];
    m_pLowerRightBulge = m_altShapes[3];
    m_pUesBox = m_altShapes[4];
    m_pLesBox = m_altShapes[5];
}

// Shared by both constructors. It reads the rectangle, channel count and image height, so their
// initialiser lists must have set these.
void CAnatomyDiagram::CommonSetup()
{
    m_originX = m_rect.left + U(5);
    m_rightX = m_rect.right;
    m_stripWidth = U(8);
    // Rounds three bytes per pixel up to a multiple of 4, as bitmap rows require: a width of 10
    // needs 30 bytes and gets 32.
    m_rowStride = (3 * m_stripWidth + 3) / 4 * 4;
    m_pixels.assign((size_t)m_rowStride * std::max(m_imageHeight, 0), 0);
    m_ownValues.assign(std::max(m_channelCount, 0), 0);
    // Points into m_ownValues, so resizing that vector later would leave this pointer stale.
    m_channelValues = m_ownValues.data();
    m_redPen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    m_bluePen.CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
}

CAnatomyDiagram::~CAnatomyDiagram()
{
    // The sector pressures are global and go with the diagram. The shape pointers are cleared but
    // not freed, because the points belong to the owner.
    g_sectorPressures.clear();
    for (int k = 0; k < kAnatomyShapeCount; ++k)
        this->*kShapeMembers[k] = nullptr;
}

bool CAnatomyDiagram::UsesLowerRightBulge() const
{
    return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压" ||
           g_testType == "肛直肠测压" || g_testType == "结肠测压";
}

void CAnatomyDiagram::LayoutShapes()
{
    // All or nothing: the layouts write through the shape pointers without checking them again.
    for (int k = 0; k < kAnatomyShapeCount; ++k)
        if (!Shape(k))
            return;  // no storage from the owner: nothing to lay out
    // Stored lines are pixel rows and are not rescaled, so they are used only for a view of equal
    // height. The absolute values make the direction of the view irrelevant.
    const bool stored = g_landmarkLinesValid &&
                        std::abs(g_landmarkViewBottom - g_landmarkViewTop) == std::abs(m_pressureBottom - m_pressureTop);
    if (!stored) {
        LayoutDefault();
        return;
    }
    const int xL = LeftWallX(), b = m_wallWidth - m_bulgeInset;
    for (int k = 0; k < kAnatomyShapeCount; ++k) {
        // Entry 7 is the lower right bulge, left untouched for test types that do not use it. A
        // line that was not stored keeps the owner's points too.
        if (!g_landmarkLines[k] || (k == 7 && !UsesLowerRightBulge()))
            continue;
        for (int p = 0; p < 4; ++p)
            Shape(k)[p].y = g_landmarkLines[k][p].y;
    }
    // Only y was copied above. The x of this bulge is worked out again from the present wall
    // position.
    m_pUpperLeftBulge[0].x = xL;
    m_pUpperLeftBulge[1].x = xL + b;
    m_pUpperLeftBulge[2].x = xL + b;
    m_pUpperLeftBulge[3].x = xL;
}

// Corners run P0 and P3 on x0, P1 and P2 on x1, the order that the anatomy::SetX helper also uses.
static void Quad(CPoint* s, int x0, int y0, int x1, int y1)
{
    s[0] = CPoint(x0, y0);
    s[1] = CPoint(x1, y0);
    s[2] = CPoint(x1, y1);
    s[3] = CPoint(x0, y1);
}

// The signs choose the form: a negative depth mirrors the bulge for the right wall, and negative
// lengths build it upwards. From y = 100 the lengths 20, 50, 20 give 100, 120, 170, 190; from 700
// their negatives give 700, 680, 630, 610.
static void Bulge(CPoint* s, int x, int depth, int y, int first, int flat, int last)
{
    s[0] = CPoint(x, y);
    s[1] = CPoint(x + depth, y + first);
    s[2] = CPoint(x + depth, s[1].y + flat);
    s[3] = CPoint(x, s[2].y + last);
}

// The order matters: handles take their y from the bulges, boxes are centred between two bulge
// points, and the markers take their x from the LES box.
void CAnatomyDiagram::LayoutDefault()
{
    const int xL = LeftWallX(), xR = RightWallX(), yTop = TubeTop(), yFoot = TubeFoot();
    const int b = m_wallWidth - m_bulgeInset, h = m_handleHalf;
    Bulge(m_pUpperLeftBulge, xL, b, yTop, m_bulgeSlope, m_bulgeLength, m_bulgeTail);
    Bulge(m_pUpperRightBulge, xR, -b, yTop, m_bulgeSlope, m_bulgeLength, m_bulgeTail);
    Bulge(m_pLowerLeftBulge, xL, b, yFoot, -m_bulgeTail, -m_bulgeLength, -m_bulgeSlope);
    if (UsesLowerRightBulge())
        Bulge(m_pLowerRightBulge, xR, -b, yFoot, -m_bulgeTail, -m_bulgeLength, -m_bulgeSlope);
    const int hx = xR + m_handleSpacing;
    Quad(m_pUesLowerHandle, hx, m_pUpperRightBulge[2].y - h, hx + 2 * h, m_pUpperRightBulge[2].y + h);
    // The lower bulge is built upwards from the foot, so its point 2 is the upper edge and point 1
    // the lower, the reverse of the upper bulge.
    Quad(m_pLesUpperHandle, hx, m_pLowerRightBulge[2].y - h, hx + 2 * h, m_pLowerRightBulge[2].y + h);
    Quad(m_pUesUpperHandle, hx, m_pUpperRightBulge[1].y - h, hx + 2 * h, m_pUpperRightBulge[1].y + h);
    Quad(m_pLesLowerHandle, hx, m_pLowerRightBulge[1].y - h, hx + 2 * h, m_pLowerRightBulge[1].y + h);
    const int x0 = hx + 5 + 2 * h, x1 = x0 + m_boxWidth;
    const int uesY = (m_pUpperRightBulge[1].y + m_pUpperRightBulge[2].y) / 2;
    const int lesY = (m_pLowerRightBulge[1].y + m_pLowerRightBulge[2].y) / 2;
    Quad(m_pUesBox, x0, uesY - m_boxHeight / 2, x1, uesY + m_boxHeight / 2);
    // The y values are swapped compared with the UES box: points 0 and 1 are the bottom edge here,
    // so code reading this box cannot take point 0 as the top.
    Quad(m_pLesBox, x0, lesY + m_boxHeight / 2, x1, lesY - m_boxHeight / 2);
    const int mx = m_pLesBox[0].x, mh = m_markerHeight / 2;
    // The gas marker is centred one marker height above the bottom: with the bottom at 700 and a
    // height of 40 it spans 640 to 680.
    const int pipY = (m_pressureBottom - m_pressureTop) / 2, gasY = m_pressureBottom - m_markerHeight;
    // Halfway between the lower edge of the UES and the upper edge of the LES.
    const int tzY = (m_pUpperRightBulge[2].y + m_pLowerRightBulge[2].y) / 2;
    Quad(m_pPipMarker, mx + 20, pipY - mh, mx + 20 + m_markerWidth, pipY + mh);
    Quad(m_pGasMarker, mx, gasY - mh, mx + m_markerWidth, gasY + mh);
    Quad(m_pTzMarker, mx, tzY - mh, mx + m_markerWidth, tzY + mh);
}
