// A whole swallow through the metrics in the order of the automatic analysis, on a study
// whose IRP, DCI, front velocity and breaks are known from how it was made.
#include <gtest/gtest.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/tests/SwallowStudy.h"

namespace {

const int kS = 400;

struct SwallowShape {
    int pressure = 100;     // mmHg of each body position while it contracts
    int duration = 100;     // samples each body position contracts
    int lag = 10;           // samples from one body position to the next (1 cm)
    int lesRelaxed = 12;    // LES during the relaxation
    int gastric = 4;        // stomach
};

// UES relaxing to 5 mmHg from kS + 5 to kS + 25 (nadir kS + 24), pharynx contracting at
// kS + 10, LES relaxed from kS + 20 to kS + 200, and a wave of blocks down the body from
// kS + 60.
void MakeSwallow(const SwallowShape& shape)
{
    for (int p = SwallowStudy::kFirstUes; p <= SwallowStudy::kLastUes; ++p)
        SwallowStudy::Fill(p, kS + 5, kS + 25, 5);
    SwallowStudy::Fill(1, kS + 10, kS + 11, 90);
    SwallowStudy::Fill(SwallowStudy::kFirstLes, kS + 20, kS + 200, shape.lesRelaxed);
    SwallowStudy::Fill(SwallowStudy::kLastLes, kS + 20, kS + 200, shape.lesRelaxed);
    for (int p = SwallowStudy::kFirstStomach; p < SwallowStudy::kPositions; ++p)
        SwallowStudy::Fill(p, 0, g_sampleCount, shape.gastric);
    for (int p = SwallowStudy::kFirstBody; p <= SwallowStudy::kLastBody; ++p) {
        const int start = kS + 60 + shape.lag * (p - SwallowStudy::kFirstBody);
        SwallowStudy::Fill(p, start, start + shape.duration, shape.pressure);
    }
    // The transition zone at position 6 and the LES upper edge at position 14 exactly.
    SwallowStudy::SetLine(CRegionProperty::kTransitionZone, 27.0f);
    SwallowStudy::SetLine(CRegionProperty::kLesUpperEdge, 35.0f);
}

// Full segments 6 .. 13: C while both ends contract, (C + 5) / 2 while one does.
float ExpectedDci(const SwallowShape& shape)
{
    const int half = (shape.pressure + 5) / 2;
    const float segment =
        shape.pressure * (shape.duration - shape.lag) + (half >= 20 ? 2 * shape.lag * half : 0);
    return 8 * segment / 20;
}

// The automatic analysis of one selected swallow.
void AnalyseSwallow(CDataDeal& deal)
{
    CESOProperty& r = SwallowStudy::Record();
    deal.m_tzShown = true;
    deal.m_tzChannel = 0;
    deal.AnalyzeEsophagealSwallow(kS, 0, 0, g_sampleCount);
    r.m_irp2012 = deal.CalcResidualPressure(r.m_uesMarkerSample, r.m_uesMarkerSample2, r.m_eSleeveNadir, 0, 2012);
    float unused = 0;
    r.m_irp = deal.CalcResidualPressure(r.m_uesMarkerSample, r.m_uesMarkerSample2, unused, 0, 2014);
    r.m_ibp = deal.CalcIntrabolusPressure(r.m_residualLineX1, r.m_residualLineX2, r.m_ibpMax, 0);
    r.m_peakVelocity = deal.CalcFrontVelocity(0, r.m_onsetVelocity, unused, 0, 0);
    r.m_contractionCode = deal.ClassifyContraction(0);
    r.m_breakLength = deal.CalcPeristalticBreaks(r.m_uesNadirSample, r.m_uesNadirSample + r.m_windowLength, 0);
    r.m_distalPeakSample = deal.FindDistalPeakSample(r.m_residualLineX1, r.m_residualLineX2, 0);
    r.m_dci2012 = deal.CalcDci(0, 20, 2012);
    r.m_dci = deal.CalcDci(0, 20, 2014);
    r.m_dciVariant = deal.CalcProximalIntegral(0, 20);
}

}  // namespace

TEST(SwallowPipeline, KnownIrpDciAndFrontVelocity)
{
    g_analysisSetup.dciOption = 3;
    struct Case { SwallowShape shape; float ibp; };
    const Case cases[] = {
        {SwallowShape(), 5.0f},
        // The intrabolus window of 100 samples reaches 33 samples into the 150 mmHg wave.
        {{150, 160, 5, 3, 1}, (66 * 5 + 14 * 150) / 80.0f},
        {{40, 60, 20, 20, 10}, 5.0f},  // half-contracted samples (22 mmHg) still count
    };
    for (const Case& c : cases) {
        const SwallowShape& shape = c.shape;
        SwallowStudy study(2000, kS);
        MakeSwallow(shape);
        CDataDeal deal;
        AnalyseSwallow(deal);
        const CESOProperty& r = SwallowStudy::Record();
        EXPECT_EQ(r.m_uesNadirSample, kS + 24);
        EXPECT_FLOAT_EQ(r.m_irp, (float)(shape.lesRelaxed - shape.gastric)) << shape.pressure;
        EXPECT_FLOAT_EQ(r.m_irp2012, (float)(shape.lesRelaxed - shape.gastric)) << shape.pressure;
        EXPECT_FLOAT_EQ(r.m_gastricPressure, (float)shape.gastric);
        EXPECT_FLOAT_EQ(r.m_dci, ExpectedDci(shape)) << shape.pressure;
        EXPECT_FLOAT_EQ(r.m_dci2012, ExpectedDci(shape)) << shape.pressure;
        // 1 cm per lag: from the transition zone (position 7) to the last body position.
        EXPECT_FLOAT_EQ(r.m_peakVelocity, 20.0f / shape.lag) << shape.pressure;
        EXPECT_FLOAT_EQ(r.m_onsetVelocity, 20.0f / shape.lag) << shape.pressure;
        EXPECT_EQ(r.m_contractionCode, 100);
        EXPECT_EQ(r.m_breakLength, 0.0f);
        EXPECT_FLOAT_EQ(r.m_ibp, c.ibp) << shape.pressure;
    }
}

TEST(SwallowPipeline, WeakBodyPositionsGiveABreak)
{
    SwallowStudy study(2000, kS);
    MakeSwallow(SwallowShape());
    for (int p = 10; p <= 11; ++p)
        SwallowStudy::Fill(p, 0, g_sampleCount, 10);
    CDataDeal deal;
    AnalyseSwallow(deal);
    const CESOProperty& r = SwallowStudy::Record();
    // 100 down to 10 over 1 cm, 1 cm at 10, back up over 1 cm: 39 points below 20 mmHg.
    EXPECT_FLOAT_EQ(r.m_breakLength, 39 / 30.0f);
    EXPECT_EQ(r.m_contractionCode, 102);
}

TEST(SwallowPipeline, RepeatedAnalysisGivesTheSameResults)
{
    SwallowStudy study(2000, kS);
    MakeSwallow(SwallowShape());
    CDataDeal deal;
    AnalyseSwallow(deal);
    const CESOProperty first = SwallowStudy::Record();
    AnalyseSwallow(deal);
    const CESOProperty& again = SwallowStudy::Record();
    EXPECT_FLOAT_EQ(again.m_dci, first.m_dci);
    EXPECT_FLOAT_EQ(again.m_peakVelocity, first.m_peakVelocity);
    EXPECT_EQ(again.m_contractionCode, first.m_contractionCode);
}
