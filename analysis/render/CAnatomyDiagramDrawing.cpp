// The anatomy schematic's shared pieces: the smoothed pressure profile, the rectal balloon,
// the label highlight, the sensor circles and the catheter colour band.
#include <algorithm>

#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"

// Turns channel values, sensor rows and colour rows into points and strokes on the organ tube.
// BuildProfileCurve paints nothing; it leaves the smoothed points in m_curvePoints for a later
// stroke. The painting methods take their places from the layout members and the bulge shapes, so
// the layout has to be set before them. Screen rows grow downwards while sensor rows and colour
// rows count upwards from m_pressureBottom, which ColorRowAt converts for the catheter band.
void CAnatomyDiagram::BuildProfileCurve(const int* x, int, int n, bool viewRows)
{
    m_profileList.clear();
    m_curveList.clear();
    m_curvePoints.clear();
    m_curvePointCount = 0;
    // The spline's end segments reach two points inwards: fewer than three give no curve.
    if (!x || n < 3)
        return;
    const int span = m_pressureBottom - m_pressureTop;
    float total = 0;
    for (int i = 0; i < n; ++i)
        total += i < (int)g_sensorSpacing.size() ? g_sensorSpacing[i] : 0.0f;
    std::vector<float> pos(n, 0.0f);
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += i < (int)g_sensorSpacing.size() ? g_sensorSpacing[i] : 0.0f;
        pos[i] = total > 0 ? sum * (float)span / total : 0.0f;
    }
    std::vector<CPoint> p(n);
    for (int i = 0; i < n; ++i) {
        int y;
        if (viewRows) {
            const int row = i < kCloudSensorRowCount ? (int)g_viewSensorRows[i] - (int)g_viewSensorRows[0] : 0;
            y = m_pressureBottom - row - (i == n - 1 ? m_pressureTop : 0);
        } else if (i == 0) {
            y = m_pressureTop;
        } else if (i == n - 1) {
            y = (int)pos[n - 1];
        } else {
            // An inner channel stands halfway between the spacing sums before and after it. With a
            // span of 400 and four equal spacings the sums are 100, 200, 300 and 400, so channel 1
            // gets row 150 and channel 2 row 250.
            y = (int)(pos[i - 1] + (pos[i] - pos[i - 1]) / 2);
        }
        p[i] = CPoint(x[i], y);
    }
    // A Catmull-Rom piece with t running from 0 to 0.5: at 0 the weights give b, at 0.5 they give
    // c, while a and d only shape the bend. A call adds 11 points, so four channels give three
    // pieces and 33 points. Neighbouring pieces share their joint, which therefore appears twice.
    auto segment = [this](const CPoint& a, const CPoint& b, const CPoint& c, const CPoint& d) {
        for (int j = 0; j <= 10; ++j) {
            const float t = (float)j * 0.05f;
            const float wa = 4 * t * t - t - 4 * t * t * t, wb = 12 * t * t * t + 1 - 10 * t * t;
            const float wc = 8 * t * t + t - 12 * t * t * t, wd = 4 * t * t * t - 2 * t * t;
            m_curveList.emplace_back((int)(wa * a.x + wb * b.x + wc * c.x + wd * d.x),
                                     (int)(wa * a.y + wb * b.y + wc * c.y + wd * d.y));
        }
    };
    // The ends have no outer neighbour, so the curve borrows the opposite end: p[n - 1] before the
    // first piece and p[0] after the last.
    segment(p[n - 1], p[0], p[1], p[2]);
    for (int k = 0; k + 3 < n; ++k)
        segment(p[k], p[k + 1], p[k + 2], p[k + 3]);
    segment(p[n - 3], p[n - 2], p[n - 1], p[0]);
    m_curvePoints.assign(m_curveList.begin(), m_curveList.end());
    m_curvePointCount = (int)m_curvePoints.size();
}

void CAnatomyDiagram::DrawBalloon(CDC* dc)
{
    const int l = m_originX + m_marginLeft + 10, t = m_pUpperLeftBulge ? m_pUpperLeftBulge[0].y : TubeTop();
    const int r = (m_pUpperRightBulge ? m_pUpperRightBulge[0].x : RightWallX()) - 10, b = t + 90;
    CPen pen(PS_SOLID, 1, RGB(235, 233, 237));
    CBrush brush(RGB(199, 255, 254));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // The neck goes first so that the ellipse covers it where the two overlap.
    dc->RoundRect((l + r) / 2 - 8, b - 5, (l + r) / 2 + 8, b + 13, 10, 10);
    dc->Ellipse(l, t, r, b);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CAnatomyDiagram::DrawHighlight(CDC* dc, int left, int top, int right, int bottom)
{
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(255, 255, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->RoundRect(left, top, right, bottom, 10, 10);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CAnatomyDiagram::DrawSensorScale(CDC* dc)
{
    if (!g_hrmDisplay.catheterShown)
        return;
    CPen pen(PS_SOLID, 1, RGB(80, 80, 80));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->SelectStockObject(HOLLOW_BRUSH);
    const int x0 = m_originX + m_marginLeft + m_wallWidth + m_stripWidth + 10;
    const int n = std::min(m_channelCount, kCloudSensorRowCount);
    for (int i = 0; i < n; ++i) {
        const float yc = (float)m_pressureBottom - (g_cloudSensorRows[i] - g_cloudSensorRows[0]);
        // A sensor beyond the end of g_sensorShown counts as shown. A hidden one becomes a block
        // of eight short lines, from yc - 4 to yc + 3.
        if (i >= (int)g_sensorShown.size() || g_sensorShown[i]) {
            dc->Ellipse(x0 + 4, (int)(yc - 4), x0 + 14, (int)(yc + 4));
        } else {
            for (int d = -4; d <= 3; ++d) {
                dc->MoveTo(x0, (int)(yc + d));
                dc->LineTo(x0 + 4, (int)(yc + d));
            }
        }
    }
    m_sensorScaleDrawn = 1;
    dc->SelectObject(oldPen);
}

int CAnatomyDiagram::ColorRowAt(int y) const
{
    // With m_pressureBottom 600 and 500 colour rows, y 599 reads row 0 and y 50 would read 549,
    // which is cut to 499. There is no lower limit, so y must lie above m_pressureBottom.
    return std::min(m_pressureBottom - 1 - y, (m_colorRows > 0 ? m_colorRows : m_imageHeight) - 1);
}

void CAnatomyDiagram::DrawCatheterBand(CDC* dc, const COLORREF* colors, bool useColumn, int column)
{
    if (!colors || m_imageWidth <= 0)
        return;
    const int c = std::clamp(useColumn ? column : 10, 0, m_imageWidth - 1);
    const int x1 = m_originX + m_marginLeft + m_stripOffset, x2 = x1 + m_stripWidth + m_lumenWidth;
    CPen* oldPen = nullptr;
    for (int y = m_pressureBottom - m_imageHeight; y < m_pressureBottom; ++y) {
        CPen pen(PS_SOLID, 1, colors[(size_t)ColorRowAt(y) * m_imageWidth + c]);
        CPen* previous = dc->SelectObject(&pen);
        // The first pen replaced is kept and selected again after each row, so that no row's pen
        // is still selected when it is destroyed.
        if (!oldPen)
            oldPen = previous;
        dc->MoveTo(x1, y);
        dc->LineTo(x1 + m_stripWidth, y);
        dc->MoveTo(x2, y);
        dc->LineTo(x2 + m_stripWidth, y);
        dc->SelectObject(oldPen);
    }
}
