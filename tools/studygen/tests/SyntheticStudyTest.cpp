#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/studyfile/StudyModel.h"
#include "platform/usb/SimulatedPhysiology.h"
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

// The simulated amplifiers swallow as the default synthetic study does, so that a study recorded
// on them analyses to the synthetic study's values.
TEST(SyntheticStudy, SimulatedSwallowsAreTheDefaultStudysSwallows) {
    CSyntheticStudy study;
    study.Build();
    ASSERT_EQ(g_pressureSensorCount, 36);
    EXPECT_EQ(study.m_restSeconds, SimulatedPhysiology::kFirstSwallow);
    EXPECT_NEAR(study.BodyAmplitude(), SimulatedPhysiology::kBodyAmplitude, 0.01);
    EXPECT_EQ(study.m_irp, SimulatedPhysiology::kIrp);
    EXPECT_EQ(study.m_distalLatency, SimulatedPhysiology::kDistalLatency);
    EXPECT_EQ(study.m_gastricPressure, SimulatedPhysiology::kGastric);
    EXPECT_EQ(study.m_lesRestPressure, SimulatedPhysiology::kLesRest);
    // The simulator goes on swallowing after the study's last swallow.
    const int end = study.SwallowSample(study.m_swallows) - 180;
    // The same curves, in double instead of float: a few samples round the other way.
    int differing = 0, largest = 0;
    for (int c = 0; c < 36; ++c)
        for (int s = 0; s < end; ++s) {
            const int d = std::abs(g_pressureData[c][s] - (int)std::lround(SimulatedPhysiology::Pressure(c, 36, s / 20.0)));
            differing += d != 0;
            largest = std::max(largest, d);
        }
    EXPECT_LE(largest, 1);
    EXPECT_LT(differing, 36 * end / 1000);
}
