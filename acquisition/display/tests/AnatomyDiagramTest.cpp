// The anatomy diagram on its own: the default layout of the landmarks, the drag rules, rows to
// depths, and the band, curve, rings and labels it draws where the landmarks say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingSettings.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/shell/ShellGlobals.h"
#include "platform/gdi/TextOutRecord.h"
#include "platform/ui/CWinApp.h"

namespace {

using D = CAnatomyDiagram;
constexpr COLORREF kPink = D::kDiagramBackground;

class AnatomyDiagramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureApplication();
        if (!g_listFont.GetSafeHandle())
            g_listFont.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Arial");
        g_hrmDisplay = hrmdisplaystruct();
        g_evenSensorSpacing = 0;
        g_catheterModel = "K36";
        g_pressureDecimals = 0;
        ASSERT_TRUE(m_dc.Create(nullptr, 300, 640, 0xFFFFFF));
        ASSERT_TRUE(m_layer.Create(nullptr, 300, 640, 0xFFFFFF));
    }

    void TearDown() override
    {
        g_hrmDisplay = hrmdisplaystruct();
        g_rowColours.clear();
        g_channelNewest.clear();
        g_channelShownFlags.clear();
        g_sensorSpacing.clear();
        g_catheterModel = "";
    }

    // count sensors 15 rows apart, depths falling by `step` cm a sensor from 60 cm.
    void Make(int count, float step = 1.0f, float spacing = 15, CSize screen = CSize(1024, 768),
              CRect rect = CRect(0, 0, 300, 640))
    {
        m_count = count;
        for (int i = 0; i <= count; ++i) {
            g_sensorRows[i] = (float)i * spacing;
            g_displayDepths[i] = g_displayDepths2[i] = 60.0f - step * (float)i;
        }
        g_catheterDepth = g_displayDepths[0];
        const int top = screen.cy * 10 / 768 + 5, rows = (int)(g_sensorRows[count] - g_sensorRows[1] + 1);
        g_rowColours.assign(rows, RGB(0, 128, 255));
        g_channelNewest.assign(count, 0);
        g_channelShownFlags.assign(count, 1);
        g_sensorSpacing.assign(count, 1.0f);
        m_diagram = std::make_unique<D>(
            foodstruct{rect, screen.cx, screen.cy, top, top + rows, top, top + rows, count, 700, rows, m_handles},
            diagramstate{m_dragging, m_shown, m_shifts, &m_pipLow, &m_pipHigh, &m_ringTable});
    }

    // One landmark dragged by dy rows, as the window's mouse move leaves it.
    void Drag(int line, int dy, bool anorectal = false)
    {
        std::fill(std::begin(m_dragging), std::end(m_dragging), 0);
        m_dragging[line] = 1;
        m_shifts[line] = dy;
        m_diagram->UpdateLandmarks(anorectal);
        m_dragging[line] = 0;
    }

    void ShowAll() { std::fill(std::begin(m_shown), std::end(m_shown), 1); }
    COLORREF Pixel(int x, int y) { return m_dc.dc.GetPixel(x, y); }

    CRect BoxOf(const CString& text, int x, int y)
    {
        CFont* font = m_dc.dc.SelectObject(&g_listFont);
        const CSize size = m_dc.dc.GetTextExtent(text);
        m_dc.dc.SelectObject(font);
        return CRect(x, y, x + size.cx, y + size.cy);
    }

    // The texts a draw wrote on both layers, each with its box: the landmarks' (red and blue)
    // and the depth labels (each once). Every text stands whole inside the diagram of `size`,
    // the landmarks' right of the tube.
    struct Drawn {
        CRect box;
        COLORREF colour;
        CString text;
    };
    struct DrawnTexts {
        std::vector<Drawn> landmarks, labels;
    };
    template <class Draw>
    DrawnTexts TextsDrawn(Draw draw, CSize size)
    {
        TextOutLog still, live;
        m_layer.dc.SetTextLog(&still);
        m_dc.dc.SetTextLog(&live);
        draw();
        m_layer.dc.SetTextLog(nullptr);
        m_dc.dc.SetTextLog(nullptr);
        DrawnTexts drawn;
        still.insert(still.end(), live.begin(), live.end());
        for (const TextOutRecord& r : still) {
            const CRect box = BoxOf(r.text, r.x, r.y);
            EXPECT_TRUE(box.left >= 0 && box.right <= size.cx - 2 && box.top >= 0 && box.bottom <= size.cy)
                << r.text << " at " << r.x << "," << r.y;
            auto& labels = drawn.labels;
            if (r.textColor == RGB(255, 0, 0) || r.textColor == RGB(0, 0, 255)) {
                EXPECT_GE(box.left, m_diagram->Layout().R0 + 3) << r.text << " on the tube";
                drawn.landmarks.push_back({box, r.textColor, r.text});
            } else if (r.text.Find(" P") >= 0 &&
                       std::none_of(labels.begin(), labels.end(), [&](const Drawn& l) { return l.box == box; })) {
                labels.push_back({box, r.textColor, r.text});
            }
        }
        return drawn;
    }

    // No two landmark texts meet, and none meets a box of `kept`.
    static void ExpectApart(const std::vector<Drawn>& landmarks, const std::vector<CRect>& kept)
    {
        CRect cut;
        for (size_t i = 0; i < landmarks.size(); ++i) {
            for (size_t k = i + 1; k < landmarks.size(); ++k)
                EXPECT_FALSE(cut.IntersectRect(&landmarks[i].box, &landmarks[k].box))
                    << landmarks[i].text << " and " << landmarks[k].text;
            for (const CRect& other : kept)
                EXPECT_FALSE(cut.IntersectRect(&landmarks[i].box, &other)) << landmarks[i].text;
        }
    }

    // The first pixel in the box of none of the colours `own`; (-1, -1) where there is none.
    CPoint Covered(const CRect& box, std::initializer_list<COLORREF> own)
    {
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (std::find(own.begin(), own.end(), Pixel(x, y)) == own.end())
                    return CPoint(x, y);
        return CPoint(-1, -1);
    }

    // The oesophageal drawing with every landmark shown, judged as EsophagusTextsStayWholeAndApart
    // tells.
    void ExpectEsophagusTexts(CSize size, size_t labelCount)
    {
        const auto [landmarks, labels] = TextsDrawn([&] { m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc); }, size);
        const D& d = *m_diagram;
        const D::Measures& m = d.Layout();
        EXPECT_EQ(14u, landmarks.size()) << "four edges' depths, five boxes' names and values";
        std::vector<CRect> handles;
        const struct { int outline, line, row; float depth; } edges[4] = {
            {D::kUesUpperHandle, D::kLineUesUpper, d.UesUpperRow(), g_uesUpperEdge},
            {D::kUesLowerHandle, D::kLineUesLower, d.UesLowerRow(), g_uesLowerEdge},
            {D::kLesUpperHandle, D::kLineLesUpper, d.LesUpperRow(), g_lesUpperEdge},
            {D::kLesLowerHandle, D::kLineLesLower, d.LesLowerRow(), g_lesLowerEdge}};
        for (const auto& e : edges) {
            const int left = m_handles[e.outline][0].x;
            const CRect handle(left, e.row - m.F, left + 2 * m.F, e.row + m.F);
            handles.push_back(handle);
            EXPECT_EQ(RGB(255, 0, 0), Pixel(left + m.F, e.row)) << "the handle's circle on its edge";
            for (int y = handle.top; y < handle.bottom; ++y)
                for (int x = handle.left; x < handle.right; ++x) {
                    if (Pixel(x, y) == RGB(255, 0, 0)) {
                        ASSERT_EQ(e.line, d.LineAt(x, y)) << "a press on the drawn circle at " << x << "," << y;
                    }
                }
            // Its depth right of it in its rows, or just above or below it.
            CString depth;
            depth.Format("%.2f", e.depth);
            const auto text = std::find_if(landmarks.begin(), landmarks.end(),
                                           [&](const Drawn& t) { return t.text == depth && t.colour == RGB(255, 0, 0); });
            ASSERT_NE(landmarks.end(), text) << depth;
            const CRect& box = text->box;
            const bool right = box.left >= handle.right && box.left <= handle.right + 6 && box.top < handle.bottom &&
                               box.bottom > handle.top;
            const bool over = box.left <= handle.right + 6 && box.right > handle.left &&
                              (std::abs((int)(box.top - handle.bottom)) <= 3 || std::abs((int)(handle.top - box.bottom)) <= 3);
            EXPECT_TRUE(right || over) << depth << " at " << box.left << "," << box.top << ", its circle at "
                                       << handle.left << "," << handle.top;
        }
        ExpectApart(landmarks, handles);
        // What stands in a text's box or on a handle is its own: no digit of a pressure there.
        for (const Drawn& t : landmarks) {
            const CPoint at = Covered(t.box, {RGB(255, 255, 255), t.colour});
            EXPECT_EQ(-1, at.x) << t.text << " covered at " << at.x << "," << at.y;
        }
        // The pressures, drawn over the layer, leave every handle as the layer has it.
        for (const CRect& handle : handles)
            for (int y = handle.top; y < handle.bottom; ++y)
                for (int x = handle.left; x < handle.right; ++x) {
                    ASSERT_EQ(m_layer.dc.GetPixel(x, y), Pixel(x, y)) << "a pressure on an edge handle at " << x << "," << y;
                }
        EXPECT_EQ(labelCount, labels.size());
        for (const Drawn& label : labels) {
            const CPoint at = Covered(label.box, {RGB(255, 255, 255), label.colour});
            EXPECT_EQ(-1, at.x) << label.text << " covered at " << at.x << "," << at.y;
        }
    }

    CPoint m_handles[13][4] = {};
    BYTE m_dragging[9] = {};
    BYTE m_shown[10] = {};
    int m_shifts[9] = {};
    int m_pipLow = 0, m_pipHigh = 0;
    std::vector<std::vector<int>> m_ringTable;
    std::unique_ptr<D> m_diagram;
    int m_count = 0;
    CBackBuffer m_dc, m_layer;
};

