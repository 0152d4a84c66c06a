#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/studyfile/StudyModel.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

int Sample(int position, int s) { return g_pressureData[g_pressureSensorCount - 1 - position][s]; }

} // namespace

TEST(SyntheticStudy, ChosenLevelsStandInTheSamples) {
    CSyntheticStudy study;
    study.m_lesRestPressure = 30.0f;
    study.m_gastricPressure = 4.0f;
    study.m_irp = 12.0f;
    study.m_breakLength = 4;
    study.Build();
    ASSERT_EQ(g_pressureSensorCount, 36);
    ASSERT_EQ(g_marks.size(), 10u);
    const int les = study.LesFirst() + 1;
    EXPECT_EQ(Sample(les, 10), 34);  // rest: gastric plus LES rest pressure
    const int t0 = study.SwallowSample(3);
    EXPECT_EQ(g_marks[3].m_sample, t0);
    EXPECT_EQ(g_marks[3].m_annotations.back().m_kind, "Wet Swallow 5ml");
    EXPECT_EQ(Sample(les, t0 + 40), 16);  // relaxed: gastric plus IRP
    EXPECT_EQ(g_pressureSensorPositions[les], "LES");

    // The broken body positions never reach 20 mmHg; their neighbours contract.
    int contracted = 0, broken = 0;
    for (int p = study.BodyFirst(); p < study.LesFirst(); ++p) {
        int peak = 0;
        for (int s = t0; s < t0 + 600; ++s)
            peak = std::max(peak, Sample(p, s));
        (peak < 20 ? broken : contracted) += 1;
    }
    EXPECT_EQ(broken, 4);
    EXPECT_GT(contracted, 10);
}
