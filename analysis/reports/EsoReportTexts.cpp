/*
 * Turns the figures of a reportsummary into the Chinese sentences, class labels and reference
 * ranges of the oesophageal report. The resting and residual pressures, the IRP, the hernia text
 * and the UES figures are read from the summary, so they have to be filled in before the text
 * functions run. The diagnosis standard and the DL and IRP limits come from globals at the time of
 * the call. FillWetSwallowTexts and FillUesTexts both assign description and conclusion, so
 * whichever runs last decides them.
 */
#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/reports/EsoReport.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Class text of each contraction code 100 to 105.
const char* const kClassTexts[6] = {"蠕动收缩", "同步收缩", "小缺损", "大缺损", "无效蠕动", "  "};

// The format must hold exactly one floating-point conversion, because Format cannot check its
// arguments against the string.
CString Format1(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString Template()
{
    CString text = "1.LES静息压力正常/偏低/偏高，松弛良好/欠佳\n"
                   "2.LES与膈肌无分离/分离，最大\tcm，EGJ分型为\t型。\n"
                   "3.食管体部\n"
                   " 3.1.行10次5ml液体吞咽， %食管体部蠕动正常，% 为小缺损蠕动，% 为大缺损蠕动，% 为同步收缩，% 为无效蠕动\n";
    const bool v2012 = g_diagnosisStandard == 2012;
    const bool v2014 = g_diagnosisStandard == 2014 || g_diagnosisStandard == 2022;
    if (v2012)
        text += " 3.2.\t 次食管呈高幅收缩，DCI>4300mmHg.s.cm\n"
                " 3.3.  次食管呈弱收缩，DCI均小于500mmHg.s.cm\n 说明：DCI平均值计算包括蠕动失效和弱蠕动\n";
    else if (v2014)
        text += " 3.2.\t 次食管呈高幅收缩，DCI>8000mmHg.s.cm\n"
                " 3.3.  次食管呈弱收缩，DCI均小于450mmHg.s.cm\n 说明：DCI平均值计算包括蠕动失效和弱蠕动\n";
    text += Format1(" 3.4.  次食管呈早熟型收缩，DL<%.1fs\n 说明：DL平均值计算不包括蠕动失效和弱蠕动\n",
                    g_distalLatencyLimit);
    text += " 3.5.  次食管呈DL正常的快速型收缩，CFV>9cm/s\n 说明：CFV平均值计算不包括蠕动失效和弱蠕动\n"
            "4.UES静息压力正常/偏低/偏高，松弛良好/欠佳\n";
    return text;
}

// 2014 and 2022 share one list and differ only in the closing reference line; any other standard
// gives an empty text.
CString Classification()
{
    switch (g_diagnosisStandard) {
    case 2012:
        return "1.蠕动异常（高压蠕动（Nutcracker）/ Latency正常的快速收缩/频发无蠕动/小缺损蠕动/大缺损蠕动）\n"
               "2.动力障碍（高收缩（Jackhammer食管）/远端食管痉挛/无蠕动）\n"
               "3.EGJ出口梗阻\n"
               "4.贲门失驰缓（Ⅰ型/Ⅱ型/Ⅲ型）\n"
               "5.食管正常动力\n"
               "本报告参考芝加哥标准2012版本 ";
    case 2014:
    case 2022: {
        CString text = "1.蠕动异常（间断收缩/无效食管动力）\n"
                       "2.动力障碍（高收缩（Jackhammer食管）/远端食管痉挛/无蠕动）\n"
                       "3.EGJ出口梗阻\n"
                       "4.贲门失驰缓（Ⅰ型/Ⅱ型/Ⅲ型）\n"
                       "5.食管动力正常\n";
        return text + (g_diagnosisStandard == 2014 ? "本报告参考芝加哥标准2014版本 " : "本报告参考Zefra食管动力诊断参数 ");
    }
    default:
        return CString();
    }
}

} // namespace

