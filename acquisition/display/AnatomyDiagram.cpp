#include "acquisition/display/AnatomyDiagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/shell/ShellGlobals.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"

namespace {

const COLORREF kGroupColours[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};

bool Shown(int channel)
{
    return channel >= 0 && channel < (int)g_sensorShown.size() ? (bool)g_sensorShown[channel] : true;
}

} // namespace

CAnatomyDiagram::CAnatomyDiagram(const foodstruct& layout) : m_layout(layout)
{
    const int top = m_layout.spanTop, bottom = m_layout.spanBottom;
    const int h = std::max(bottom - top, 8 * kHandleHalf);
    m_edges[kUesUpper] = top + h / 20;
    m_edges[kUesLower] = top + h / 8;
    m_edges[kLesUpper] = bottom - h / 8;
    m_edges[kLesLower] = bottom - h / 20;
    m_ladderX = m_layout.rect.Width() / 2;
    StoreLandmarkDepths();
}

int CAnatomyDiagram::SensorRow(int i) const
{
    return (int)((float)m_layout.spanBottom - (g_sensorRows[i + 1] - g_sensorRows[1]));
}

float CAnatomyDiagram::RowToDepth(int y) const
{
    const int count = std::clamp(m_layout.channelCount, 1, kSensorTableSize - 1);
    const float n = (float)(int)(g_displayDepths[count - 1] - g_displayDepths[0]);
    const int height = std::max(m_layout.spanBottom - m_layout.spanTop, 1);
    return (float)(m_layout.spanBottom - y) * n / (float)height + g_displayDepths[0];
}

int CAnatomyDiagram::EdgeAt(int x, int y) const
{
    if (x < m_ladderX - 40 || x > m_ladderX + 40)
        return -1;
    for (int e = 0; e < kEdgeCount; ++e)
        if (std::abs(y - m_edges[e]) <= kHandleHalf)
            return e;
    return -1;
}

void CAnatomyDiagram::MoveEdge(int edge, int dy)
{
    if (edge < 0 || edge >= kEdgeCount)
        return;
    const int gap = 2 * kHandleHalf;
    const int low = edge == 0 ? m_layout.spanTop : m_edges[edge - 1] + gap;
    const int high = edge == kEdgeCount - 1 ? m_layout.spanBottom : m_edges[edge + 1] - gap;
    m_edges[edge] = high >= low ? std::clamp(m_edges[edge] + dy, low, high) : low;
    m_layerStale = true;
    StoreLandmarkDepths();
}

void CAnatomyDiagram::StoreLandmarkDepths()
{
    g_uesUpperEdge = RowToDepth(m_edges[kUesUpper]);
    g_uesLowerEdge = RowToDepth(m_edges[kUesLower]);
    g_lesUpperEdge = RowToDepth(m_edges[kLesUpper]);
    g_lesLowerEdge = RowToDepth(m_edges[kLesLower]);
}

void CAnatomyDiagram::DrawBackground(CDC* dc, COLORREF wall)
{
    dc->FillSolidRect(&m_layout.rect, kDiagramBackground);
    CBrush brush;
    brush.CreateSolidBrush(wall);
    const int x = m_ladderX;
    // The two sphincters as wall thickenings either side of the lumen.
    for (int pair = 0; pair < 2; ++pair) {
        const int top = m_edges[2 * pair], bottom = m_edges[2 * pair + 1];
        const POINT left[4] = {{x - 30, top}, {x - 12, top}, {x - 12, bottom}, {x - 30, bottom}};
        const POINT right[4] = {{x + 12, top}, {x + 30, top}, {x + 30, bottom}, {x + 12, bottom}};
        for (const POINT* outline : {left, right}) {
            CRgn region;
            if (region.CreatePolygonRgn(outline, 4, ALTERNATE))
                dc->FillRgn(&region, &brush);
        }
    }
}

void CAnatomyDiagram::DrawLadder(CDC* dc)
{
    const int count = std::clamp(m_layout.channelCount, 0, kSensorTableSize - 1);
    const int x = m_ladderX;
    CFont* oldFont = dc->SelectObject(&g_listFont);
    dc->SetBkMode(TRANSPARENT);
    for (int group = 0; group < 3; ++group) {
        CPen pen;
        pen.CreatePen(PS_DOT, 1, kGroupColours[group]);
        CPen* old = dc->SelectObject(&pen);
        dc->SetTextColor(kGroupColours[group]);
        for (int i = group; i < count; i += 3) {
            const int flag = count - 1 - i;
            if (flag >= 0 && flag < (int)g_channelShownFlags.size() && !g_channelShownFlags[flag])
                continue;
            const int y = SensorRow(i);
            CString text;
            if (i == 0 || (i + 1) % 5 == 0) {
                dc->MoveTo(x - 45, y);
                dc->LineTo(x + 45, y);
                text.Format("%.1f P%d", g_displayDepths2[i], i + 1);
                dc->TextOut(4, y - 8, text);
            }
        }
        dc->SelectObject(old);
    }
    CPen marker;
    marker.CreatePen(PS_SOLID, 1, RGB(80, 80, 80));
    CPen* old = dc->SelectObject(&marker);
    for (int i = 0; i < count; ++i) {
        const int y = SensorRow(i);
        if (Shown(i)) {
            dc->Ellipse(x - 4, y - 4, x + 4, y + 4);
        } else {
            for (int k = -4; k < 4; ++k) {
                dc->MoveTo(x - 4, y + k);
                dc->LineTo(x + 4, y + k);
            }
        }
    }
    dc->SelectObject(old);
    dc->SelectObject(oldFont);
    dc->SetTextColor(RGB(0, 0, 0));
}

