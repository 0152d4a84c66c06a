// Earlier swallow-classification routines of the analysis class: threshold crossings,
// double peaks, achalasia classes and the older diagnosis sentences. No command calls them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/EsoDiagnosis.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/engine/SwallowGeometry.h"
#include "platform/ui/MessageBox.h"

using namespace swallow;

namespace {

const char* const kWetSwallow = "Wet Swallow 5ml";

int Records(int markCount)
{
    return std::clamp(markCount, 0, (int)kMarkRecordCount);
}

bool IsTestSwallow(const CESOProperty& r)
{
    return r.m_markKind == "Wet Swallow 5ml" || r.m_markKind == "Wet Swallow 15ml" || r.m_markKind == "Cookie Swallow" ||
           r.m_markKind == "Paste Swallow";
}

bool IsSelectedWetSwallow(const CESOProperty& r)
{
    return r.m_selected && r.m_markKind == kWetSwallow;
}

float Share(int count, int total)
{
    return total > 0 ? (float)count / (float)total : 0.0f;
}

// The body channels of a mark from its transition-zone line on: how many, and how many
// reach the amplitude.
void CountDistalBody(CDataDeal& deal, int markIndex, float amplitude, int& body, int& reaching)
{
    const CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    body = reaching = 0;
    for (int p = std::max(deal.ChannelAtRegionLine(0, 1, markIndex), 0); p < n; ++p) {
        const int c = n - 1 - p;
        if (r.m_channelRegion[c] != 102)
            continue;
        ++body;
        if (r.m_peakAmplitude[c] >= amplitude)
            ++reaching;
    }
}

}  // namespace

void CDataDeal::FindThresholdCrossings(int markIndex, int a, int b, int threshold)
{
    if (!IsRecord(markIndex) || a < 0 || b < 0 || a >= kMaxAnalysisChannels || b >= kMaxAnalysisChannels)
        return;
    CESOProperty& r = g_esoResults[markIndex];
    const int startA = r.m_contractionStart[a], startB = r.m_contractionStart[b];
    for (int t = startA; t <= startB; ++t)
        if (Sample(a, t) >= threshold) {
            r.m_lesRelaxSample = t;
            break;
        }
    for (int t = startB; t >= startA; --t)
        if (Sample(b, t) >= threshold) {
            r.m_lesRiseSample2012 = t;
            break;
        }
}

void CDataDeal::ClassifySlopes(int first, int end, int channel, int)
{
    // Rising 1, falling -1, flat 0, and the peaks between a rise and a fall; kept nowhere.
    ClampWindow(channel, first, end);
    std::vector<int> steps(std::max(end - first, 0), 0);
    for (int t = first + 1; t < end; ++t) {
        const int d = Sample(channel, t) - Sample(channel, t - 1);
        steps[t - first] = d > 0 ? 1 : d < 0 ? -1 : 0;
    }
}

int CDataDeal::IsDoublePeak(int first, int end, int channel)
{
    ClampWindow(channel, first, end);
    if (end - first < 3)
        return 0;
    int maximum = Sample(channel, first);
    for (int t = first; t < end; ++t)
        maximum = std::max(maximum, Sample(channel, t));
    const float third = maximum / 3.0f;
    int f = -1, l = -1;
    for (int t = first; t < end; ++t)
        if (Sample(channel, t) >= third) {
            if (f < 0)
                f = t;
            l = t;
        }
    if (f < 0 || l - f < 2)
        return 0;
    int lowest = f + 1;
    for (int t = f + 1; t < l; ++t)
        if (Sample(channel, t) < Sample(channel, lowest))
            lowest = t;
    if (Sample(channel, lowest) >= third)
        return 0;
    int before = 0, after = 0;
    for (int t = f; t < lowest; ++t)
        before = std::max(before, Sample(channel, t));
    for (int t = lowest + 1; t <= l; ++t)
        after = std::max(after, Sample(channel, t));
    return std::min(before, after) > maximum / 2.0f ? 1 : 0;
}

bool CDataDeal::TestEgjOutflow(int markCount, CString& text)
{
    text.Empty();
    int coded100 = 0, swallows = 0;
    double irp = 0;
    for (int i = 0; i < Records(markCount); ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (r.m_contractionCode == 100)
            ++coded100;
        if (IsSelectedWetSwallow(r)) {
            ++swallows;
            irp += r.m_irp2012;
        }
    }
    if (swallows == 0 || !(coded100 > 0.3 * swallows) || (float)(irp / swallows) < g_irpUpperLimit)
        return false;
    text = "EGJ出口梗阻";
    return true;
}

