// Drawing a mark copies its kind and text into the record of its study type, and leaves the
// values the analysis stored there.
#include <gtest/gtest.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/MarkRecordCopy.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

TEST(MarkRecordCopy, OddiAndDuodenalMarksKeepTheAnalysedTimeText)
{
    markitem mark;
    mark.m_text = "注释";
    for (const char* type : {"ODDIS测压", "十二指肠测压"}) {
        g_testType = type;
        CODDIProperty& r = g_testType == "ODDIS测压" ? g_oddiResults[2] : g_duoResults[2];
        r = CODDIProperty();
        r.m_timeText = "00:01:05";
        CopyMarkToRecord(2, mark, "分析标注");
        EXPECT_EQ(r.m_kind, "分析标注") << type;
        EXPECT_EQ(r.m_markText, "注释") << type;
        EXPECT_EQ(r.m_timeText, "00:01:05") << type;
    }
}

}  // namespace
