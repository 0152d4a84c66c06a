// Per-mark values of the rectal and sphincter channels of a push, squeeze or RAIR mark.
#include "analysis/engine/AnorectalChannels.h"
#include "analysis/engine/DataDeal.h"
#include "platform/ui/MessageBox.h"

using namespace anorectal;

namespace {

struct RegionRule {
    const char* label;
    int code;
    bool restForRair;      // the rest pressure is also taken for "RAIR" marks
    bool withMaximum;      // the highest sample is taken
    bool wholeSeconds;     // the duration in whole seconds
};

// Writes the values of every channel labelled rule.label into record markIndex, at the
// channel's label index.
void AnalyzeRegion(int start, int end, int markIndex, const RegionRule& rule)
{
    if (end - start <= 0 || markIndex < 0 || markIndex >= kMarkRecordCount || Channels() > kMaxAnalysisChannels)
        return;
    CANOProperty& r = g_anoResults[markIndex];
    const bool event = r.m_kind == "Defecation" || r.m_kind == "Contraction";
    const bool rest = event || (rule.restForRair && r.m_kind == "RAIR");
    const int n = Channels();
    for (int c = n - 1; c >= 0; --c) {
        const int j = n - 1 - c;
        if (!IsLabel(j, rule.label))
            continue;
        r.m_regionCode[j] = rule.code;
        if (rest)  // 5 s before the mark, from the first sample on
            r.m_restPressure[j] = swallow::MeanOfWindow(c, start - 100, start);
        if (!event)
            continue;
        if (rule.withMaximum)
            r.m_maxPressure[j] = WindowMax(c, start, end, 0.0f);
        r.m_meanPressure[j] = swallow::MeanOfWindow(c, start, end);
        r.m_duration[j] = rule.wholeSeconds ? (float)((end - start) / 20) : (end - start) / 20.0f;
        r.m_eventStart[j] = start;
    }
}

}  // namespace

void CDataDeal::AnalyzeAnorectalDriver(int start, int end, int markIndex)
{
    if (g_pressureSensorCount > kMaxAnalysisChannels) {
        AfxMessageBox("测压通道超过本设备限制,请联系厂商", MB_OK);
        return;
    }
    if (g_perfusionType != "液态" && g_perfusionType != "固态")
        return;
    AnalyzeRectalRegion(start, end, markIndex);
    AnalyzeSphincterRegion(start, end, markIndex);
}

void CDataDeal::AnalyzeRectalRegion(int start, int end, int markIndex)
{
    AnalyzeRegion(start, end, markIndex, {kRectum, 201, false, true, false});
}

void CDataDeal::AnalyzeSphincterRegion(int start, int end, int markIndex)
{
    AnalyzeRegion(start, end, markIndex, {kSphincter, 202, false, true, true});
}

void CDataDeal::AnalyzeExternalSphincterRegion(int start, int end, int markIndex)
{
    AnalyzeRegion(start, end, markIndex, {kExternalSphincter, 203, true, false, true});
}

void CDataDeal::EmptyMethod() {}