esoparametervalue CEsoReport::MakeParameterValue()
{
    esoparametervalue p;
    // Entries 8, 9 and 12 are left empty here because they depend on the limits and the standard
    // in force and are set below.
    const char* const fixed[20] = {"34-104", "＜12.0", "--", "--", "--", "--", "--", "＜9.0", "", "", "＜30.0",
                                   "13~43", "", "＞40.0%", "--", "--", "2.7~4.84", "--4", "--", "--"};
    for (int i = 0; i < 20; ++i)
        p.ranges[i] = fixed[i];
    p.ranges[8] = Format1("＞%.1f", g_distalLatencyLimit);
    // For a standard other than these three the range stays empty.
    if (g_diagnosisStandard == 2012)
        p.ranges[9] = "500~4300";
    else if (g_diagnosisStandard == 2014 || g_diagnosisStandard == 2022)
        p.ranges[9].Format("%d~%d", 450, 8000);
    p.ranges[12] = Format1("＜%0.1f", g_irpUpperLimit);
    const char* const units[8] = {"mmHg", "cm/s", "s", "mmHg·cm·s", "%", "--", "No", "cm"};
    for (int i = 0; i < 8; ++i)
        p.units[i] = units[i];
    p.dlLimit = g_distalLatencyLimit;
    p.irpLimit = g_irpUpperLimit;
    return p;
}

// Slot k of classTexts belongs to the k-th wet swallow, not to mark k; the swallow list translates
// between the two.
void CEsoReport::FillClassTexts(reportsummary& s, bool uesMode)
{
    const std::vector<int> swallows = FirstWetSwallows(g_marks.size());
    int counts[6] = {};
    for (size_t k = 0; k < swallows.size(); ++k) {
        const int code = g_esoResults[swallows[k]].m_contractionCode;
        // A code outside the table leaves its slot as it was and is counted nowhere; without this
        // test it would index past both arrays.
        if (code < 100 || code > 105)
            continue;
        s.classTexts[k] = kClassTexts[code - 100];
        ++counts[code - 100];
    }
    // Slots without a swallow read NA: with seven swallows these are slots 7 to 9.
    for (size_t k = swallows.size(); k < 10; ++k)
        s.classTexts[k] = "NA";
    std::copy(counts, counts + 6, s.classCounts);
    if (uesMode)
        return;
    // The same counts in another sequence, by code 100, 101, 105, 103, 102, 104. classCounts2[2]
    // thus holds the count of code 105, and 103 comes before 102.
    const int order[6] = {0, 1, 5, 3, 2, 4};
    for (int k = 0; k < 6; ++k)
        s.classCounts2[k] = counts[order[k]];
}

