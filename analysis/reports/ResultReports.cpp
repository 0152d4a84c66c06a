/*
 * Turns the analysis results into plain tables and passes them to a result window in an outside
 * library. ShowResultReport picks the path: anorectal and colonic studies share one report, and
 * the others get the oesophageal one once the PIP position is accepted. Both paths bind the
 * library first and return at once when that fails, then collect the marks that count, fill the
 * tables and make a single call. The tables hold bare pointers to literals and to local texts, so
 * all local owners have to live until that call returns.
 */
#include "analysis/reports/ResultReports.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/reports/OutsideReportLibraries.h"
#include "analysis/reports/ReportLibrary.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/ResultReport.h"
#include "platform/ui/MessageBox.h"

namespace {

// The m_channelRegion value that makes a channel a body column of the tables.
const int kBodyRegion = 102;
const char* const kOstreliaMissing = "分析结果报告DLL文件(Ostrelia.dll)丢失，请联系管理员！";
const char* const kDunmoralMissing = "肛直肠分析结果报告DLL文件(Dunmoral.dll)丢失，请联系管理员！";

// Texts made for one call, alive until it returns.
class textstore {
public:
    // The returned pointer leads into the stored text. It stays good while more texts are added,
    // because a deque does not move its elements when it grows at the end; a vector could move
    // them and leave earlier table cells dangling.
    const char* Add(const CString& text) { return m_texts.emplace_back(text); }
    const char* Format(const char* format, double value)
    {
        // The value is passed as a double, so the format needs exactly one floating-point
        // conversion, even for whole numbers.
        CString text;
        text.Format(format, value);
        return Add(text);
    }

private:
    std::deque<CString> m_texts;
};

bool IsCountedSwallow(const CESOProperty& r)
{
    // A swallow counts only when it is selected and of one of these four kinds. Dry and continuous
    // swallows stay out of the averages and get no table of their own.
    return r.m_selected && (r.m_markKind == "Wet Swallow 5ml" || r.m_markKind == "Wet Swallow 15ml" ||
                            r.m_markKind == "Cookie Swallow" || r.m_markKind == "Paste Swallow");
}

void AddListEntry(resultlist& list, const char* name, float value, const char* unit)
{
    // count is both the next free index and the number of entries, so a list has to start zeroed,
    // and the caller has to keep within the size of its arrays.
    list.names[list.count] = name;
    list.values[list.count] = value;
    list.units[list.count] = unit;
    ++list.count;
}

resulttable EmptyTable()
{
    // The braces leave null pointers in the text cells. They are replaced by "" here, so cells
    // that a report does not fill still hold a readable string.
    resulttable t{};
    const char** texts[] = {&t.unused0, &t.title};
    for (const char** text : texts)
        *text = "";
    for (const char*& text : t.rowLabels) text = "";
    for (const char*& text : t.columnHeadings) text = "";
    for (const char*& text : t.row4Headings) text = "";
    for (const char*& text : t.row4Values) text = "";
    for (const char*& text : t.row5Values) text = "";
    for (const char*& text : t.row6Values) text = "";
    for (const char*& text : t.units) text = "";
    for (const char*& text : t.row7Headings) text = "";
    return t;
}

// The body columns of the table and their heads, from the channels of mark 0.
void SetColumns(resulttable& t, const std::vector<int>& columns, textstore& store)
{
    t.columnCount = (int)columns.size();
    // Columns hold channel indexes from 0 while the heads count from 1: channel index 4 is headed
    // "P5".
    for (size_t k = 0; k < columns.size(); ++k)
        t.columnHeadings[k] = store.Format("P%.0f", columns[k] + 1);
}

// A zero base gives 0 instead of a division by zero; otherwise 5 on a base of 20 gives 25.
float Percent(float value, float base) { return base != 0 ? value / base * 100 : 0.0f; }

// Indexed by the contraction code less 100, so code 100 takes the first text and code 105 the
// last. A caller must check the range before indexing.
const char* const kContractionTexts[6] = {"传导", "同步", "中断", "脱落", "消失", "无效"};

} // namespace

