// The 3-D anorectal view feed without its outside library.
#include <gtest/gtest.h>

#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/Anorectal3DView.h"
#include "analysis/topography/CloudWindowState.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

// Sets up a small matrix catheter of three sensor rows and four columns.
class Anorectal3DViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // No such folder exists, so loading the library from it has to fail.
        g_exeDir = "\\nonexistent-program-folder";
        g_testType = "肛直肠测压";
        g_catheterModel = "LQ5107";
        g_matrixSensorCount = g_pressureSensorCount = 3;
        g_recordedChannelCount = 3;
        g_matrixColumnCount = 4;
        g_matrixRingFirst = g_matrixRingLast = 0;  // no ring rows
        g_matrixRingCount = 4;
        g_sensorSpacing.assign(3, 1.0f);
        g_catheterDepth = 10.0f;
        // Red equals the index in this palette, so the red part alone identifies an entry.
        for (int i = 0; i < 256; ++i)
            palette.push_back(RGB(i, 0, 255 - i));
    }
    void TearDown() override {
        // The flag is global and would leave the view marked as open for the next test.
        g_3dViewShown = 0;
        UiTest::TearDown();
    }

    std::vector<COLORREF> palette;
};

TEST_F(Anorectal3DViewTest, OpenWithoutTheLibraryShowsItsMessageAfterTheFirstGrid) {
    const viewcolors colors{&palette, 150, -5};
    CAnorectal3DView view;
    UiScript::AnswerMessageBox(IDOK);
    view.Open(ViewColor, &colors);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, CString("DLL加载失败,请重试"));
    EXPECT_EQ(g_matrixGridWidth, 64);
    // 7 is the catheter depth of 10 less three spacings of 1.
    EXPECT_FLOAT_EQ(view.m_sensorDepths[2], 7.0f);
    const COLORREF at30 = ViewColor(30.0f, &colors);
    EXPECT_EQ(view.m_grid[1][3][0], GetRValue(at30));
    EXPECT_EQ(view.m_grid[0][10][0], 255);  // column 0 and the first three rows stay white
    EXPECT_EQ(view.m_grid[10][2][2], 255);
}

TEST_F(Anorectal3DViewTest, UpdateClampsTheTableAndSendsOnlyWhileOpen) {
    const viewcolors colors{&palette, 150, -5};
    CAnorectal3DView view;
    view.Update(5, ViewColor, &colors);  // not open: nothing is built or sent
    EXPECT_TRUE(view.m_channelTable.empty());
    g_columnSamples[0][5] = 200;
    g_columnSamples[1][5] = -50;
    g_columnSamples[2][5] = 40;
    // The flag is set without a call to Open, so Update itself meets the missing library and shows
    // its own, shorter message.
    g_3dViewShown = 1;
    UiScript::AnswerMessageBox(IDOK);
    view.Update(5, ViewColor, &colors);
    ASSERT_EQ(view.m_channelTable.size(), 3u);
    // 200 is cut to 150 and -50 raised to -10, while 40 passes unchanged. Each row is checked at a
    // different column, as without ring rows its one sample is expected there too.
    EXPECT_FLOAT_EQ(view.m_channelTable[0][1], 150.0f);
    EXPECT_FLOAT_EQ(view.m_channelTable[1][3], -10.0f);
    EXPECT_FLOAT_EQ(view.m_channelTable[2][0], 40.0f);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, CString("DLL加载失败"));
    // A catheter of one row has no depth step to divide by.
    g_matrixSensorCount = 1;
    UiScript::AnswerMessageBox(IDOK);
    view.Update(5, ViewColor, &colors);
    // The table is built anew for the new row count, so it shrinks from 3 rows to 1.
    EXPECT_EQ(view.m_channelTable.size(), 1u);
}

} // namespace
