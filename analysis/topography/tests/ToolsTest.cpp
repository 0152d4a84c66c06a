// The measuring tools of the window menu and the mark menu's delete commands.
#include "analysis/topography/tests/TopographyFixture.h"

namespace topotest {
namespace {

using Tools = TopographyTest;

TEST_F(Tools, AtMostOneMeasuringToolIsOn)
{
    LoadStudy();
    Run([&](scloud& w) {
        // The menu state holds several flags, so the check mark is masked out of it.
        auto checked = [&](UINT id) { return (w.m_menuMain.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
        w.OnCrosshairCursor();
        EXPECT_TRUE(w.m_crosshairOn);
        w.OnWaterfallAnalysis();
        EXPECT_TRUE(g_waterfallOn);
        EXPECT_FALSE(w.m_crosshairOn);
        EXPECT_FALSE(checked(ID_CLOUD_CROSSHAIR));
        EXPECT_TRUE(checked(ID_CLOUD_WATERFALL));
        w.OnWaterfallAnalysis();  // off again: no other tool comes on
        EXPECT_FALSE(g_waterfallOn || g_smartMouseOn || w.m_crosshairOn);
        EXPECT_FALSE(checked(ID_CLOUD_WATERFALL));
        w.OnSmartMouse();
        EXPECT_TRUE(g_smartMouseOn);
        // Toggled once more because g_smartMouseOn is a global that outlives the window.
        w.OnSmartMouse();
    });
}

TEST_F(Tools, DeleteAnAnnotationOrAllMarks)
{
    LoadStudy(24, 3);
    Run([&](scloud& w) {
        markitem& mark = g_marks[1];
        markstruct extra = mark.m_annotations.back();
        // An annotation's m_index equals its place in the vector, and m_annotationCount equals the
        // vector's size; the added copy has to keep both.
        extra.m_index = 1;
        mark.m_annotations.push_back(extra);
        mark.m_annotationCount = 2;
        // OnDeleteMark works on the selection: the sample picks the mark, the label index the
        // annotation in it.
        w.m_selectedMarkSample = mark.m_sample;
        w.m_selectedLabelIndex = 0;
        UiScript::AnswerMessageBox(IDYES);
        w.OnDeleteMark();
        EXPECT_EQ(g_marks[1].m_annotationCount, 1);
        EXPECT_EQ(g_marks[1].m_annotations.size(), 1u);
        // Entry 0 was deleted, so the copy with index 1 moved up and was renumbered to 0.
        EXPECT_EQ(g_marks[1].m_annotations[0].m_index, 0);
        // The selection is left as it was: label index 0 now means the renumbered copy.
        UiScript::AnswerMessageBox(IDYES);
        w.OnDeleteMark();  // the last annotation: the mark stays, not in use
        EXPECT_EQ(g_marks[1].m_inUse, 0);
        EXPECT_EQ(g_marks.size(), 3u);

        UiScript::AnswerMessageBox(IDYES);
        // Deleting all marks asks twice, and a No to the second question keeps all three,
        // including the one not in use.
        UiScript::AnswerMessageBox(IDNO);
        w.OnDeleteAllMarks();
        EXPECT_EQ(g_marks.size(), 3u);
        UiScript::AnswerMessageBox(IDYES);
        UiScript::AnswerMessageBox(IDYES);
        w.OnDeleteAllMarks();
        EXPECT_TRUE(g_marks.empty());
    });
}

}  // namespace
}  // namespace topotest
