// The metrics on studies of the synthetic-study generator, written and loaded again through
// the study-file code: IRP and DCI come out at the values the generator put in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/tests/GeneratedLandmarks.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/Path.h"
#include "tools/studygen/SyntheticStudy.h"

TEST(GeneratedStudy, IrpAndDciAsGenerated)
{
    struct Case { float irp; float dci; float gastric; };
    const Case cases[] = {{10.0f, 1500.0f, 5.0f}, {25.0f, 3000.0f, 2.0f}, {4.0f, 600.0f, 8.0f}};
    const char* work = std::getenv("MANOMETRY_TEST_WORK");
    const CString path = SystemPath(work ? work : ".") + "\\generated.heso";
    MessageBoxes boxes;
    boxes.Begin();
    // The landmark lines of the study model point into the loader, so it outlives the loop.
    CStudyFileLoader loader;
    for (const Case& c : cases) {
        CSyntheticStudy study;
        study.m_swallows = 3;
        study.m_irp = c.irp;
        study.m_dci = c.dci;
        study.m_gastricPressure = c.gastric;
        study.Build();
        CSyntheticStudy::Write(path, kVersionCurrent, true);
        ASSERT_EQ(loader.LoadStudyFile(path, "heso", 0), 1);
        ASSERT_EQ(g_marks.size(), 3u);
        PlaceGeneratedLandmarks();

        g_analysisSetup.dciOption = 3;
        CDataDeal deal;
        for (int i = 0; i < 3; ++i) {
            CESOProperty& r = g_esoResults[i];
            deal.AnalyzeEsophagealSwallow(g_marks[i].m_sample, i, 0, g_sampleCount);
            float lowest = 0;
            r.m_irp2012 = deal.CalcResidualPressure(r.m_uesMarkerSample, r.m_uesMarkerSample2, lowest, i, 2012);
            r.m_irp = deal.CalcResidualPressure(r.m_uesMarkerSample, r.m_uesMarkerSample2, lowest, i, 2014);
            r.m_dci = deal.CalcDci(i, 20, 2014);
            // IRP in whole mmHg; DCI to the generator's fit and the analysis window.
            EXPECT_NEAR(r.m_irp, c.irp, 0.5f) << "mark " << i;
            EXPECT_NEAR(r.m_irp2012, c.irp, 0.5f) << "mark " << i;
            EXPECT_NEAR(r.m_gastricPressure, c.gastric, 0.5f) << "mark " << i;
            EXPECT_NEAR(r.m_dci, c.dci, c.dci * 0.01f) << "mark " << i;
        }
    }
    EXPECT_TRUE(boxes.Take().empty());
    boxes.End();
}