TEST_F(AnatomyDiagramTest, DefaultLayoutPutsTheLandmarksInPlace)
{
    Make(36);
    const D& d = *m_diagram;
    const D::Measures& m = d.Layout();
    EXPECT_EQ(d.SpanTop(), m_handles[D::kUesLeftWall][0].y) << "the UES walls start at the span top";
    EXPECT_EQ(d.SpanBottom() - m.E, m_handles[D::kLesLeftWall][0].y) << "the LES walls end E rows above the bottom";
    EXPECT_EQ(d.SpanBottom() - m.E - m.d20, d.LesLowerRow());
    EXPECT_EQ((d.UesLowerRow() + d.LesUpperRow()) / 2, d.BoxTop(D::kTzBox) + m.Hb / 2);
    EXPECT_EQ(d.SpanBottom() - m.Hb, d.BoxTop(D::kGasBox) + m.Hb / 2);
    EXPECT_GE(d.BoxTop(D::kPipBox), d.BoxBottom(D::kTzBox)) << "the PIP stays below the TZ";
    EXPECT_EQ(d.LesUpperRow() - m.F, d.BoxTop(D::kLesUpperHandle));
    for (int s : m_shifts)
        EXPECT_EQ(0, s);
    // The landmark depths follow the rows.
    EXPECT_FLOAT_EQ(d.RowToDepth(d.LesLowerRow()), g_lesLowerEdge);
    EXPECT_FLOAT_EQ(d.RowToDepth(d.UesUpperRow()), g_uesUpperEdge);
}