int CResultReports::CountMarksOfKind(const std::vector<markitem>& marks, CString kind)
{
    CString text;
    int count = 0;
    for (const markitem& mark : marks) {
        if (!mark.m_annotations.empty())
            text = mark.m_annotations.back().m_kind;
        count += text == kind;
    }
    return count;
}

void CResultReports::ShowResultReport(int channelCount, int restPressureMode)
{
    if (g_testType == "肛直肠测压" || g_testType == "结肠测压") {
        ShowAnorectalResultReport();
        return;
    }
    // Equal positions are refused too: the upper LES edge must be strictly less than the PIP
    // position.
    if (!(g_lesUpperEdge < g_pipPosition)) {
        AfxMessageBox("请调整压力反转点PIP位置后，再查看分析结果!");
        return;
    }
    ShowEsoResultReport(channelCount, restPressureMode);
}

void CResultReports::ShowEsoResultReport(int channelCount, int restPressureMode)
{
    // Declared before the tables and texts, so it is destroyed after them and the library stays
    // loaded through the call at the end.
    CReportLibrary library(kOstreliaFile);
    auto show = library.Bind<ShowResultCalculateReportProc>(kResultReportExport, kOstreliaMissing);
    if (!show)
        return;

    // Holds mark indexes, not records. The number of a swallow in the report is its place in this
    // list, so marks that do not count leave no gaps in the numbering.
    std::vector<int> swallows;
    for (int i = 0; i < (int)std::min(g_marks.size(), (size_t)kMarkRecordCount); ++i)
        if (IsCountedSwallow(g_esoResults[i]))
            swallows.push_back(i);
    // The body columns of mark 0's record, or of the first counted swallow's when mark 0 has
    // none (a rest-pressure mark has no body channels).
    std::vector<int> columns;
    // Appends to columns without clearing it, so the second call below is made only when the first
    // has found nothing. channelCount is capped at the channels that a record holds.
    auto bodyColumns = [&](const CESOProperty& r) {
        for (int c = 0; c < std::min(channelCount, (int)CESOProperty::kChannels); ++c)
            if (r.m_channelRegion[c] == kBodyRegion)
                columns.push_back(c);
    };
    bodyColumns(g_esoResults[0]);
    if (columns.empty() && !swallows.empty())
        bodyColumns(g_esoResults[swallows[0]]);
    const int n = (int)swallows.size();
    textstore store;

    // The braces set both counts to 0, which AddListEntry relies on. The values come from the
    // study-wide results and do not depend on which swallows were counted.
    resultlist lists[2]{};
    lists[0].title = "LES结果";
    AddListEntry(lists[0], "LES上缘", g_lesUpperResult, "cm");
    AddListEntry(lists[0], "LES下缘", g_lesLowerResult, "cm");
    AddListEntry(lists[0], "LES长度", g_lesLength, "cm");
    AddListEntry(lists[0], "PIP位置", g_pipResult, "cm");
    AddListEntry(lists[0], "腹内长度", g_abdominalLesLength, "cm");
    AddListEntry(lists[0], "静息压", g_lesRestPressure, "mmHg");
    AddListEntry(lists[0], "最小静息压", g_lesRestPressureMin, "mmHg");
    lists[1].title = "UES结果";
    AddListEntry(lists[1], "UES上缘", g_uesUpperResult, "cm");
    AddListEntry(lists[1], "UES下缘", g_uesLowerResult, "cm");
    AddListEntry(lists[1], "UES长度", g_uesLength, "cm");
    AddListEntry(lists[1], "静息压", g_uesRestPressure, "mmHg");
    AddListEntry(lists[1], "最小静息压", g_uesRestPressureMin, "mmHg");

    // The averages over the counted swallows; none counted leaves them 0.
    resulttable average = EmptyTable();
    CString title;
    title.Format("平均计算%d 吞咽", n);
    average.title = store.Add(title);
    SetColumns(average, columns, store);
    const char* const averageLabels[8] = {"波幅峰值", "收缩持续时间", "开始速度", "峰值速度",
                                          "静息压",   "残余压",       "残余百分比", "脱落收缩"};
    // Label i belongs to row i, and the fields row0Values, row1Values, row2Value and so on follow
    // the same order. Moving a label means moving its values and its unit as well.
    std::copy(averageLabels, averageLabels + 8, average.rowLabels);
    float peaks[36] = {}, durations[36] = {}, onset = 0, peak = 0, irp = 0, nadir = 0;
    int dropped = 0;
    for (int i : swallows) {
        const CESOProperty& r = g_esoResults[i];
        // k counts the body channels of this swallow, so sums go by position and not by channel
        // number. If the columns are channels 4, 5 and 6 and a swallow has its body at 5, 6 and 7,
        // its channel 5 adds to the first column. Body channels beyond the number of columns are
        // left out.
        int k = 0;
        for (int c = 0; c < CESOProperty::kChannels && k < (int)columns.size(); ++c)
            if (r.m_channelRegion[c] == kBodyRegion) {
                peaks[k] += r.m_peakAmplitude[c];
                durations[k] += r.m_contractionDuration[c];
                ++k;
            }
        onset += r.m_onsetVelocity;
        peak += r.m_peakVelocity;
        irp += r.m_irp2012;
        nadir += r.m_eSleeveNadir;
        // The comparison adds 1 for each swallow with code 103, the fourth entry of
        // kContractionTexts.
        dropped += r.m_contractionCode == 103;
    }
    // With no counted swallow the divisor is 1, so the zero sums stay 0 and nothing is divided by
    // zero.
    const float count = n > 0 ? (float)n : 1.0f;
    for (size_t k = 0; k < columns.size(); ++k) {
        // The cast drops the fraction: peaks of 125 and 126 average to 125.5 and are shown as 125.
        // Durations keep their fraction.
        average.row0Values[k] = (int)(peaks[k] / count);
        average.row1Values[k] = durations[k] / count;
    }
    average.row2Value = onset / count;
    average.row3Value = peak / count;
    const char* const restHeads[5] = {"LES(平均值)", "LES(最小)", "正常", "UES(平均值)", "正常"};
    // Each head belongs to the row 4 value with the same index. The tabs and spaces at the start
    // of some values are part of the text that the library receives.
    std::copy(restHeads, restHeads + 5, average.row4Headings);
    average.row4Values[0] = store.Format("%3.2f", g_lesRestPressure);
    average.row4Values[1] = store.Format("\t%3.2f", g_lesRestPressureMin);
    average.row4Values[2] = "\t[13-43]";
    average.row4Values[3] = store.Format("%3.2f", g_uesRestPressure);
    average.row4Values[4] = " [34-104]";
    average.row5Values[0] = store.Format("%3.2f", irp / count);
    average.row5Values[1] = store.Format("\t%3.2f", nadir / count);
    average.row5Values[2] = "\t<=8mmHg";
    // The rest pressure is the divisor, so it has to be above 0; otherwise both cells show a plain
    // "0". With a rest pressure of 20, a mean IRP of 5 gives "25.00", while a mean of 24 would
    // give 120 and is held at 100.
    if (g_lesRestPressure > 0) {
        average.row6Values[0] = store.Format("%3.2f", std::min(100.0f, Percent(irp / count, g_lesRestPressure)));
        average.row6Values[1] = store.Format("\t%3.2f", std::min(100.0f, Percent(nadir / count, g_lesRestPressure)));
    } else {
        average.row6Values[0] = "0";
        average.row6Values[1] = "0";
    }
    average.row6Values[2] = "\t<=15%";
    const char* const averageUnits[7] = {"mmHg", "", "cm/s", "cm/s", "mmHg", "mmHg", "%"};
    std::copy(averageUnits, averageUnits + 7, average.units);
    average.row7Headings[0] = "#";
    average.row7Headings[1] = "%";
    average.row7Headings[2] = "正常";
    average.row7Count = n > 0 ? dropped * 100 / n : 0;
    average.row7Percent = 0.0f;

    // At least one table is allocated, so the pointer leads to a real element even when n is 0 and
    // the loop fills none.
    auto tables = std::make_unique<resulttable[]>(std::max(n, 1));
    for (int k = 0; k < n; ++k) {
        const CESOProperty& r = g_esoResults[swallows[k]];
        resulttable& t = tables[k] = EmptyTable();
        const int code = r.m_contractionCode;
        CString heading;
        heading.Format("吞咽 %d [", k + 1);
        // The second swallow, of kind "Wet Swallow 5ml" with code 101, is titled "吞咽 2 [Wet
        // Swallow 5ml] - 同步收缩". A code outside 100 to 105 gets "Default" instead of reading past
        // the texts.
        t.title = store.Add(heading + r.m_markKind + "] - " +
                            (code >= 100 && code <= 105 ? kContractionTexts[code - 100] : "Default") + "收缩");
        SetColumns(t, columns, store);
        const char* const labels[8] = {"波幅峰值", "收缩持续时间", "开始速度", "峰值速度",
                                       "静息压",   "残余压",       "残余百分比", "蠕动缺损长度"};
        std::copy(labels, labels + 8, t.rowLabels);
        for (size_t c = 0; c < columns.size(); ++c) {
            // Here the channel number picks the value, unlike the averages above, which go by
            // position among the swallow's own body channels.
            t.row0Values[c] = (int)r.m_peakAmplitude[columns[c]];
            t.row1Values[c] = r.m_contractionDuration[columns[c]];
        }
        t.row2Value = r.m_onsetVelocity;
        t.row3Value = r.m_peakVelocity;
        t.row7SwallowValue = r.m_breakLength;
        const char* const heads[5] = {"LES(平均数)", "LES(I最小)", "正常", "UES(平均数)", "正常"};
        std::copy(heads, heads + 5, t.row4Headings);
        // Mode 0 measures each swallow against its own rest pressures, any other mode against
        // those of the whole study. The chosen base is shown in row 4 and also divides in row 6:
        // an IRP of 6 is 20% of a base of 30 but 30% of a base of 20.
        const bool perSwallow = restPressureMode == 0;
        const float lesBase = perSwallow ? r.m_lesRestPressure : g_lesRestPressure;
        const float uesBase = perSwallow ? r.m_uesRestPressure : g_uesRestPressure;
        t.row4Values[0] = store.Format("%3.2f", lesBase);
        t.row4Values[1] = store.Format("\t%3.2f", perSwallow ? r.m_lesRestPressureMin : g_lesRestPressureMin);
        CString range;
        // Gives "  [13.00-43.00]". The buffer is used again for the UES range, which is possible
        // because the store keeps its own text for each Add.
        range.Format("  [%3.2f-%3.2f]", 13.0, 43.0);
        t.row4Values[2] = store.Add(range);
        t.row4Values[3] = store.Format("%3.2f", uesBase);
        range.Format(" [%3.2f-%3.2f]", 34.0, 104.0);
        t.row4Values[4] = store.Add(range);
        t.row5Values[0] = store.Format("%3.2f", r.m_irp2012);
        t.row5Values[1] = store.Format("\t%3.2f", r.m_eSleeveNadir);
        t.row5Values[2] = store.Format("\t%3.2f", r.m_uesResidualPressure);
        // Percentages of a zero base are 0.
        t.row6Values[0] = store.Format("%3.2f", r.m_irp2012 > 0 ? Percent(r.m_irp2012, lesBase) : 0.0f);
        // A nadir of zero or below shows 0.00 rather than a negative percentage. One above the
        // base is held at 100, so 12 on a base of 10 shows 100.00.
        t.row6Values[1] =
            store.Format("\t%3.2f", r.m_eSleeveNadir > 0 ? std::min(100.0f, Percent(r.m_eSleeveNadir, lesBase)) : 0.0f);
        t.row6Values[2] =
            store.Format("\t%3.2f", r.m_uesResidualPressure > 0 ? Percent(r.m_uesResidualPressure, uesBase) : 0.0f);
        const char* const units[8] = {"mmHg", "s", "cm/s", "cm/s", "mmHg", "mmHg", "%", "cm"};
        std::copy(units, units + 8, t.units);
    }
    // The counts go before their arrays: two lists, one average table and n swallow tables. The
    // pointers are good only during this call, since the lists, tables and texts go when the
    // method returns.
    show(2, lists, 1, &average, n, tables.get());
}