void CAnatomyDiagram::BuildDigits(CDC* like)
{
    static const char kDigits[] = "0123456789-";
    CDC measure;
    measure.CreateCompatibleDC(like);
    CFont* oldFont = measure.SelectObject(&g_listFont);
    for (int k = 0; k <= 11; ++k)
        m_digitOffsets[k] = measure.GetTextExtent(kDigits, k).cx;
    m_digitHeight = std::max((int)measure.GetTextExtent(kDigits, 11).cy, 1);
    measure.SelectObject(oldFont);
    if (!m_digits.Create(like, std::max(m_digitOffsets[11], 1), 3 * m_digitHeight, (int)kDiagramBackground))
        return;
    oldFont = m_digits.dc.SelectObject(&g_listFont);
    m_digits.dc.SetBkMode(TRANSPARENT);
    for (int g = 0; g < 3; ++g) {
        m_digits.dc.SetTextColor(kGroupColours[g]);
        m_digits.dc.TextOut(0, g * m_digitHeight, kDigits, 11);
    }
    m_digits.dc.SelectObject(oldFont);
}

void CAnatomyDiagram::DrawPressures(CDC* dc)
{
    if (!m_digits.IsCreated())
        BuildDigits(dc);
    const int count = std::clamp(m_layout.channelCount, 0, kSensorTableSize - 1);
    const int x = m_layout.rect.right - m_layout.windowWidth * 45 / 1024 - 35;
    char text[16];
    for (int i = 0; i < count; ++i) {
        const int flag = count - 1 - i;
        if (flag >= 0 && flag < (int)g_channelShownFlags.size() && !g_channelShownFlags[flag])
            continue;
        const int pressure = i < (int)g_channelNewest.size() ? g_channelNewest[i] : 0;
        const int n = std::snprintf(text, sizeof text, "%d", pressure - (i < 100 ? g_waterPressureDiff[i] : 0));
        int cursor = x;
        for (int k = 0; k < n; ++k) {
            const int d = text[k] == '-' ? 10 : text[k] - '0';
            const int w = m_digitOffsets[d + 1] - m_digitOffsets[d];
            dc->BitBlt(cursor, SensorRow(i) - 8, w, m_digitHeight, &m_digits.dc, m_digitOffsets[d],
                       (i % 3) * m_digitHeight, SRCCOPY);
            cursor += w;
        }
    }
}

void CAnatomyDiagram::DrawEdges(CDC* dc, const char* upper, const char* lower)
{
    CBrush red;
    red.CreateSolidBrush(RGB(255, 0, 0));
    CBrush* oldBrush = dc->SelectObject(&red);
    CFont* oldFont = dc->SelectObject(&g_listFont);
    dc->SetTextColor(RGB(255, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    const int x = m_ladderX + 30;
    const int F = kHandleHalf;
    for (int e = 0; e < kEdgeCount; ++e) {
        dc->Ellipse(x, m_edges[e] - F, x + 2 * F, m_edges[e] + F);
        CString text;
        text.Format("%.2f", RowToDepth(m_edges[e]));
        dc->TextOut(x + 2 * F + 5, m_edges[e] - 7, text);
    }
    dc->SetTextColor(RGB(0, 0, 255));
    const int labelX = m_ladderX - 80;
    CString text;
    text.Format("%s %.2f", upper, RowToDepth(m_edges[kUesUpper]) - RowToDepth(m_edges[kUesLower]));
    dc->TextOut(labelX, (m_edges[kUesUpper] + m_edges[kUesLower]) / 2 - 7, text);
    text.Format("%s %.2f", lower, RowToDepth(m_edges[kLesUpper]) - RowToDepth(m_edges[kLesLower]));
    dc->TextOut(labelX, (m_edges[kLesUpper] + m_edges[kLesLower]) / 2 - 7, text);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldBrush);
    dc->SetTextColor(RGB(0, 0, 0));
}

void CAnatomyDiagram::Draw(CDC* dc, CDC* layer, COLORREF wall, const char* upper, const char* lower)
{
    CDC* still = layer ? layer : dc;
    if (m_layerStale || !layer) {
        DrawBackground(still, wall);
        DrawLadder(still);
        DrawEdges(still, upper, lower);
        m_layerStale = false;
    }
    if (layer)
        dc->BitBlt(0, 0, m_layout.rect.Width(), m_layout.rect.Height(), layer, 0, 0, SRCCOPY);
    DrawPressures(dc);
}

void CAnatomyDiagram::DrawEsophagus(CDC* dc, CDC* layer)
{
    StoreLandmarkDepths();
    Draw(dc, layer, RGB(45, 97, 174), "UES", "LES");
}

// The anorectal edges are shown with their depths; the oesophageal landmark depths stay.
void CAnatomyDiagram::DrawAnorectum(CDC* dc, CDC* layer, float)
{
    Draw(dc, layer, RGB(174, 97, 45), "RECTUM", "HPZ");
}
