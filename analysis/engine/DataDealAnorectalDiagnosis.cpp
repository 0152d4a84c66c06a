// Anorectal diagnosis texts: one sentence per item, judged against the normal values of
// the patient's sex and of the normal-value standard in force.
#include <charconv>
#include <cstring>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Number of the last item shown; the rest item restarts it at 1.
int g_anoItemNumber = 0;

enum Sex { kMale, kFemale, kNeither };

Sex PatientSex()
{
    if (g_patientGender == "男")
        return kMale;
    if (g_patientGender == "女")
        return kFemale;
    return kNeither;
}

// Row numbers count from 1, the table from 0.
const anoparaitem& Row(int number)
{
    return g_anoReferenceRanges[number - 1];
}

// Counts up before printing, so after JudgeRestPressure has set the counter to 1, the next item is
// [2]. Each call uses up a number.
CString NextItem()
{
    CString item;
    item.Format("[%d]", ++g_anoItemNumber);
    return item;
}

// Leading decimal number of a text, 0 when it holds none.
float LeadingNumber(const CString& text)
{
    // Blanks and a plus sign are skipped by hand because std::from_chars accepts neither. Text
    // after the number is ignored, so "12.5ml" gives 12.5, and "-" gives 0.
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '+')
        ++p;
    float value = 0;
    std::from_chars(p, p + std::strlen(p), value, std::chars_format::fixed);
    return value;
}

CString RestSentence(const char* finding)
{
    return CString("括约肌静息压力：") + finding;
}

// Rest pressure against a lower limit L: normal from L, low from 0.75 L.
CString RestAgainstLimit(float rest, float limit)
{
    // With a limit of 50, 50 is normal, 37.5 is still low and 37.4 is abnormal.
    if (rest >= limit)
        return RestSentence("正常。");
    if (rest >= 0.75f * limit)
        return RestSentence("偏低。");
    return RestSentence("不正常。");
}

// Both limits count as normal. Too low and too high get different wording.
CString RestInRange(float rest, float lower, float upper)
{
    if (rest < lower)
        return RestSentence("偏低。");
    if (rest > upper)
        return RestSentence("不正常。");
    return RestSentence("正常。");
}

// The smallest volume that showed the reflex against the limit of row 21.
bool RairNormal()
{
    // A "-" in the table means a limit of 40. With it, a reflex first seen at 30 is normal and one
    // at 50 is not; a volume of 0 means no reflex was seen and is not normal either.
    const CString& bound = Row(21).m_upperBound;
    const int limit = bound == "-" ? 40 : (int)LeadingNumber(bound);
    return g_rairMinVolume != 0 && g_rairMinVolume <= limit;
}

CString DefecationSentence(bool withLowPressure)
{
    // One paradoxical push of four, 25 percent, still counts as normal relaxation; one of three,
    // 33.3 percent, does not. An increase of 30 reads as low pressure only when withLowPressure is
    // set, otherwise as normal.
    CString text = g_pushParadoxPercent < 30 ? "排便：肛门括约肌松弛正常，" : "排便：矛盾性收缩，";
    if (g_pushRectalIncrease < 5)
        text += "腹压无力。";
    else if (withLowPressure && g_pushRectalIncrease < 45)
        text += "腹压偏低。";
    else
        text += "腹压正常。";
    return text;
}

}  // namespace