void CDataDeal::ClassifyAchalasiaSwallow(int markIndex, int& swallowClass)
{
    if (!IsRecord(markIndex))
        return;
    const CESOProperty& r = g_esoResults[markIndex];
    if (r.m_contractionCode == 100) {
        swallowClass = 4;
        return;
    }
    if (IsBodyFailed(markIndex, Positions())) {
        swallowClass = 1;
        return;
    }
    int body = 0, strong = 0;
    CountDistalBody(*this, markIndex, 180.0f, body, strong);
    if (r.m_contractionCode == 101 && strong > 0)
        swallowClass = 3;
    else if (r.m_contractionCode == 101 || r.m_contractionCode == 102)
        swallowClass = 2;
}

bool CDataDeal::IsBodyFailed(int markIndex, int)
{
    if (!IsRecord(markIndex))
        return true;
    int body = 0, strong = 0;
    CountDistalBody(*this, markIndex, 20.0f, body, strong);
    if (body == 0) {
        AfxMessageBox("请调整解剖图UES,LES定位");
        return true;
    }
    return Share(strong, body) < 0.3;
}

void CDataDeal::BuildLesRestText(int markCount, CString& text)
{
    if (markCount <= 0)
        text = "未发现有吞咽检查标记";
    else if (g_lesRestPressure >= 13 && g_lesRestPressure <= 43)
        text = "下食管括约肌静息压力正常";
    else
        text = "下食管括约肌静息压力不正常";
}

void CDataDeal::BuildAchalasiaText(int markCount, CString& text)
{
    text.Empty();
    if (markCount <= 0) {
        text = "未发现有吞咽检查标记";
        return;
    }
    const float p = g_lesRestPressure;
    std::vector<int> swallows;
    double irp = 0;
    int premature = 0;
    for (int i = 0; i < Records(markCount); ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (!IsSelectedWetSwallow(r))
            continue;
        swallows.push_back(i);
        irp += r.m_irp2012;
        if (r.m_distalLatency > 0 && r.m_distalLatency < g_distalLatencyLimit && r.m_contractionCode != 104)
            ++premature;
    }
    const int n = (int)swallows.size();
    if (n == 0)
        return;
    const float mean = (float)(irp / n);
    int wellRelaxed = 0;
    for (int i : swallows) {
        const CESOProperty& r = g_esoResults[i];
        if (r.m_gastricPressure == p)
            return;
        const float relaxation = 100 - r.m_irp2012 / p * 100;
        if (r.m_irp2012 < g_irpUpperLimit && r.m_irp2012 <= 8 && relaxation >= 85)
            ++wellRelaxed;
    }
    const int notRelaxed = 100 - wellRelaxed * 100 / n;
    if (mean <= g_irpUpperLimit) {
        text = notRelaxed <= 30 ? "湿咽时,下食管括约肌松弛正常" : "湿咽时,下食管括约肌松弛不正常";
        return;
    }
    if (notRelaxed < 30) {
        text = "湿咽时,下食管括约肌松弛不正常";
        return;
    }
    int coded100 = 0;
    for (int i : swallows)
        coded100 += g_esoResults[i].m_contractionCode == 100 ? 1 : 0;
    if (100 - coded100 * 100 / n <= 20) {
        CString outflow;
        if (TestEgjOutflow(markCount, outflow))
            text = outflow;
        return;
    }
    int classes[5] = {};
    for (int i : swallows) {
        int swallowClass = 0;
        ClassifyAchalasiaSwallow(i, swallowClass);
        ++classes[std::clamp(swallowClass, 0, 4)];
    }
    if (classes[4] > 0)
        return;
    text = "贲门失迟缓症";
    if (classes[1] * 100 / n == 100)
        text += "Ⅰ型";
    else if (Share(premature, n) >= 0.2)
        text += "Ⅲ型";
    else if (classes[2] * 100 / n >= 20)
        text += "Ⅱ型";
}

float CDataDeal::CalcPressurizedShare(int markCount)
{
    int swallows = 0, pressurized = 0;
    for (int i = 0; i < Records(markCount); ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (!r.m_selected || !IsTestSwallow(r))
            continue;
        ++swallows;
        int body = 0, reaching = 0;
        CountDistalBody(*this, i, 30.0f, body, reaching);
        if (body > 0 && Share(reaching, body) >= 0.3)
            ++pressurized;
    }
    return Share(pressurized, swallows);
}

