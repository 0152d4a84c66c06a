// Diagnosis texts of an oesophageal study: the conclusion and the report sentences by the
// 2012 rules and by the 2014 rules (also used, with other limits, for 2022).
#include <algorithm>
#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/EsoDiagnosis.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/engine/SwallowGeometry.h"

namespace {

const int kIncludedSwallows = 10;
const char* const kWetSwallow = "Wet Swallow 5ml";

enum { kNormal = 100, kSimultaneous = 101, kSmallBreak = 102, kLargeBreak = 103, kIneffective = 104 };

bool IsWetSwallow(const CESOProperty& r)
{
    return r.m_selected && swallow::KindIs(r.m_markKind, kWetSwallow);
}

int RecordCount(int markCount)
{
    return std::clamp(markCount, 0, (int)kMarkRecordCount);
}

// The first ten selected wet swallows, in mark order.
std::vector<const CESOProperty*> IncludedSwallows(int markCount)
{
    std::vector<const CESOProperty*> included;
    for (int i = 0; i < RecordCount(markCount) && (int)included.size() < kIncludedSwallows; ++i)
        if (IsWetSwallow(g_esoResults[i]))
            included.push_back(&g_esoResults[i]);
    return included;
}

// A share of the included swallows, kept in single precision.
float Share(int count, int n)
{
    return (float)count / (float)n;
}

int Percent(float share, bool rounded)
{
    const double value = (double)share * 100;
    return (int)(rounded ? value + 0.5 : value);
}

CString PercentText(float share, bool rounded, const char* text)
{
    CString s;
    s.Format("%d", Percent(share, rounded));
    return s + text;
}

bool Premature(const CESOProperty& r)
{
    return r.m_distalLatency > 0 && r.m_distalLatency < g_distalLatencyLimit && r.m_contractionCode != kIneffective;
}

// The LES rest pressure and the relaxation after the mean IRP m; the phrases of the 2012
// report end in "。", those of 2014 in "；".
CString LesSentence(float m, bool y2012)
{
    const float p = g_lesRestPressure;
    const float l = g_irpUpperLimit;
    CString s = p < 13.0f ? "下食管括约肌压力偏低" : p > 43.0f ? "下食管括约肌压力偏高" : "下食管括约肌压力正常";
    if (m > 1.1 * l)
        s += y2012 ? ",伴显著松弛障碍。" : "，伴显著松弛障碍；";
    else if (m > l)
        s += y2012 ? ",伴轻度松弛障碍。" : "，伴轻度松弛障碍；";
    else if (m > 0.9 * l)
        s += y2012 ? ",伴临界正常松弛。" : "，伴临界正常松弛；";
    else
        s += y2012 ? ",伴正常松弛。" : "，伴正常松弛；";
    return s;
}

// LES-CD separation in cm; negative when the LES lower edge does not lie above the PIP.
float EgjSeparation()
{
    if (!(g_lesLowerEdge < g_pipPosition))
        return -1.0f;
    return g_pipPosition - (g_lesUpperEdge + g_lesLowerEdge) / 2;
}

// The UES sentence, left out for a normal rest pressure with a normal mean residual.
CString UesSentence(CDataDeal& deal, int markCount, const std::vector<const CESOProperty*>& included)
{
    const CString text = deal.BuildUesPressureText(markCount);
    float sum = 0;
    for (const CESOProperty* r : included)
        sum += r->m_uesResidualPressure;
    const float mean = sum / included.size();
    if (g_uesRestPressure >= 34 && g_uesRestPressure <= 104 && mean <= 12)
        return CString();
    return text;
}

// Counts over the included swallows of the values that both rule sets read.
struct swallowcounts {
    int n = 0;
    float meanIrp = 0;
    float meanDci = 0;
    int dci8000 = 0;
    int codes[5] = {};  // 100 .. 104
    int premature = 0;

    float CodeShare(int code) const { return Share(codes[code - kNormal], n); }
};

swallowcounts CountSwallows(const std::vector<const CESOProperty*>& included, bool y2012)
{
    swallowcounts c;
    c.n = (int)included.size();
    for (const CESOProperty* r : included) {
        const float irp = y2012 ? r->m_irp2012 : r->m_irp;
        const float dci = y2012 ? r->m_dci2012 : r->m_dci;
        c.meanIrp += irp;
        c.meanDci += dci;
        if (dci >= 8000)
            ++c.dci8000;
        if (r->m_contractionCode >= kNormal && r->m_contractionCode <= kIneffective)
            ++c.codes[r->m_contractionCode - kNormal];
        if (Premature(*r))
            ++c.premature;
    }
    c.meanIrp /= c.n;
    c.meanDci /= c.n;
    return c;
}

CString Dci8000Text(const char* format, int count)
{
    CString s;
    s.Format(format, count);
    return s;
}

}  // namespace

