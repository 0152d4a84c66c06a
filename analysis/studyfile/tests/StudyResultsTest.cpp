/*
 * Fills the global result records, resets them and checks which values go and which stay; the
 * study type in g_testType decides how much is cleared.
 */
#include <gtest/gtest.h>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyResults.h"

TEST(StudyResults, ClosingAnOesophagealStudyLeavesNoResultBehind) {
    g_testType = "食管测压";
    for (CESOProperty& r : g_esoResults) {
        r.m_uesAnalysed = true;
        r.m_uesResidualPressure = 3.0f;
        r.m_dci = 2000.0f;
        r.m_irp = 12.0f;
        r.m_breakLength = 4.0f;
        r.m_distalPeakSample = 77;
        r.m_lesSwallowPressure = 18.0f;
    }
    g_anoResults[0].m_meanPressure[0] = 50.0f;
    g_anoResults[0].m_windowLength = 300;
    g_colResults[0].m_maxPeak = 90.0f;
    ResetStudyResults();
    for (const CESOProperty& r : g_esoResults) {
        EXPECT_FALSE(r.m_uesAnalysed);
        // Unlike the other numbers checked here, this pressure goes back to -100, not to 0.
        EXPECT_FLOAT_EQ(r.m_uesResidualPressure, -100.0f);
        EXPECT_EQ(r.m_dci, 0.0f);
        EXPECT_EQ(r.m_irp, 0.0f);
        EXPECT_EQ(r.m_breakLength, 0.0f);
        EXPECT_EQ(r.m_distalPeakSample, 0);
        EXPECT_EQ(r.m_lesSwallowPressure, 0.0f);
    }
    // The reset is partial outside the oesophageal records: the mean pressure is cleared, while
    // the window length and the colonic peak keep their values.
    EXPECT_EQ(g_anoResults[0].m_meanPressure[0], 0.0f);
    EXPECT_EQ(g_anoResults[0].m_windowLength, 300);
    EXPECT_FLOAT_EQ(g_colResults[0].m_maxPeak, 90.0f);
}

TEST(StudyResults, OtherStudyTypesKeepTheOesophagealValues) {
    g_testType = "肛直肠测压";
    g_esoResults[5].m_uesAnalysed = true;
    g_esoResults[5].m_dci = 900.0f;
    ResetStudyResults();
    // The analysed flag is cleared for this study type too, although the other value stays.
    EXPECT_FALSE(g_esoResults[5].m_uesAnalysed);
    EXPECT_FLOAT_EQ(g_esoResults[5].m_dci, 900.0f);
    // The records are global, so the 900 is removed before another test can meet it.
    g_esoResults[5].Reset();
}