void CResultReports::ShowAnorectalResultReport()
{
    CReportLibrary library(kDunmoralFile);
    auto show = library.Bind<ShowAnorectalResultReportProc>(kResultReportExport, kDunmoralMissing);
    if (!show)
        return;
    // make_unique zeroes each table, so its count starts at 0 as fill expects.
    auto base = std::make_unique<anoresulttable>(), sensation = std::make_unique<anoresulttable>(),
         rair = std::make_unique<anoresulttable>(), squeeze = std::make_unique<anoresulttable>(),
         defecation = std::make_unique<anoresulttable>();
    // Appends rows at t.count and stores only the pointers. The titles, names, units and ranges
    // passed below are literals, so they need no textstore.
    const auto fill = [](anoresulttable& t, const char* title,
                         std::initializer_list<std::tuple<const char*, float, const char*, const char*>> rows) {
        t.title = title;
        for (const auto& [name, value, unit, range] : rows) {
            t.names[t.count] = name;
            t.values[t.count] = value;
            t.units[t.count] = unit;
            t.ranges[t.count] = range;
            ++t.count;
        }
    };
    fill(*base, "基本特性",
         {{"直肠静息压", g_rectalRestPressure, "mmHg", ""},
          {"括约肌静息压", g_sphincterRestPressure, "mmHg", "≥50.0(男)，≥45.0(女)"},
          {"括约肌静息压（ref）", g_sphincterRestPressureRel, "mmHg", ""},
          {"括约肌长度", g_sphincterLength, "cm", "2.0~3.0"},
          {"括约肌边缘至中心距离", 0.0f, "cm", ""}});
    fill(*sensation, "感觉测试",
         {{"有感觉", (float)g_firstSensationVolume, "ml", "≤30.0"},
          {"有便意", (float)g_urgeVolume, "ml", "≤50.0"},
          {"窘迫感", (float)g_urgencyVolume, "ml", "≤100.0"},
          {"最大承受", (float)g_maxToleratedVolume, "ml", "≥155.0"},
          {"冲击性最低有感扩张", (float)g_rapidDistensionVolume, "ml", "≤30.0"}});
    fill(*rair, "肛门-直肠抑制反射（RAIR）", {{"诱发RAIR之最小容积", (float)g_rairMinVolume, "ml", "≤40.0"}});
    fill(*squeeze, "肛门-直肠提肛收缩",
         {{"最大缩窄压", g_squeezeMaxPressure, "mmHg", ""},
          {"持续时间", g_squeezeDuration, "秒", "＞10.0"},
          {"收缩括约肌压力增加", g_squeezeSphincterIncrease, "mmHg", "≥50.0(男)，≥40.0(女)"}});
    fill(*defecation, "肛门-直肠模拟排便",
         {{"直肠压力增加", g_pushRectalIncrease, "mmHg", ""},
          {"肛门括约肌压增加", g_pushSphincterIncrease, "mmHg", ""},
          {"不变", g_pushUnchangedPercent, "%", ""},
          {"减少", g_pushDecreasePercent, "%", ""},
          {"矛盾性收缩", g_pushParadoxPercent, "%", "≥30.0"}});

    auto rairs = std::make_unique<anorairtable>();
    rairs->title = "RAIR特性";
    rairs->columnCount = 3;
    rairs->columnHeads[0] = "容积";
    rairs->columnHeads[1] = "感觉";
    rairs->columnHeads[2] = "RAIR";
    std::vector<int> squeezes, defecations;
    // Marks beyond the fixed number of result records are not read.
    const size_t marks = std::min(g_marks.size(), (size_t)kMarkRecordCount);
    for (size_t i = 0; i < marks; ++i) {
        const CANOProperty& r = g_anoResults[i];
        if (!r.m_included)
            continue;
        if (r.m_kind == "Contraction")
            squeezes.push_back((int)i);
        else if (r.m_kind == "Defecation")
            defecations.push_back((int)i);
        else if (r.m_kind == "RAIR" && rairs->rowCount < anorairtable::kRows) {
            // Rows are taken in mark order until the table is full; further RAIR marks are left
            // out without a message.
            const int row = rairs->rowCount++;
            rairs->volumes[row] = r.m_volume;
            rairs->sensations[row] = r.m_sensationAnswer == 1 ? "YES" : r.m_sensationAnswer == 2 ? "NO" : "";
            // With a smallest RAIR volume of 30, a mark at 20 ml shows "NO", one at 30 "YES" and
            // one at 40 "--". When no RAIR was found, each row shows "NO" whatever its volume.
            rairs->rairs[row] = !g_rairPresent ? "NO" : r.m_volume == g_rairMinVolume ? "YES" : r.m_volume > g_rairMinVolume ? "--" : "NO";
        }
    }

    // Rows beyond the 36 of a channel table are left out.
    CDataDeal deal;
    // Both edge channels count, hence the + 1: channels 20 to 25 give 6 rows. If the lower edge
    // falls on channel 18 and the upper on 20, the result is -1, and the clamp makes it 0 rows.
    const int sphincterRows = std::clamp(deal.ChannelAtDepth(g_lesLowerEdge, 1) - deal.ChannelAtDepth(g_lesUpperEdge, 1) + 1,
                                         0, (int)anochanneltable::kRows);
    // Builds one table for each event. The title must contain one %d, which receives the event's
    // number from 1, and squeeze selects which set of values fills the rows.
    const auto channelTables = [](const std::vector<int>& events, const char* title, int rows,
                                  std::initializer_list<const char*> heads, bool squeeze) {
        auto tables = std::make_unique<anochanneltable[]>(std::max<size_t>(events.size(), 1));
        for (size_t k = 0; k < events.size(); ++k) {
            const CANOProperty& r = g_anoResults[events[k]];
            anochanneltable& t = tables[k];
            t.title.Format(title, (int)k + 1);
            t.rowCount = rows;
            // The first head stands over the row labels and has no value, so seven heads give six
            // value columns and six heads give five.
            t.columnCount = (int)heads.size() - 1;
            int h = 0;
            for (const char* head : heads)
                t.columnHeads[h++] = head;
            for (int row = 0; row < rows; ++row) {
                t.rowLabels[row].Format("P%d", row + 1);
                // The order of the values must follow the heads given at the calls below.
                // Simulated defecation has no pressure increase column, so its list skips that
                // value and the duration moves up one place.
                const float squeezeValues[6] = {r.m_restPressure[row], r.m_baseline[row], r.m_meanPressure[row],
                                                r.m_maxPressure[row], r.m_pressureIncrease[row], r.m_duration[row]};
                const float pushValues[5] = {r.m_restPressure[row], r.m_baseline[row], r.m_meanPressure[row],
                                             r.m_maxPressure[row], r.m_duration[row]};
                // Copies exactly columnCount values, so a head added at a call needs a matching
                // value in the array; without it the copy would read past the end.
                std::copy(squeeze ? squeezeValues : pushValues, (squeeze ? squeezeValues : pushValues) + t.columnCount,
                          t.values[row]);
            }
        }
        return tables;
    };
    // Squeeze tables have a row for each channel of the sphincter, while the defecation tables
    // below have one for each pressure sensor, up to the same limit.
    auto squeezeTables = channelTables(squeezes, "提肛 %d", sphincterRows,
                                       {"括约肌通道", "静息压(mmHg)", "基线(mmHg)", "平均压力(mmHg)", "最大压力(mmHg)",
                                        "压力增加(mmHg)", "持续时间(s)"},
                                       true);
    auto defecationTables = channelTables(defecations, "排便 %d",
                                          std::clamp(g_pressureSensorCount, 0, (int)anochanneltable::kRows),
                                          {"通道", "静息压(mmHg)", "基线(mmHg)", "平均压力(mmHg)", "最大压力(mmHg)",
                                           "持续时间(s)"},
                                          false);
    // The squeeze and defecation summaries come last here, after the channel tables, although they
    // were filled earlier. All five summaries have the same type, so the compiler would not notice
    // if two of them were swapped.
    show(*base, *sensation, *rair, *rairs, (int)squeezes.size(), squeezeTables.get(), (int)defecations.size(),
         defecationTables.get(), *squeeze, *defecation);
}