TEST_F(AnatomyDiagramTest, DragsStopAtTheSpanAndTheNeighbouringEdges)
{
    Make(36);
    const int F = m_diagram->Layout().F, d20 = m_diagram->Layout().d20;
    const D& d = *m_diagram;
    const int top = d.SpanTop(), bottom = d.SpanBottom();

    Drag(D::kLineUesUpper, -1000);
    EXPECT_EQ(top, d.UesUpperRow());
    EXPECT_EQ(top - d20, m_handles[D::kUesRightWall][0].y);
    EXPECT_EQ(top - F, d.BoxTop(D::kUesUpperHandle)) << "the handle follows the corrected edge";

    const int thickness = d.UesLowerRow() - d.UesUpperRow();
    Drag(D::kLineUes, 30);
    Drag(D::kLineUes, -1000);
    EXPECT_EQ(top, d.UesUpperRow());
    EXPECT_EQ(thickness, d.UesLowerRow() - d.UesUpperRow()) << "the whole UES moves";

    Drag(D::kLineLesLower, 1000);
    EXPECT_EQ(bottom, d.LesLowerRow());
    Drag(D::kLineLesLower, -1000);
    EXPECT_EQ(d.LesUpperRow() + 2 * F, d.LesLowerRow()) << "a sphincter keeps 2F rows";

    Drag(D::kLineLesUpper, -1000);
    EXPECT_EQ(d.UesLowerRow() + 2 * F, d.LesUpperRow()) << "the LES stops 2F below the UES";
    EXPECT_EQ(d.BoxBottom(D::kUesLowerHandle), d.BoxTop(D::kLesUpperHandle));

    Drag(D::kLineLes, 200);
    const int lesThickness = d.LesLowerRow() - d.LesUpperRow();
    Drag(D::kLineLes, -1000);
    EXPECT_EQ(d.UesLowerRow() + 2 * F, d.LesUpperRow());
    EXPECT_EQ(lesThickness, d.LesLowerRow() - d.LesUpperRow());

    Drag(D::kLineUesLower, 1000);
    EXPECT_EQ(d.LesUpperRow() - 2 * F, d.UesLowerRow());
    EXPECT_GE(d.BoxTop(D::kTzBox), d.BoxBottom(D::kUesLowerHandle)) << "the TZ is pushed along";

    Drag(D::kLineTz, -1000);
    Drag(D::kLinePip, -1000);
    EXPECT_EQ(d.BoxBottom(D::kTzBox), d.BoxTop(D::kPipBox)) << "the PIP stops at the TZ bottom";
    Drag(D::kLineGas, -1000);
    EXPECT_EQ(d.BoxBottom(D::kLesBox), d.BoxTop(D::kGasBox)) << "the GAS stops at the LES box";
}