CString CDataDeal::BuildEgjTypeText()
{
    const float d = EgjSeparation();
    if (d < 0)
        return CString();
    CString text;
    if (d <= 1.0f)
        text = "LES与CD无分离；";
    else if (d <= 2.0f)
        text.Format("LES与CD分离：EGJ分型：Ⅱ型(LES-CD %.2fcm)，食管裂孔疝可能；", d);
    else
        text.Format("LES与CD分离：EGJ分型：Ⅲ型(LES-CD %.2fcm)，食管裂孔疝可能；", d);
    return text;
}

CString CDataDeal::BuildEsophagealDiagnosis(int markCount, CString& report)
{
    report.Empty();
    try {
        g_irpDiagnosisLimit = g_diagnosisStandard == 2022 ? 13.0f : 15.0f;
        if (markCount <= 0)
            return "出错:没有食管收缩标记!!";
        const std::vector<const CESOProperty*> included = IncludedSwallows(markCount);
        if (included.empty())
            return "出错:没有湿咽标记!!";

        const swallowcounts c = CountSwallows(included, false);
        int fragmented = 0;
        for (const CESOProperty* r : included)
            if (r->m_contractionCode == kLargeBreak && r->m_dci > 450)
                ++fragmented;
        const float m = c.meanIrp;
        const float t = g_irpDiagnosisLimit;
        const float ineffective = c.CodeShare(kIneffective);
        const float simultaneous = c.CodeShare(kSimultaneous);
        const float premature = Share(c.premature, c.n);

        CString conclusion;
        if (m > t && ineffective == 1.0f)
            conclusion = "贲门失迟缓症Ⅰ型";
        else if (m > t && simultaneous >= 0.2)
            conclusion = "贲门失弛缓症Ⅱ型";
        else if (m > t && premature >= 0.2)
            conclusion = "贲门失弛缓症Ⅲ型";
        else if (m > t)
            conclusion = "EGJ出口梗阻";
        else if (c.dci8000 > 1)
            conclusion = "高收缩(Jackhammer食管)";
        else if (premature >= 0.2)
            conclusion = "远端食管痉挛(DES)";
        else if (ineffective >= 0.5)
            conclusion = "无效食管动力(IEM)";
        else if (Share(fragmented, c.n) >= 0.5)
            conclusion = "间断收缩";
        else
            conclusion = "食管动力正常";

        CString body;
        bool codeSentence = false;
        if (ineffective > 0) {
            body += PercentText(ineffective, true, "%的吞咽食管体部表现为无效蠕动；");
            codeSentence = true;
        }
        if (simultaneous > 0) {
            body += PercentText(simultaneous, true, "%的吞咽食管体部表现为同步收缩；");
            codeSentence = true;
        }
        if (c.meanDci > 5000)
            body += "食管远端平均收缩积分升高；";
        if (c.dci8000 > 0)
            body += Dci8000Text("%d口吞咽食管远端收缩积分高于8000mmHg·cm·s；", c.dci8000);
        if (premature > 0)
            body += PercentText(premature, false, "%的吞咽表现为早熟型收缩；");
        if (c.CodeShare(kSmallBreak) > 0) {
            body += PercentText(c.CodeShare(kSmallBreak), false, "%的吞咽提示小缺损；");
            codeSentence = true;
        }
        if (c.CodeShare(kLargeBreak) > 0) {
            body += PercentText(c.CodeShare(kLargeBreak), true, "%的吞咽提示大缺损；");
            codeSentence = true;
        }
        if (!codeSentence)
            body += "所有吞咽食管体部表现为蠕动正常；";
        else if (c.CodeShare(kNormal) > 0)
            body += PercentText(c.CodeShare(kNormal), true, "%的吞咽食管体部表现为蠕动正常；");

        const CString ues = UesSentence(*this, markCount, included);
        if (!ues.IsEmpty())
            report = ues + "； ";
        report += LesSentence(m, false) + BuildEgjTypeText() + body;

        if (EgjSeparation() > 1.0f)
            conclusion += ", 食管裂孔疝可能";
        return conclusion;
    } catch (...) {
        report.Empty();
        return "2014分析异常出错，请联系开发商！";
    }
}