void CEsoReport::FillWetSwallowTexts(reportsummary& s, const swallowcounts& c, const CString& findingText,
                                     const CString& diagnosisText)
{
    s.conclusion = (diagnosisText.IsEmpty() ? g_diagnosisText : diagnosisText) + ",请结合临床!";

    // Ratios of a study without counted swallows are 0.
    const float n = (float)c.n;
    const float largeShare = c.n > 0 ? c.large / n : 0.0f;
    const float smallShare = c.n > 0 ? c.small / n : 0.0f;
    CString sentences[6];
    // Only the first matching case is told. With 10 swallows, 3 large and 4 small breaks, the
    // large share of 0.3 exceeds 0.2 and the small breaks go unmentioned. Exactly 2 of 10 is not
    // above the limit.
    if (c.failed == c.n)
        sentences[0].Format("患者行%.0f口5ml液体吞咽，在20mmHg等压线下，见%.0f次吞咽过程食管体部人蠕动消失;", n,
                            (double)c.failed);
    else if (largeShare > 0.2f)
        sentences[0].Format("患者行%.0f口5ml液体吞咽，在20mmHg等压线下，见%.0f次吞咽过程食管体部TZ处有%.2fcm左右大缺损;", n,
                            (double)c.large, c.meanLarge);
    else if (smallShare > 0.2f)
        sentences[0].Format("患者行%.0f口5ml液体吞咽，在20mmHg等压线下，见%.0f次吞咽过程食管体部TZ处有%.2fcm左右小缺损;", n,
                            (double)c.small, c.meanSmall);
    if (c.premature > 0) {
        CString premature;
        // The premature count continues the sentence above, or opens one of its own that states
        // the number of swallows when no case applied.
        if (!sentences[0].IsEmpty())
            premature.Format(",早熟型吞咽有%d次", c.premature);
        else
            premature.Format("患者行%.0f口5ml液体吞咽,早熟型吞咽有%d次", n, c.premature);
        sentences[0] += premature;
    }
    // The limits themselves count as normal, so 13 and 43 mmHg both give the normal text.
    sentences[1] = s.lesRest < 13.0f   ? "下食管括约肌静息压力偏低,"
                   : s.lesRest > 43.0f ? "下食管括约肌静息压力偏高,"
                                       : "下食管括约肌静息压力正常,";
    sentences[1] += s.irpMean > 15.0f ? "吞咽时伴松弛障碍" : "吞咽时伴松弛正常";
    sentences[2] = s.uesRest < 34.0f    ? "上食管括约肌静息压力偏低,"
                   : s.uesRest > 104.0f ? "上食管括约肌静息压力偏高,"
                                        : "上食管括约肌静息压力正常,";
    sentences[2] += s.uesResidual > 12.0f ? "吞咽时伴松弛欠佳" : "吞咽时伴松弛正常";
    if (c.vigorous > 0)
        sentences[3].Format("DCI>8000吞咽数%d", c.vigorous);
    if (c.dciAverage > 0)
        sentences[4] = Format1("平均DCI值为%.1f", c.dciAverage);
    sentences[5] = "食管裂孔疝：" + s.hernia;

    for (CString& row : s.herniaRows)
        row = s.hernia;
    // A supplied finding text replaces the generated sentences as a whole; the two are not mixed.
    if (!findingText.IsEmpty()) {
        s.description = findingText;
    } else {
        s.description.Empty();
        for (int k = 0; k < 6; ++k)
            s.description += (k ? ";" : "") + sentences[k];
    }
    s.templateText = Template();
    s.classification = Classification();
}

// Builds the description piece by piece while weak collects whether the residual pressure or the
// relaxation duration is abnormal. The conclusion can only be started after both tests, and the
// coordination part is then appended to it.
void CEsoReport::FillUesTexts(reportsummary& s)
{
    bool weak = false;
    s.description = s.uesRest < 34.0f ? "UES静息压降低，" : s.uesRest > 104.0f ? "UES静息压增高，" : "UES静息压正常，";
    if (s.uesResidual >= 12.0f) {
        s.description += "松弛残余压增高，";
        weak = true;
    } else {
        s.description += "松弛残余压正常，";
    }
    // relaxDuration is the mean in milliseconds.
    if (s.relaxDuration < 480) {
        s.description += "松弛持续时间缩短；";
        weak = true;
    } else if (s.relaxDuration > 1020) {
        s.description += "松弛持续时间增加；";
        weak = true;
    } else {
        s.description += "松弛持续时间正常；";
    }
    s.conclusion = weak ? "UES松弛功能减弱，" : "UES松弛功能正常，";
    s.description += "咽腔收缩压力峰值(UES中心以上8cm):" + Format1("%.1f", s.pharynxPeak8) +
                     "mmHg，咽腔收缩压力峰值(UES中心以上5cm):" + Format1("%.1f", s.pharynxPeak5) + "mmHg；";
    CString harmony = "UES松弛和咽腔收缩协调性正常。";
    // With 10 swallows of which 8 are coordinated, the description names 2 poor ones and the
    // conclusion only says that coordination is impaired. With equal counts both get the same
    // normal sentence.
    if (s.coordinatedCount < s.uesCount) {
        harmony.Format("有%d次吞咽UES松弛和咽腔收缩协调性较差。", s.uesCount - s.coordinatedCount);
        s.conclusion += "UES松弛和咽腔收缩协调性欠佳。";
    } else {
        s.conclusion += harmony;
    }
    s.description += harmony;
}
