// Mouse handling of the topography window.
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"

void scloud::OnLButtonDown(UINT, CPoint point)
{
    if (g_placeMarkMode)
        PlaceMark(point);
}

void scloud::OnLButtonUp(UINT, CPoint) {}

void scloud::OnMouseMove(UINT, CPoint point) { m_mousePoint = point; }