CString CDataDeal::BuildEsophagealDiagnosis2012(int markCount, CString& report)
{
    report.Empty();
    if (markCount <= 0)
        return "出错:没有食管收缩标记!!";
    const std::vector<const CESOProperty*> included = IncludedSwallows(markCount);
    if (included.empty())
        return "出错:没有湿咽标记!!";

    const swallowcounts c = CountSwallows(included, true);
    int rapid = 0, smallBreak = 0, largeBreak = 0;
    for (const CESOProperty* r : included) {
        if (r->m_cfvLineVelocity > 9.0f && r->m_distalLatency >= g_distalLatencyLimit &&
            r->m_contractionCode != kIneffective)
            ++rapid;
        if (r->m_contractionCode != kNormal && r->m_breakLength >= 2.0f && r->m_breakLength < 5.0f)
            ++smallBreak;
        if (r->m_contractionCode != kNormal && r->m_breakLength >= 5.0f && r->m_breakLength < 100.0f)
            ++largeBreak;
    }
    const float m = c.meanIrp;
    const float l = g_irpUpperLimit;

    // Borderline IRP: a tolerance when half of all selected wet swallows lie near the limit.
    int tolerance = 0;
    if (m > 0.9 * l && m <= l) {
        int nearLimit = 0;
        for (int i = 0; i < RecordCount(markCount); ++i)
            if (IsWetSwallow(g_esoResults[i]) && g_esoResults[i].m_irp2012 > 0.9 * l)
                ++nearLimit;
        if (nearLimit >= c.n / 2)
            tolerance = (int)(l / 10);
    }

    const float normal = c.CodeShare(kNormal);
    const float ineffective = c.CodeShare(kIneffective);
    const float simultaneous = c.CodeShare(kSimultaneous);
    const float premature = Share(c.premature, c.n);
    const float rapidShare = Share(rapid, c.n);
    const float smallShare = Share(smallBreak, c.n);
    const float largeShare = Share(largeBreak, c.n);
    const bool f1 = m > l - tolerance;
    const bool f2 = c.meanDci > 5000;
    const bool f4 = c.dci8000 > 0;
    const bool f8 = simultaneous >= 0.2;
    const bool f16 = ineffective == 1.0f;
    const bool f32 = ineffective >= 0.3;
    const bool f64 = premature >= 0.2;
    const bool f128 = rapidShare >= 0.2;
    const bool f256 = smallShare > 0.3;
    const bool f512 = largeShare > 0.2;

    CString conclusion;
    if (f2 && !f4)
        conclusion += "高压蠕动(Nutcracker)";
    if (f128 && !f1)
        conclusion += "Latency正常的快速收缩";
    if (f32 && !f1)
        conclusion += "频发无蠕动";
    if (f256 && !f512 && !f32 && !f1)
        conclusion += "小缺损蠕动";
    if (f512 && !f32 && !f1)
        conclusion += "大缺损蠕动";
    if (f16 && !f1)
        conclusion += "无蠕动";
    if (f4)
        conclusion += "高收缩(Jackhammer食管)";
    if (f64 && !f4 && !f1)
        conclusion += "远端食管痉挛";
    if (f1 && !f8 && !f16 && !f64)
        conclusion += "EGJ出口梗阻";
    if (f1 && f64)
        conclusion += "贲门失弛缓症Ⅲ型";
    if (f1 && f8 && !f64)
        conclusion += "贲门失弛缓症Ⅱ型";
    if (f1 && f16 && !f8)
        conclusion += "贲门失迟缓症Ⅰ型";
    if (conclusion.IsEmpty())
        conclusion = "食管动力正常";

    CString body;
    if (c.codes[0] == c.n)
        body += "所有吞咽食管体部表现为蠕动正常；";
    else if (Percent(normal, false) > 0)
        body += PercentText(normal, false, "%的吞咽食管体部表现为蠕动正常；");
    auto share = [&body](float value, const char* text) {
        if (Percent(value, false) > 0)
            body += PercentText(value, false, text);
    };
    share(ineffective, "%的吞咽食管体部表现为蠕动缺乏；");
    share(simultaneous, "%的吞咽表现为同步收缩；");
    if (f2)
        body += "食管远端平均收缩积分升高；";
    if (f4)
        body += Dci8000Text(",%d口吞咽提示食管远端收缩积分高于8000mmHg·cm·s；", c.dci8000);
    share(premature, "%的吞咽表现为早熟型收缩；");
    share(rapidShare, "%的吞咽表现为快速收缩；");
    share(smallShare, "%的吞咽提示小缺损；");
    share(largeShare, "%的吞咽提示大缺损；");

    report = UesSentence(*this, markCount, included) + "\n " + LesSentence(m, true) + "\n" + BuildEgjTypeText() + "\n" +
             body;
    return conclusion;
}