TEST_F(AnatomyDiagramTest, RowsToDepthsByTheTruncatedSpan)
{
    Make(36, 0.7f);  // 24.5 cm counts as 24 cm
    const D& d = *m_diagram;
    EXPECT_FLOAT_EQ(g_catheterDepth, d.RowToDepth(d.SpanBottom()));
    EXPECT_FLOAT_EQ(g_catheterDepth - 24.0f, d.RowToDepth(d.SpanTop()));
    // Spans under 1 cm and single sensors: the PIP rules and its window divide by nothing.
    for (const auto& c : {std::pair{36, 0.01f}, std::pair{1, 1.0f}, std::pair{2, 0.0f}}) {
        Make(c.first, c.second);
        Drag(D::kLinePip, -1000);
        m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc);
        EXPECT_TRUE(std::isfinite(m_diagram->RowToDepth(m_diagram->SpanTop())));
    }
}

TEST_F(AnatomyDiagramTest, EsophagusDrawsEdgesBandCurveAndRingsWhereTheyBelong)
{
    Make(36);
    ShowAll();
    const D& d = *m_diagram;
    const D::Measures& m = d.Layout();
    const int bandX = m.X0 + m.A + m.Bi, gapX = bandX + m.S + 2;
    const int sensor = 20, row = d.SensorRow(sensor);
    m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc);
    EXPECT_EQ(RGB(255, 0, 0), Pixel(m.R0 + m.l + m.F, d.LesUpperRow())) << "edge marker on its row";
    EXPECT_EQ(D::kWallColour, Pixel(m.L + 1, m_handles[D::kUesLeftWall][0].y + m.d20 + 5));
    EXPECT_EQ(RGB(255, 255, 255), Pixel(m.L - 3, d.SensorRow(11))) << "outside the tube";
    EXPECT_EQ(kPink, Pixel(m.L - 3, d.SpanBottom() + 12)) << "the stomach below the LES";
    EXPECT_EQ(kPink, Pixel(bandX + m.S + m.G + 1, row)) << "no band while it is off";
    // The depth labels as they stand before the band and the curve are drawn.
    const int labelled = d.SensorRow(19);
    CFont* font = m_dc.dc.SelectObject(&g_listFont);
    const CSize text = m_dc.dc.GetTextExtent("41.0 P20");
    m_dc.dc.SelectObject(font);
    ASSERT_GT(m.X0 - 4 + text.cx, bandX + 2) << "the label reaches over the first strip";
    auto labelPixels = [&] {
        std::vector<COLORREF> pixels;
        for (int y = labelled - 8; y < labelled - 8 + text.cy; ++y)
            for (int x = m.X0 - 4; x < m.X0 - 4 + text.cx; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> label = labelPixels();

    // The band repeats each row's colour in both strips; the curve runs on the catheter at 0.
    g_hrmDisplay.pressureColourBand = g_hrmDisplay.pressureCurves = 1;
    for (int r = 0; r < (int)g_rowColours.size(); ++r)
        g_rowColours[r] = RGB(r % 256, 40, 200);
    m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc);
    for (int r : {0, 100, (int)g_rowColours.size() - 1}) {
        const int y = d.SpanBottom() - 1 - r;
        EXPECT_EQ(g_rowColours[r], Pixel(bandX + m.S + m.G + 1, y)) << r;
    }
    EXPECT_EQ(g_rowColours[100], Pixel(bandX + 1, d.SpanBottom() - 1 - 100)) << "between two labels";
    // A label stays whole over the band's first strip: the second shows the row's colour.
    EXPECT_TRUE(label == labelPixels()) << "41.0 P20 over the band";
    ASSERT_EQ(11u * 35, d.CurvePoints().size());
    EXPECT_EQ(D::kCurveColour, Pixel(m.xc, row));
    EXPECT_EQ(kPink, Pixel(gapX, row)) << "no rings while they are off";

    // 150 mmHg is drawn where 100 is, -20 where -10 is; a hidden sensor counts 0.
    g_channelNewest[sensor] = 150;
    g_channelNewest[sensor + 1] = 100;
    g_channelNewest[sensor + 2] = -20;
    g_channelNewest[sensor + 3] = -10;
    g_sensorShown[sensor + 4] = false;
    g_channelNewest[sensor + 4] = 80;
    m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc);
    auto controlX = [&](int i) { return d.CurvePoints()[11 * i].x; };
    const int full = (int)(100 * ((float)(m.xc - bandX - 1) / 100.0f));
    EXPECT_EQ(full, controlX(sensor));
    EXPECT_EQ(full, controlX(sensor + 1));
    EXPECT_EQ(controlX(sensor + 3), controlX(sensor + 2));
    EXPECT_EQ(0, controlX(sensor + 4));
    EXPECT_EQ(D::kCurveColour, Pixel(m.xc + full, d.SensorRow(sensor + 1)));

    // Rings from the last curve fill the lumen in the colours of their rows.
    std::fill(g_channelNewest.begin(), g_channelNewest.end(), 0);
    std::fill(g_rowColours.begin(), g_rowColours.end(), RGB(10, 220, 30));
    m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc);
    g_hrmDisplay.esophagealView3D = 1;
    m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc);
    EXPECT_EQ(RGB(10, 220, 30), Pixel(gapX, row));
}

