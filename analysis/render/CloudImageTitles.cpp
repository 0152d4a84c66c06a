// The frame of a mark's analysis window with its class box and class texts, the DCI box of an
// analysed swallow, and the region edge lines of the open frame.
#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/shell/hrmdisplaystruct.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"

namespace {

// Decided by exclusion: a kind that is empty or unknown counts as a swallow.
bool IsSwallow(const CString& kind)
{
    return kind.Left(13) != "Rest Pressure" && kind.Left(11) != "Define Mark" && kind.Left(12) != "Deep Breathe" &&
           kind.Left(13) != "UES Manometry";
}

// Leaves the text white and the ground transparent instead of restoring what was set before, so
// callers that need other settings must set them afterwards.
void DrawClassText(CDC* dc, int x, int y, const CString& text)
{
    dc->SetBkMode(OPAQUE);
    dc->SetTextColor(RGB(255, 0, 0));
    dc->SetBkColor(RGB(255, 255, 0));
    dc->TextOut(x, y, text);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
}

}  // namespace

// An empty string stands for another test type, an index out of range or a code outside 100 to
// 105.
CString CCloudImage::GetPeristalsisText(int i)
{
    if (g_testType != "食管测压" || i < 0 || i >= kMarkRecordCount)
        return CString();
    switch (g_esoResults[i].m_contractionCode) {
    case 100: return "蠕动收缩";
    case 101: return "同步收缩";
    case 102: return "小缺损";
    case 103: return "大缺损";
    case 104: return "无效蠕动";
    case 105: return "无效吞咽";
    default: return CString();
    }
}

// The index may reach into the larger colon range, so results of the other tests are read only
// after the narrower check further down. For the active mark the class box is also published for
// the window to use.
void CCloudImage::DrawMarkTitles(CDC* dc, int xa, int xb, int i)
{
    if (i < 0 || i >= kColonMarkRecordCount)
        return;
    const int top = m_imageTop, bottom = m_imageBottom;
    const bool active = g_markAnalysisActive[i];
    const COLORREF colour = active ? RGB(255, 0, 0) : RGB(204, 204, 204);
    CPen pen(PS_SOLID, active ? 4 : 2, colour);
    CBrush brush(colour);
    CPen* old = dc->SelectObject(&pen);
    const POINT frame[5] = {{xa, top}, {xb, top}, {xb, bottom - top}, {xa, bottom - top}, {xa, top}};
    dc->Polyline(frame, 5);
    if (active) {
        const POINT box[5] = {{xb, top}, {xb - 15, top}, {xb - 15, top + 15}, {xb, top + 15}, {xb, top}};
        // The old region has to be released before the same object can take a new one.
        g_classBoxRgn.DeleteObject();
        g_classBoxRgn.CreatePolygonRgn(box, 5, ALTERNATE);
        // Set before DrawLandmarkEdges is called below, which draws nothing while this is 0.
        g_classBoxShown = 1;
        g_classTextX = xb - 62;
    }
    dc->FillSolidRect(xb - 15, top, 15, 15, colour);
    dc->SelectObject(old);

    // Beyond kMarkRecordCount only colon marks exist; this return keeps the oesophageal lookup
    // that follows within its range.
    if (i >= kMarkRecordCount && g_testType != "结肠测压")
        return;
    const bool swallow = g_testType == "食管测压" && IsSwallow(g_esoResults[i].m_markKind);
    if (swallow)
        DrawClassText(dc, xb - 62, top, GetPeristalsisText(i));
    // The 2012 standard has its own box with break texts. The other standards share the 2014 form,
    // 2 pixels wider on each side.
    if (swallow && (g_showAnalysisMarks || active)) {
        if (g_diagnosisStandard == 2012)
            DrawSwallowMetrics(dc, xa, xb, i, 2012, true);
        else
            DrawSwallowMetrics(dc, xa - 2, xb + 2, i, 2014, false);
    }
    if (g_testType == "食管测压")
        DrawLandmarkEdges(dc, i, xa, xb);
    if (g_analysisSetup.ageMode == 3 && g_testType == "肛直肠测压" && i < kMarkRecordCount &&
        g_anoResults[i].m_excluded == 1)
        DrawClassText(dc, xb - 62, top, "     A     ");
    if (g_testType == "结肠测压") {
        switch (g_colResults[i].m_resultCode) {
        case 101: DrawClassText(dc, xb - 62, top, "晨起反射"); break;
        // One character longer than the other texts, so it starts 12 pixels further left.
        case 102: DrawClassText(dc, xb - 74, top, "胃结肠反射"); break;
        case 103: DrawClassText(dc, xb - 62, top, "无效蠕动"); break;
        // Any other code, including an unset one, is shown as a peristaltic contraction.
        default: DrawClassText(dc, xb - 62, top, "蠕动收缩"); break;
        }
    }
}