float CDataDeal::CalcBodyPeakShare(int markCount, int mode)
{
    const int n = Positions();
    int swallows = 0, peaking = 0;
    for (int i = 0; i < Records(markCount); ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (!r.m_selected || !IsTestSwallow(r))
            continue;
        ++swallows;
        float peak = 0;
        for (int t = r.m_markSample; t < r.m_markSample + 100; ++t) {
            long long sum = 0;
            int body = 0;
            for (int c = 0; c < n; ++c)
                if (r.m_channelRegion[c] == 102) {
                    sum += Sample(c, t);
                    ++body;
                }
            if (body > 0)
                peak = std::max(peak, (float)sum / body);
        }
        if (mode != 0 ? peak >= 30.0f : peak > 180.0f)
            ++peaking;
    }
    return Share(peaking, swallows);
}

float CDataDeal::CalcChannelVelocity(int markIndex, int a, int b)
{
    if (!IsRecord(markIndex) || a < 0 || b < 0 || a >= kMaxAnalysisChannels || b >= kMaxAnalysisChannels)
        return 0;
    const CESOProperty& r = g_esoResults[markIndex];
    const int dt = r.m_contractionStart[b] - r.m_contractionStart[a];
    return dt == 0 ? 0.0f : std::fabs(AxisDepth(a) - AxisDepth(b)) / dt;
}

void CDataDeal::BuildHypercontractileText(CString& text, int markCount)
{
    text.Empty();
    int swallows = 0;
    double dci = 0;
    bool jackhammer = false;
    for (int i = 0; i < Records(markCount); ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (!r.m_selected || !IsTestSwallow(r))
            continue;
        ++swallows;
        dci += r.m_dci2012;
        jackhammer = jackhammer || r.m_dci2012 >= 8000;
    }
    if (jackhammer)
        text = "Jackhammer食管";
    else if (swallows > 0 && (float)(dci / swallows) > 5000)
        text = "胡桃夹食管";
}

void CDataDeal::BuildDiffuseSpasmText(CString& text, int markCount)
{
    text.Empty();
    int swallows = 0, simultaneous = 0;
    for (int i = 0; i < Records(markCount); ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (!IsTestSwallow(r))
            continue;
        ++swallows;
        simultaneous += r.m_contractionCode == 101 ? 1 : 0;
    }
    if (swallows > 0 && Share(simultaneous, swallows) > 0.35)
        text = "弥漫性食管痉挛";
}

void CDataDeal::BuildDistalSpasmText(CString& text, int markCount)
{
    g_irpDiagnosisLimit = g_diagnosisStandard == 2022 ? 13.0f : 15.0f;
    text.Empty();
    const int n = Positions();
    int swallows = 0, partial = 0, diffuse = 0;
    for (int i = 0; i < Records(markCount); ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (!r.m_selected || !IsTestSwallow(r))
            continue;
        ++swallows;
        if (r.m_irp2012 > g_irpDiagnosisLimit)
            continue;
        const int z = ChannelAtRegionLine(0, 1, i);
        const int e = FirstWithLabel(i, "LES", 1) - 1;
        const int m = z + (e - z + 1) / 2;
        // Rate of a half from position p to q: amplitude change per sample of peak time.
        auto rate = [&](int p, int q) {
            if (q - p < 1 || p < 0 || q >= n)
                return 0.0f;
            const int cp = n - 1 - p, cq = n - 1 - q;
            const int dt = r.m_peakSample[cq] - r.m_peakSample[cp];
            return dt == 0 ? 0.0f : (r.m_peakAmplitude[cq] - r.m_peakAmplitude[cp]) / dt;
        };
        const int fast = (rate(z, m) >= 8 ? 1 : 0) + (rate(m + 1, e) >= 8 ? 1 : 0);
        partial += fast == 1 ? 1 : 0;
        diffuse += fast == 2 ? 1 : 0;
    }
    if (swallows == 0)
        return;
    const float p = Share(partial, swallows), d = Share(diffuse, swallows);
    if (d < p && p > 0.3)
        text = "远端食管部分痉挛";
    else if (p < d && d > 0.3)
        text = "远端食管弥漫性痉挛";
}

void CDataDeal::BuildEgjRelaxationText(CString& text, int markCount)
{
    text.Empty();
    int swallows = 0, mild = 0, severe = 0;
    for (int i = 0; i < Records(markCount); ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (!r.m_selected || !IsTestSwallow(r))
            continue;
        ++swallows;
        if (r.m_eSleeveNadir < 13)
            continue;
        mild += r.m_ibp >= 15 && r.m_ibp < 30 ? 1 : 0;
        severe += r.m_ibp >= 30 ? 1 : 0;
    }
    if (swallows == 0)
        return;
    const float m = Share(mild, swallows), s = Share(severe, swallows);
    if (s < m && m > 0.3)
        text = "EGJ轻度松弛不良";
    else if (s >= m && s > 0.3)
        text = "EGJ重度松弛不良";
}