TEST_F(AnatomyDiagramTest, RingsNeedACurveBuiltFirst)
{
    Make(12);
    g_hrmDisplay.esophagealView3D = 1;
    m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc);
    m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc);
    const D::Measures& m = m_diagram->Layout();
    EXPECT_EQ(kPink, Pixel(m.X0 + m.A + m.Bi + m.S + 2, m_diagram->SensorRow(6)));
}

TEST_F(AnatomyDiagramTest, CurveHasElevenPointsPerSensorGap)
{
    for (const auto& c : {std::pair{1, 0}, std::pair{2, 11}, std::pair{3, 22}, std::pair{12, 121}, std::pair{36, 385}}) {
        Make(c.first);
        g_hrmDisplay.pressureCurves = 1;
        m_diagram->DrawEsophagus(&m_dc.dc, &m_layer.dc);
        EXPECT_EQ((size_t)c.second, m_diagram->CurvePoints().size()) << c.first;
        // Each segment starts on its sensor's control point.
        for (int i = 0; i + 1 < c.first; ++i)
            EXPECT_EQ(m_diagram->SensorRow(i), m_diagram->CurvePoints()[11 * i].y) << c.first << " " << i;
    }
}

TEST_F(AnatomyDiagramTest, AnorectumLabelsCurveAndSphincterRules)
{
    Make(24, 0.5f);
    ShowAll();
    TextOutLog log;
    m_layer.dc.SetTextLog(&log);
    m_diagram->DrawAnorectum(&m_dc.dc, &m_layer.dc, 15.0f);
    std::set<CString> labels;
    for (const TextOutRecord& r : log)
        if (r.text.Find(" P") >= 0)
            labels.insert(r.text.Mid(r.text.Find(" P") + 1));
    EXPECT_EQ((std::set<CString>{"P24", "P20", "P15", "P10", "P5", "P4", "P1"}), labels);
    // The bottom channel carries the most proximal position and the highest number.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const TextOutRecord& r) { return r.text == "-9.0 P24"; }));
    m_layer.dc.SetTextLog(nullptr);

    // The curve is unscaled: 30 mmHg lies 30 pixels right of the catheter.
    const D& d = *m_diagram;
    const D::Measures& m = d.Layout();
    g_channelNewest[12] = 30;
    m_diagram->DrawAnorectum(&m_dc.dc, &m_layer.dc, 15.0f);
    EXPECT_EQ(30, d.CurvePoints()[11 * 12].x);
    EXPECT_EQ(D::kCurveColour, Pixel(m.xa + 30, d.SensorRow(12)));
    EXPECT_EQ(g_rowColours[0], Pixel(m.X0 + m.A + m.Bi + m.S + m.G + 1, d.SpanBottom() - 1)) << "the band is always on";

    // The proximal edge stops 2F below the hidden UES lower edge; the peak box moves alone.
    const int F = m.F;
    Drag(D::kLineLesUpper, -1000, true);
    EXPECT_EQ(d.UesLowerRow() + 2 * F, d.LesUpperRow());
    const int walls = m_handles[D::kLesLeftWall][0].y, box = d.BoxTop(D::kLesBox);
    Drag(D::kLineLes, 10, true);
    EXPECT_EQ(walls, m_handles[D::kLesLeftWall][0].y);
    EXPECT_EQ(box + 10, d.BoxTop(D::kLesBox));
}

