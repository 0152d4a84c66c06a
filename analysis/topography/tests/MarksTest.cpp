// Placing marks in the topography window: the 5 s spacing to the analysis frames, the frame
// of a new mark, annotations joining a mark at the same sample, the value dialog and the
// bound of the record arrays.
#include <algorithm>

#include "analysis/topography/Balloon.h"
#include "analysis/topography/tests/TopographyFixture.h"
#include "tools/studygen/SyntheticAnorectalStudy.h"

namespace topotest {
namespace {

using Marks = TopographyTest;

// One sample per pixel from sample `first`, so a click at x shows sample first + x - L.
void ShowFrom(scloud& w, int first)
{
    w.m_windowLength = w.m_plotWidth;
    w.m_scrollPos = first;
}

CPoint At(scloud& w, int sample)
{
    return CPoint(w.m_leftMargin + sample - w.m_scrollPos, w.m_clientRect.top + w.m_plotTop + 40);
}

int Place(scloud& w, const char* kind, int sample)
{
    g_currentMarkKind = kind;
    g_placeMarkMode = true;
    const int result = w.PlaceMark(At(w, sample));
    w.DefineMarkValue();
    return result;
}

// An analysed oesophageal mark with its frame at 1000 .. 1400.
void OneAnalysedMark()
{
    g_marks.clear();
    markitem mark;
    mark.m_inUse = 1;
    mark.m_sample = 1000;
    markstruct note;
    note.m_kind = "Wet Swallow 5ml";
    note.m_sample = 1000;
    mark.m_annotations.push_back(note);
    g_marks.push_back(mark);
    g_esoResults[0].m_windowStart = 1000;
    g_esoResults[0].m_windowLength = 400;
    g_esoResults[0].m_selected = true;
}

TEST_F(Marks, SpacingToTheFramesOfOtherMarks)
{
    LoadStudy();
    Run([&](scloud& w) {
        ShowFrom(w, 600);
        const struct {
            const char* kind;
            int sample;
            bool analysed;
            int result;
        } cases[] = {{"Wet Swallow 5ml", 1099, true, -1}, {"Wet Swallow 5ml", 1100, true, 1},
                     {"Wet Swallow 5ml", 901, true, -1},  {"Wet Swallow 5ml", 1401, false, -1},
                     {"Wet Swallow 5ml", 1500, false, 1}, {"Sensation1", 1401, false, 1},
                     {"Define Mark", 1001, true, 1},      {"Relax", 1002, true, 1}};
        for (const auto& c : cases) {
            OneAnalysedMark();
            g_esoResults[0].m_selected = c.analysed;
            if (c.result < 0)
                UiScript::AnswerMessageBox(IDOK);
            if (c.kind == CString("Define Mark"))
                UiScript::CancelDialog(IDD_BALLOON);
            EXPECT_EQ(Place(w, c.kind, c.sample), c.result) << c.kind << " at " << c.sample;
            EXPECT_FALSE(g_placeMarkMode);
            EXPECT_EQ(g_marks.size(), c.result > 0 ? 2u : 1u);
        }
        ASSERT_FALSE(UiScript::MessageBoxes().empty());
        EXPECT_EQ(UiScript::MessageBoxes()[0].text, CString("标记间最少间隔不能小于5s！"));
    });
}

TEST_F(Marks, NewMarkGetsItsFrameAndAnnotationsJoinAMarkAtTheSameSample)
{
    LoadStudy();
    Run([&](scloud& w) {
        ShowFrom(w, 0);
        g_marks.clear();
        ASSERT_EQ(Place(w, "Rest Pressure", 300), 1);
        ASSERT_EQ(g_marks.size(), 1u);
        EXPECT_EQ(g_marks[0].m_sample, 300);
        EXPECT_EQ(g_esoResults[0].m_windowStart, 300);
        EXPECT_EQ(g_esoResults[0].m_windowLength, 200);
        EXPECT_EQ(g_marks[0].m_annotations[0].m_ordinal, 1);
        EXPECT_EQ(g_marks[0].m_annotations[0].m_seconds, 15);

        UiScript::CancelDialog(IDD_BALLOON);
        ASSERT_EQ(Place(w, "Define Mark", 300), 1);  // same sample: a second annotation
        EXPECT_EQ(g_marks.size(), 1u);
        ASSERT_EQ(g_marks[0].m_annotations.size(), 2u);
        EXPECT_EQ(g_marks[0].m_annotations[1].m_index, 1);
        EXPECT_EQ(g_marks[0].m_annotationCount, 2);
    });
}

TEST_F(Marks, ValueDialogCompletesTheLastMark)
{
    LoadStudy();
    Run([&](scloud& w) {
        ShowFrom(w, 0);
        g_marks.clear();
        UiScript::OnDialog(IDD_BALLOON, [](CDialog& d) {
            auto& b = static_cast<Balloon&>(d);
            EXPECT_TRUE(b.m_presetsShown == (g_recordedChannelCount < 24));
            d.SetDlgItemText(IDC_BALLOON_VALUE, "食团");
            d.ClickButton(IDOK);
        });
        ASSERT_EQ(Place(w, "Define Mark", 200), 1);
        EXPECT_EQ(g_marks.back().m_text, CString("食团"));
    });
}

// The catheter mark of an anorectal study shows the readings of the depth given in its dialog
// as soon as the dialog closes: 12.0 at the lowest sensor up to 5.0, 1 cm apart.
TEST_F(Marks, ACatheterMarkShowsItsDepthsOnceItsDialogCloses)
{
    g_analysisSetup.reportMode = 2;  // the fixed ranges: no norms table needed
    CDataDeal().SerializeDiagnosisParams(FALSE);
    CSyntheticAnorectalStudy study;
    study.Build();
    CSyntheticStudy::Write(g_exeDir + "\\study.hano", kVersionCurrent, true);
    ASSERT_EQ(m_loader.LoadStudyFile(g_exeDir + "\\study.hano", "hano", -1), 1);
    Run([&](scloud& w) {
        ShowFrom(w, 0);
        TextOutLog texts;
        UiScript::OnDialog(IDD_BALLOON, [&](CDialog& d) {
            d.SetDlgItemText(IDC_BALLOON_VALUE, "12");
            w.m_dcCloud.SetTextLog(&texts);  // what the window draws from here on
            d.ClickButton(IDOK);
        });
        ASSERT_EQ(Place(w, "Catheter", 300), 1);
        w.m_dcCloud.SetTextLog(nullptr);
        EXPECT_EQ(g_marks.back().m_volume, 12);
        auto drawn = [&texts](const char* text) {
            return std::any_of(texts.begin(), texts.end(), [text](const TextOutRecord& t) { return t.text == text; });
        };
        for (const char* reading : {"12.0", "11.0", "10.0", "9.0", "8.0", "7.0", "6.0", "5.0"})
            EXPECT_TRUE(drawn(reading)) << reading;
        EXPECT_FALSE(drawn("0.0"));
    });
}

TEST_F(Marks, FullRecordArraysRefuseANewMark)
{
    LoadStudy();
    Run([&](scloud& w) {
        ShowFrom(w, 0);
        g_marks.assign(kMarkRecordCount, markitem());  // 100 marks, none in use
        UiScript::AnswerMessageBox(IDOK);
        EXPECT_EQ(Place(w, "Wet Swallow 5ml", 500), -1);
        EXPECT_EQ(g_marks.size(), (size_t)kMarkRecordCount);
        g_marks.clear();
    });
}

}  // namespace
}  // namespace topotest
