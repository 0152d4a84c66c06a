#pragma once
// A diagram of 36 channels over rows 20 .. 520 of a 200 x 600 area, the shapes in the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/tests/RenderTestState.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/TextOutRecord.h"

// The two screens the diagrams are laid out for: the diagram's width and its topography's rows.
struct DiagramScreen {
    int width, height, diagramWidth, rows;
};
const DiagramScreen kDiagramScreens[] = {{1600, 1000, 350, 720}, {1024, 768, 224, 600}};

// The programs' list font, selected into the context.
inline void SelectListFont(CDC& dc, CFont& font)
{
    font.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Arial");
    dc.SelectObject(&font);
}

// The extent of a recorded text in the font it was written with.
inline CSize ExtentOf(CDC& dc, const TextOutRecord& t)
{
    CFont font;
    font.CreateFont(t.height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, t.faceName);
    CFont* old = dc.SelectObject(&font);
    const CSize size = dc.GetTextExtent(t.text);
    dc.SelectObject(old);
    return size;
}

// Each recorded text with its extent.
inline std::vector<std::pair<CRect, CString>> TextRects(CDC& dc, const TextOutLog& log)
{
    std::vector<std::pair<CRect, CString>> texts;
    for (const TextOutRecord& t : log) {
        const CSize size = ExtentOf(dc, t);
        texts.push_back({CRect(t.x, t.y, t.x + size.cx, t.y + size.cy), t.text});
    }
    return texts;
}

// The text stands whole where it was written: every pixel its glyphs cover fully has its colour,
// nothing drawn later over it.
inline bool StandsWhole(CDC& dc, const TextOutRecord& t)
{
    CDC scratch;
    scratch.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFont(t.height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, t.faceName);
    CFont* oldFont = scratch.SelectObject(&font);
    const CSize size = scratch.GetTextExtent(t.text);
    CBitmap bitmap;
    bitmap.CreateBitmap(std::max((int)size.cx, 1), std::max((int)size.cy, 1), 1, 32, nullptr);
    scratch.SelectObject(&bitmap);
    scratch.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
    scratch.SetBkMode(TRANSPARENT);
    scratch.SetTextColor(RGB(0, 0, 0));
    scratch.TextOut(0, 0, t.text);
    bool whole = true;
    for (int y = 0; y < size.cy && whole; ++y)
        for (int x = 0; x < size.cx && whole; ++x)
            whole = scratch.GetPixel(x, y) != RGB(0, 0, 0) || dc.GetPixel(t.x + x, t.y + y) == t.textColor;
    scratch.SelectObject(oldFont);
    return whole;
}

// Every text inside the diagram's width and clear of every other, side by side a space apart
// (closer, two read as one).
inline void ExpectWholeAndApart(const std::vector<std::pair<CRect, CString>>& texts, int width)
{
    const int space = 4;
    for (size_t i = 0; i < texts.size(); ++i) {
        const CRect& a = texts[i].first;
        EXPECT_TRUE(a.left >= 0 && a.right <= width) << (const char*)texts[i].second;
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const CRect& b = texts[j].first;
            EXPECT_FALSE(a.left < b.right + space && b.left < a.right + space && a.top < b.bottom && b.top < a.bottom)
                << (const char*)texts[i].second << " at " << a.left << "," << a.top << " beside "
                << (const char*)texts[j].second << " at " << b.left << "," << b.top;
        }
    }
}

class AnatomyDiagramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRenderState();
        g_testType = "食管测压";
        g_catheterModel = "";
        g_landmarkLinesValid = false;
        g_sensorShown.clear();
        g_sensorSpacing.assign(36, 1.0f);
    }
    void TearDown() override {
        g_testType = "";
        g_sensorShown.clear();
        g_sensorSpacing.clear();
        g_landmarkLinesValid = false;
    }
    foodstruct Block(int screenWidth, int screenHeight, int channels = 36) {
        foodstruct f;
        f.rect = CRect(0, 0, 200, 600);
        f.screenWidth = screenWidth;
        f.screenHeight = screenHeight;
        f.pressureTop = 20;
        f.pressureBottom = 520;
        f.impedanceTop = 20;
        f.impedanceBottom = 520;
        f.channelCount = channels;
        f.imageWidth = 300;
        f.imageHeight = 500;
        for (int k = 0; k < kAnatomyShapeCount; ++k)
            f.landmarkShapes[k] = shapes[k];
        return f;
    }
    // A diagram of n channels laid out for the screen, its topography's rows from row 20 on,
    // the shapes on the study's landmarks.
    std::unique_ptr<CAnatomyDiagram> OnScreen(const DiagramScreen& screen, int channels = 36) {
        foodstruct f = Block(screen.width, screen.height, channels);
        f.rect = CRect(0, 0, screen.diagramWidth, screen.rows + 80);
        f.pressureBottom = f.impedanceBottom = 20 + screen.rows;
        f.imageHeight = screen.rows;
        auto diagram = std::make_unique<CAnatomyDiagram>(&f);
        diagram->PlaceAtStudyLandmarks();
        return diagram;
    }
    CPoint shapes[kAnatomyShapeCount][4];
};