// An eight-sensor anorectal catheter with every landmark shown, laid out as the window does on
// the smallest screen and on a large one: each text whole inside the diagram; the landmarks'
// texts right of the tube, apart from each other, from the sensors' pressures and from the edge
// handles; the depth labels covered neither by the walls and outlines nor by the band.
TEST_F(AnatomyDiagramTest, AnorectumTextsStayWholeAndApart)
{
    struct Screen {
        int w, h, width, height, spacing;
    };
    for (const Screen s : {Screen{1024, 768, 164, 613, 80}, Screen{1600, 1000, 257, 832, 110}}) {
        SCOPED_TRACE(s.w);
        ASSERT_TRUE(m_dc.Create(nullptr, s.width, s.height, 0xFFFFFF));
        ASSERT_TRUE(m_layer.Create(nullptr, s.width, s.height, 0xFFFFFF));
        Make(8, 1.0f, s.spacing, CSize(s.w, s.h), CRect(0, 0, s.width, s.height));
        ShowAll();
        g_channelNewest = {-5, -5, 30, 30, 30, -3, 100, 3};
        const auto [landmarks, labels] =
            TextsDrawn([&] { m_diagram->DrawAnorectum(&m_dc.dc, &m_layer.dc, 15.0f); }, CSize(s.width, s.height));

        const D& d = *m_diagram;
        const D::Measures& m = d.Layout();
        EXPECT_EQ(10u, landmarks.size()) << "the edges, the rectum, the peak with its three values, the outside";
        std::vector<CRect> kept;
        for (int i = 0; i < 8; ++i)
            kept.push_back(BoxOf(d.AnorectalPressureText(i, (float)g_channelNewest[i]), m.R0 + m.l + m.F, d.SensorRow(i) - 8));
        for (int outline : {D::kLesUpperHandle, D::kLesLowerHandle})
            kept.emplace_back(m_handles[outline][0].x, d.BoxTop(outline), m_handles[outline][2].x, d.BoxBottom(outline));
        ExpectApart(landmarks, kept);
        EXPECT_EQ(8u, labels.size());
        for (const Drawn& label : labels) {
            const CPoint at = Covered(label.box, {RGB(255, 255, 255), label.colour});
            EXPECT_EQ(-1, at.x) << label.text << " covered at " << at.x << "," << at.y;
        }
    }
}

