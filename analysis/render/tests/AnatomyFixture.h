#pragma once
// A diagram of 36 channels over rows 20 .. 520 of a 200 x 600 area, the shapes in the fixture.
#include <gtest/gtest.h>

#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/tests/RenderTestState.h"
#include "analysis/studyfile/StudyModel.h"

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
    CPoint shapes[kAnatomyShapeCount][4];
};
