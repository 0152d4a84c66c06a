/*
 * Checks how much of a result record each of two clearing methods wipes, by filling members with
 * values a cleared record does not have, calling the method and reading them back. Reset on the
 * oesophageal record also returns the selection, the mark kind and the note to their starting
 * values. ClearResults on the other record zeroes the checked results and leaves the window, the
 * flags and the mark's data, so the two methods do not follow the same rule.
 */
#include <gtest/gtest.h>

#include "common/ANOProperty.h"
#include "common/ESOProperty.h"

TEST(EsoRecord, ResetClearsEveryResultOfThePreviousStudy)
{
    CESOProperty record;
    record.m_selected = false;
    record.m_uesAnalysed = true;
    record.m_uesResidualPressure = 12.0f;
    record.m_dci = 1500.0f;
    record.m_dciVariant = 300.0f;
    record.m_irp = 9.0f;
    record.m_breakLength = 3.0f;
    record.m_distalPeakSample = 480;
    record.m_lesSwallowPressure = 22.0f;
    // An element far into the array, here and for m_irpSamples, shows that clearing goes beyond
    // the first entries.
    record.m_peakAmplitude[35] = 80.0f;
    record.m_irpSamples[79] = 7;
    record.m_markKind = "Wet Swallow 5ml";
    record.m_note = "x";

    record.Reset();

    // The starting value is true, so a reset record counts as selected again.
    EXPECT_TRUE(record.m_selected);
    EXPECT_FALSE(record.m_uesAnalysed);
    // Cleared means -100 here, not 0, which keeps it apart from a residual pressure of 0.
    EXPECT_FLOAT_EQ(record.m_uesResidualPressure, -100.0f);
    EXPECT_EQ(record.m_dci, 0.0f);
    EXPECT_EQ(record.m_dciVariant, 0.0f);
    EXPECT_EQ(record.m_irp, 0.0f);
    EXPECT_EQ(record.m_breakLength, 0.0f);
    EXPECT_EQ(record.m_distalPeakSample, 0);
    EXPECT_EQ(record.m_lesSwallowPressure, 0.0f);
    EXPECT_EQ(record.m_peakAmplitude[35], 0.0f);
    EXPECT_EQ(record.m_irpSamples[79], 0);
    EXPECT_TRUE(record.m_markKind.IsEmpty());
    EXPECT_TRUE(record.m_note.IsEmpty());
}

TEST(AnoRecord, ClearResultsKeepsWindowFlagsAndMarkCopies)
{
    CANOProperty record;
    record.m_windowLength = 600;
    record.m_windowStart = 40;
    record.m_included = true;
    record.m_reviewed = true;
    record.m_kind = "Squeeze";
    record.m_text = "t";
    record.m_volume = 50;
    record.m_sensationAnswer = 1;
    record.m_excluded = 1;
    record.m_meanPressure[3] = 120.0f;
    record.m_squeezeMaxPressure = 150.0f;
    record.m_rectalChannel = 4;

    record.ClearResults();

    EXPECT_EQ(record.m_windowLength, 600);
    EXPECT_EQ(record.m_windowStart, 40);
    EXPECT_TRUE(record.m_included);
    EXPECT_TRUE(record.m_reviewed);
    EXPECT_EQ(record.m_kind, "Squeeze");
    EXPECT_EQ(record.m_text, "t");
    EXPECT_EQ(record.m_volume, 50);
    EXPECT_EQ(record.m_sensationAnswer, 1);
    EXPECT_EQ(record.m_excluded, 1);
    EXPECT_EQ(record.m_meanPressure[3], 0.0f);
    EXPECT_EQ(record.m_squeezeMaxPressure, 0.0f);
    EXPECT_EQ(record.m_rectalChannel, 0);
}