// The 24-channel water and the 36-channel solid oesophageal catheter with every landmark shown,
// laid out as the window does on the smallest screen and on a large one, with pressures of no
// and of one decimal, before and after edges are dragged: each text whole inside the diagram;
// the landmarks' texts right of the tube, apart from each other and from the edge handles, on
// white that no pressure digit and no line crosses; each edge's depth beside its circle; every
// circle drawn on its edge, with no pressure digit on it, and a press anywhere on it grabs its
// edge; the depth labels covered by nothing.
TEST_F(AnatomyDiagramTest, EsophagusTextsStayWholeAndApart)
{
    struct Screen {
        int w, h, width, height;
    };
    struct Moved {
        int line, dy;
        const char* name;
    };
    // One after another, each from where the one before left the landmarks.
    const Moved drags[] = {{-1, 0, "as laid out"},
                          {D::kLineLesLower, -15, "the LES lower edge 15 rows up"},
                          {D::kLineLesLower, -1000, "the LES lower edge up to its upper edge"},
                          {D::kLineLesLower, 1000, "the LES lower edge down to the span bottom"},
                          {D::kLineUesUpper, -1000, "the UES upper edge up to the span top"},
                          {D::kLineUesLower, 1000, "the UES lower edge down to the LES"}};
    for (const Screen s : {Screen{1024, 768, 164, 613}, Screen{1600, 1000, 257, 832}})
        for (int count : {24, 36})
            for (int decimals : {0, 1}) {
                g_pressureDecimals = decimals;
                ASSERT_TRUE(m_dc.Create(nullptr, s.width, s.height, 0xFFFFFF));
                ASSERT_TRUE(m_layer.Create(nullptr, s.width, s.height, 0xFFFFFF));
                // The window's span: from its top margin to the band's bottom, one cm a sensor.
                const int spanTop = s.h * 10 / 768 + 5, spanRows = s.height - s.h * 35 / 768 - spanTop;
                Make(count, 1.0f, (float)spanRows / (float)(count - 1), CSize(s.w, s.h),
                     CRect(0, 0, s.width, s.height));
                ShowAll();
                for (int i = 0; i < count; ++i)
                    g_channelNewest[i] = std::vector<int>{-12, 188, 5, 60}[i % 4];
                for (const Moved& drag : drags) {
                    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h << ", " << count << " sensors, "
                                                    << decimals << " decimals, " << drag.name);
                    if (drag.line >= 0)
                        Drag(drag.line, drag.dy);
                    ExpectEsophagusTexts(CSize(s.width, s.height), count == 36 ? 8u : 5u);
                }
            }
}

TEST_F(AnatomyDiagramTest, ThreeDRingRowsPrintTheirRingValues)
{
    Make(12);
    EXPECT_EQ(CString("23"), m_diagram->AnorectalPressureText(3, 23.4f));
    g_catheterModel = "KA-3D";
    g_matrixLeadCount = 2;
    g_matrixRingEnd = 8;
    g_matrixRingWidth = 8;
    m_ringTable.assign(12, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(CString("23 (1,2,3,4,5,6,7,8)-N50"), m_diagram->AnorectalPressureText(4, 23.0f));
    EXPECT_EQ(CString("7"), m_diagram->AnorectalPressureText(1, 7.0f)) << "a single sensor before the rings";
    EXPECT_EQ(CString("7"), m_diagram->AnorectalPressureText(7, 7.0f)) << "a single sensor after the rings";
    g_catheterModel = "KT7702-02-3D";
    EXPECT_EQ(CString("7 (3,6)-N34"), m_diagram->AnorectalPressureText(1, 7.0f));
    g_matrixLeadCount = g_matrixRingEnd = g_matrixRingWidth = 0;
}

} // namespace