// Builds the report with fixed item numbers and, for the rest, squeeze and sensation items, fixed
// limits. It does not touch the item counter.
CString CDataDeal::BuildAnorectalDiagnosis()
{
    const Sex sex = PatientSex();
    CString a;
    if (sex == kNeither)
        a = "[1]肛门括约肌静息压力：________";
    else
        a = "[1]" + RestAgainstLimit(g_sphincterRestPressure, sex == kMale ? 50.0f : 45.0f);
    CString b = g_squeezeMaxPressure > 40 ? "[2]缩肛：收缩反应正常。" : "[2]缩肛：收缩反应不正常。";
    a += "\r\n";
    b += "\r\n";
    b += "[3]" + DefecationSentence(false) + "\r\n";
    const bool rairNormal = RairNormal();
    b += rairNormal ? "[4]肛门直肠抑制性反射(RAIR)：正常，" : "[4]肛门直肠抑制性反射(RAIR)：不正常，";
    b += "\r\n[5]肛门直肠感觉测试：";
    const int f = g_firstSensationVolume, u = g_urgeVolume, g = g_urgencyVolume;
    // The cases are tested in order: 45, 95 and 160 are normal; 45, 85 and 140 fail the first test
    // but pass the second as nearly abnormal; 30, 85 and 140 fail both and read as hypersensitive.
    if (f <= 0 || u <= 0 || g <= 0)
        b += "没有测试。";
    else if (f <= 50 && u > 92.7 && g > 155.4)
        b += "感觉测试正常。";
    else if (f >= 40 && u >= 80 && g >= 130)
        b += "感觉测试接近异常。";
    else
        b += "感觉过敏性直肠。";
    return a + b;
}

CString CDataDeal::BuildAnorectalDiagnosisNumbered()
{
    const int standard = g_diagnosisStandard;
    // Has to run before the other items because it restarts the numbering.
    CString r = JudgeRestPressure(standard, g_sphincterRestPressure, ParseNormBound(Row(3).m_lowerBound, 0),
                                  ParseNormBound(Row(3).m_upperBound, 1));
    CString s;
    // In age mode 1 the squeeze and push items are shown even without results; otherwise they need
    // their result flag. Left-out items leave no gap in the numbers: without a squeeze, the push
    // becomes [2].
    const bool adult = g_analysisSetup.ageMode == 1;
    if (adult || g_analysisSetup.squeezeResultsValid)
        s = JudgeSqueeze(standard, g_squeezeMaxPressure, ParseNormBound(Row(5).m_lowerBound, 0),
                         ParseNormBound(Row(5).m_upperBound, 1));
    r += "\r\n";
    if (adult || g_analysisSetup.pushResultsValid)
        s += "\r\n" + NextItem() + DefecationSentence(true);
    if (g_rairMarkFound)
        s += "\r\n" + NextItem() +
             (RairNormal() ? "肛门直肠抑制性反射(RAIR)：正常。" : "肛门直肠抑制性反射(RAIR)：不正常。");
    if (g_firstSensationVolume > 0 && g_urgeVolume > 0 && g_urgencyVolume > 0)
        s += "\r\n" + NextItem() + "肛门直肠感觉测试：" + JudgeSensation();
    if (g_coughEnabled) {
        s += "\r\n" + NextItem() + "咳嗽反射：";
        // The exact comparison works because AnalyzeCough returns this very constant, not a
        // calculated value.
        if (g_coughPressure == -255.0f)
            s += "未咳嗽。";
        else
            s.AppendFormat("%0.1fmmHg。", g_coughPressure);
    }
    return r + s;
}

CString CDataDeal::JudgeRestPressure(int standard, float rest, float lower, float upper)
{
    g_anoItemNumber = 1;
    const Sex sex = PatientSex();
    CString sentence;
    // Standard 5 has a lower limit alone, and a table value of exactly 50 becomes 45 for women.
    // Standard 1 uses fixed ranges by sex and falls back to the table range when the sex is
    // unknown.
    if (standard == 5) {
        if (sex == kNeither)
            sentence = "肛门括约肌静息压力：________";
        else
            sentence = RestAgainstLimit(rest, sex == kFemale && lower == 50.0f ? 45.0f : lower);
    } else if (standard == 1 && sex == kMale) {
        sentence = RestInRange(rest, 59, 115);
    } else if (standard == 1 && sex == kFemale) {
        sentence = RestInRange(rest, 47, 101);
    } else {
        sentence = RestInRange(rest, lower, upper);
    }
    return "[1]" + sentence;
}

