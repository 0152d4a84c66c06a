// The pointer handler of the topography window: drags follow the pointer.
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"

void scloud::OnLButtonUp(UINT, CPoint) {}

void scloud::OnMouseMove(UINT, CPoint point) { m_mousePoint = point; }
