// Annotations of a mark's analysis frame: the class texts, the class box of the open frame
// and the sample strips of the IRP window.
#include <algorithm>

#include "analysis/render/tests/CloudFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/TextOutRecord.h"

namespace {

class Annotations : public CloudFixture {
protected:
    void SetUp() override
    {
        CloudFixture::SetUp();
        Study({10, 20, 30}, {0, 20, 40}, 1000, 400);
        bitmap.CreateBitmap(400, 100, 1, 32, nullptr);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.SetTextLog(&texts);
    }
    void TearDown() override
    {
        g_markAnalysisActive[0] = false;
        g_classBoxRgn.DeleteObject();
        g_classBoxShown = 0;
        g_esoResults[0].Reset();
        CloudFixture::TearDown();
    }
    bool Shown(const char* text) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const TextOutRecord& t) { return t.text == text; });
    }

    CBitmap bitmap;
    CDC dc;
    TextOutLog texts;
};

TEST_F(Annotations, PeristalsisTextsByCode)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {{100, "蠕动收缩"}, {101, "同步收缩"}, {102, "小缺损"}, {103, "大缺损"},
                 {104, "无效蠕动"}, {105, "无效吞咽"}, {99, ""}};
    for (const auto& c : cases) {
        g_esoResults[0].m_contractionCode = c.code;
        EXPECT_EQ(CCloudImage::GetPeristalsisText(0), CString(c.text)) << c.code;
    }
    g_testType = "肛直肠测压";
    EXPECT_EQ(CCloudImage::GetPeristalsisText(0), CString());
}

TEST_F(Annotations, OpenFrameGetsItsClassBoxAndText)
{
    g_esoResults[0].m_markKind = "Wet Swallow 5ml";
    g_esoResults[0].m_contractionCode = 103;
    engine->DrawMarkTitles(&dc, 50, 250, 0);
    EXPECT_EQ(g_classBoxShown, 0);  // a closed frame has no class box
    g_markAnalysisActive[0] = true;
    engine->DrawMarkTitles(&dc, 50, 250, 0);
    EXPECT_EQ(g_classBoxShown, 1);
    EXPECT_EQ(g_classTextX, 250 - 62);
    EXPECT_TRUE(g_classBoxRgn.PtInRegion(240, engine->m_imageTop + 5));
    EXPECT_FALSE(g_classBoxRgn.PtInRegion(230, engine->m_imageTop + 5));
    EXPECT_TRUE(Shown("大缺损"));
}

TEST_F(Annotations, StripsMarkTheRunsOfTheirSamples)
{
    // IRP samples 100 .. 139 and 200 .. 239: lines at the first sample and where runs start or end.
    CESOProperty& r = g_esoResults[0];
    for (int k = 0; k < 40; ++k) {
        r.m_irpSamples[k] = 100 + k;
        r.m_irpSamples[40 + k] = 200 + k;
    }
    r.m_markKind = "Wet Swallow 5ml";
    g_showAnalysisMarks = 1;
    g_eventRegions[0].m_regionLines[CRegionProperty::kUesUpperEdge].m_viewPosition = 10;
    g_eventRegions[0].m_regionLines[CRegionProperty::kUesLowerEdge].m_viewPosition = 12;
    g_eventRegions[0].m_regionLines[CRegionProperty::kLesUpperEdge].m_viewPosition = 30;
    g_eventRegions[0].m_regionLines[CRegionProperty::kLesLowerEdge].m_viewPosition = 40;
    dc.FillSolidRect(0, 0, 400, 100, RGB(0, 0, 0));
    // One sample per column over the whole study of 1000 samples in 400 columns: T > N.
    engine->DrawRestPressureAnalysis(&dc, 0, 0, 1000, 400);
    const int mid = 32;  // between the LES rows 30 and 40, above the intrabolus text
    for (int x : {100, 139, 200, 239})
        EXPECT_EQ(dc.GetPixel(x, mid), RGB(255, 255, 255)) << x;
    for (int x : {120, 220})
        EXPECT_EQ(dc.GetPixel(x, mid), RGB(0, 0, 0)) << x;
    g_showAnalysisMarks = 0;
    for (regionline& line : g_eventRegions[0].m_regionLines)
        line = regionline();
}

}  // namespace