CString CDataDeal::JudgeSqueeze(int standard, float squeeze, float lower, float upper)
{
    // The number is taken before the sex is checked, so the placeholder line also carries one.
    const CString item = NextItem();
    const Sex sex = PatientSex();
    // Standards 1 to 3 can be judged without a sex because the table limits serve then; the others
    // give a blank to fill in.
    const bool placeholder = sex == kNeither && standard != 1 && standard != 2 && standard != 3;
    if (placeholder)
        return item + "缩肛：收缩反应________";
    bool normal;
    if (standard == 1 && sex == kMale)
        normal = squeeze >= 91 && squeeze <= 170;
    else if (standard == 1 && sex == kFemale)
        normal = squeeze >= 61 && squeeze <= 140;
    else if (standard == 4 && sex == kFemale)
        normal = squeeze >= 55.23f && squeeze <= 270.99f;
    else if (standard >= 1 && standard <= 4)
        normal = squeeze >= lower && squeeze <= upper;
    else  // judged on the increase of the squeeze
        normal = g_squeezeSphincterIncrease >= (sex == kMale ? 50.0f : 40.0f);
    return item + (normal ? "缩肛：收缩反应正常。" : "缩肛：收缩反应不正常。");
}

CString CDataDeal::JudgeSensation()
{
    struct Finding {
        int row;
        const int* volume;
        const char* low;
        const char* high;
    };
    // Ties each sensation volume to its table row and its two findings; the order here is the
    // order in the text.
    const Finding findings[] = {
        {15, &g_firstSensationVolume, "初始感觉值偏低", "初始感觉值偏高"},
        {16, &g_urgeVolume, "初始便意值偏低", "初始便意值偏高"},
        {17, &g_urgencyVolume, "排便窘迫感值偏低", "排便窘迫感值偏高"},
        {18, &g_maxToleratedVolume, "最大容量感觉值偏低", "最大容量感觉值偏高"},
    };
    CString text;
    for (const Finding& f : findings) {
        const anoparaitem& row = Row(f.row);
        const int volume = *f.volume;
        if (!row.m_enabled || volume == -1)
            continue;
        auto append = [&](const char* finding) {
            if (f.row > 15 && !text.IsEmpty())
                text += ",";
            text += finding;
        };
        // A missing limit must be detected before parsing: LeadingNumber would turn it into 0, and
        // any positive volume would then read as too high.
        const bool hasLower = row.m_lowerBound != "-" && !row.m_lowerBound.IsEmpty();
        const bool hasUpper = row.m_upperBound != "-" && !row.m_upperBound.IsEmpty();
        if (hasLower && volume < LeadingNumber(row.m_lowerBound))
            append(f.low);
        if (hasUpper && volume > LeadingNumber(row.m_upperBound))
            append(f.high);
    }
    return text.IsEmpty() ? CString("正常!") : text;
}

// A "-" leaves that side open, as 0 for the lower limit and 1000 for the upper one, so the range
// checks need no special case.
float CDataDeal::ParseNormBound(CString bound, int mode)
{
    if (bound == "-")
        return mode == 0 ? 0.0f : 1000.0f;
    return LeadingNumber(bound);
}

// The three hospital standards name their hospital only generically: the installation
// does not know which partner hospitals its tables came from.
CString CDataDeal::GetNormSourceText(int standard)
{
    // With the option off the result is an empty text; a standard outside 1 to 6 gives the text
    // "0".
    if (!g_analysisSetup.showNormSource)
        return CString();
    switch (standard) {
    case 1:
        return "本标准来源于第一合作医院胃肠动力中心2019版标准";
    case 2:
        return "本标准来源于第二合作医院胃肠动力中心标准";
    case 3:
        return "本标准来源于第三合作医院胃肠动力中心标准";
    case 4:
        return "本标准来源于2014年中国联合多中心诊断标准";
    case 5:
        return "本标准来源于国际胃肠动力诊断标准";
    case 6:
        return "本标准来源于本院胃肠动力中心标准";
    default:
        return "0";
    }
}