// Draws the box from the transition zone down to the LES, its value and a green arrow on the
// right. The edges come from the region lines, so they must have their view positions by now.
void CCloudImage::DrawSwallowMetrics(CDC* dc, int xa, int xb, int i, int version, bool showBreaks)
{
    const CESOProperty& r = g_esoResults[i];
    // Under the 2012 standard codes from 104 up, the ineffective ones, get no box.
    if (!g_analysed || !g_hrmDisplay.dciShown || (version == 2012 && r.m_contractionCode >= 104))
        return;
    const COLORREF colour = version == 2012 ? g_dciColor : RGB(255, 255, 0);
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    const regionline* lines = g_eventRegions[i].m_regionLines;
    const int yTop = lines[CRegionProperty::kTransitionZone].m_viewPosition;
    // The 2012 box ends at the upper edge of the LES, the later one at the lower edge.
    const int yBot = lines[version == 2012 ? CRegionProperty::kLesUpperEdge : CRegionProperty::kLesLowerEdge].m_viewPosition;
    // The three right-hand strokes begin 2 pixels outside xb, which leaves a gap between them and
    // the rest of the box.
    const POINT segments[6][2] = {{{xb + 2, yTop}, {xb + 7, yTop}}, {{xb + 7, yTop}, {xb + 7, yBot}},
                                  {{xb + 7, yBot}, {xb + 2, yBot}}, {{xa - 5, yTop}, {xb, yTop}},
                                  {{xa - 5, yBot}, {xb, yBot}},     {{xa - 5, yTop}, {xa - 5, yBot}}};
    for (const auto& s : segments) {
        dc->MoveTo(s[0]);
        dc->LineTo(s[1]);
    }
    const float value = version == 2012 ? r.m_dci2012 : r.m_dci;
    CString text;
    // The spelling has to match the stored mark kind exactly, or the value would be labelled DCI.
    text.Format(r.m_markKind == "Continous Swallow" ? "MRS=%.1f" : "DCI=%4.1f", value);
    dc->SetTextColor(colour);
    if (version == 2012)
        dc->TextOut(xb - 75, yTop, text);
    else
        dc->TextOut(xb, yTop + 10, text);
    if (showBreaks) {
        // Breaks under 2 cm are not mentioned; 2 to 5 cm inclusive is small and more is large.
        if (r.m_breakLength >= 2.0f) {
            text.Format(r.m_breakLength <= 5.0f ? "小缺损=%4.1fcm" : "大缺损=%4.1fcm", r.m_breakLength);
            dc->TextOut(xb - 75, yTop + 20, text);
        }
        for (bool multi : r.m_multiPeak)
            if (multi) {
                dc->TextOut(xb - 75, yTop + 40, "多峰");
                // One text is enough, however many channels have several peaks.
                break;
            }
    }
    // Halfway between the transition zone and the upper LES edge under both standards: 200 and 400
    // give 300.
    const int mid = (lines[CRegionProperty::kLesUpperEdge].m_viewPosition - yTop) / 2 + yTop;
    const POINT arrow[6] = {{xb + 7, mid},      {xb + 17, mid - 5}, {xb + 37, mid - 5},
                            {xb + 37, mid + 5}, {xb + 17, mid + 5}, {xb + 7, mid}};
    CRgn region;
    region.CreatePolygonRgn(arrow, 6, ALTERNATE);
    CBrush green(RGB(0, 255, 0));
    dc->FillRgn(&region, &green);
    dc->Polyline(arrow, 6);
    dc->SelectObject(old);
}

// Serves only the active mark whose frame is open.
void CCloudImage::DrawLandmarkEdges(CDC* dc, int i, int xa, int xb)
{
    if (i < 0 || i >= kMarkRecordCount || !g_markAnalysisActive[i] || !g_classBoxShown)
        return;
    CPen grey(PS_DASHDOT, 1, RGB(204, 204, 204));
    CPen red(PS_SOLID, 4, RGB(255, 0, 0));
    // Fetched up front because the loop changes pens for each edge, and the original must be
    // selected again before grey and red are destroyed.
    CPen* old = dc->GetCurrentPen();
    const regionline* lines = g_eventRegions[i].m_regionLines;
    const CString& kind = g_esoResults[i].m_markKind;
    // The kind decides which edges apply: UES manometry has the two UES edges only, and resting
    // pressure leaves out the transition zone. These comparisons are exact, not by prefix.
    const struct {
        int line;
        const char* format;
        bool shown;
    } edges[5] = {{CRegionProperty::kUesUpperEdge, "UES上缘%.1fcm", true},
                  {CRegionProperty::kUesLowerEdge, "UES下缘%.1fcm", true},
                  {CRegionProperty::kTransitionZone, "TZ %.1fcm", kind != "Rest Pressure" && kind != "UES Manometry"},
                  {CRegionProperty::kLesUpperEdge, "LES上缘%.1fcm", kind != "UES Manometry"},
                  {CRegionProperty::kLesLowerEdge, "LES下缘%.1fcm", kind != "UES Manometry"}};
    CString text;
    for (const auto& edge : edges) {
        if (!edge.shown)
            continue;
        const regionline& line = lines[edge.line];
        const int y = line.m_viewPosition;
        // A moved edge is drawn in grey across the whole picture at its dragged height and without
        // text. The others stay red within the frame, with their depth at its right side.
        if (line.m_moved) {
            dc->SelectObject(&grey);
            dc->MoveTo(0, y + g_eventRegions[i].m_dragOffset);
            dc->LineTo(m_width, y + g_eventRegions[i].m_dragOffset);
        } else {
            dc->SelectObject(&red);
            text.Format(edge.format, line.m_depth);
            dc->TextOut(xb, y, text);
            dc->MoveTo(xa, y);
            dc->LineTo(xb, y);
        }
    }
    dc->SelectObject(old);
}
