/*
 * Turns the patient and result records into rows of cells and puts such rows into tables that
 * already exist in Word. The builders only read the global records and know nothing of Word; the
 * two writers only walk the rows they are given. What binds them is the shape: the caller creates
 * a table with the right number of rows and columns, and the spans in each row have to add up to
 * that number of columns. The writers step from cell to cell without looking up a position, so one
 * cell too many or too few shifts everything after it.
 */
#include "libraries/picturereport/ReportTables.h"

#include "libraries/picturereport/ImbrelotGlobals.h"

namespace {

ReportCell Bold(const CString& text, int span = 1) { return ReportCell{text, true, span}; }
ReportCell Plain(const CString& text, int span = 1) { return ReportCell{text, false, span}; }
// An empty cell still has to be listed, because the writers take one step for each entry; leaving
// it out would pull the next text into its place.
ReportCell Empty() { return ReportCell{"", true, 1}; }

} // namespace

void SetTableBorders(Word::Table table, long outsideStyle, long outsideColor, long insideStyle, long insideColor) {
    Word::Borders borders = table.GetBorders();
    borders.SetOutsideLineStyle(outsideStyle);
    borders.SetOutsideColorIndex(outsideColor);
    borders.SetInsideLineStyle(insideStyle);
    borders.SetInsideColorIndex(insideColor);
}

// The format must hold exactly one floating-point conversion: "%.1f" with 12.34 gives "12.3".
CString FormatValue(const char* format, float value) {
    CString text;
    text.Format(format, (double)value);
    return text;
}

// Four columns in each row: 2 + 1 + 1 in the first, four single cells in the second, one cell over
// all four in the last.
ReportRows PatientTableRows() {
    const reportpatient& p = g_reportPatient;
    return {{Plain("患者编号：" + RecordText(p.patientNumber), 2), Plain("住院号：" + RecordText(p.hospitalNumber)),
             Plain("检测日期：" + RecordText(p.examDate))},
            {Plain("姓名：" + RecordText(p.patientName)), Plain("性别：" + RecordText(p.sex)),
             Plain("年龄：" + RecordText(p.age)), Plain("身高：" + RecordText(p.height))},
            {Plain("临床诊断：" + RecordText(p.clinicalDiagnosis), 4)}};
}

// Two tables side by side: the left three columns carry the sphincters, the right three the
// oesophageal body, each as parameter, measured value and reference. A section heading on the left
// spans three cells while the right side goes on in the same row, so a new line on one side needs
// its counterpart or Empty cells on the other.
ReportRows ValueTableRows() {
    const referencetexts& t = g_referenceTexts;
    const esoreportresult& r = g_esoReportResult;
    const CString pressure = RecordText(t.pressureUnit), length = RecordText(t.lengthUnit);
    const CString none = RecordText(t.noReference);
    // Counts are shown bold, unlike the measured values, which are plain.
    auto count = [](int n) {
        CString s;
        s.Format("%d", n);
        return Bold(s);
    };
    ReportRows rows = {
        {Bold("食管括约肌特性", 3), Bold("食管体部(平均10次吞咽)", 3)},
        {Bold("参数"), Bold("测得值"), Bold("参考值"), Bold("参数"), Bold("测得值"), Bold("参考值")},
        {Bold("食管下括约肌(LES)", 3), Bold("CFV(收缩前沿速度)" + RecordText(t.velocityUnit)),
         Plain(FormatValue("%.2f", r.cfv)), Bold(RecordText(t.cfvRef))},
        {Bold("静息压" + pressure), Plain(FormatValue("%.1f", r.lesRestingPressure)), Bold(RecordText(t.lesRestingRef)),
         Empty(), Empty(), Empty()},
        {Bold("残余压" + pressure), Plain(FormatValue("%.1f", r.lesResidualPressure)),
         Bold(RecordText(t.lesResidualRef)), Bold("DL(远段潜伏时间)" + RecordText(t.timeUnit)),
         Plain(FormatValue("%.2f", r.distalLatency)), Bold(RecordText(t.dlRef))},
        {Bold("上缘位置" + length), Plain(FormatValue("%.2f", r.lesUpperEdge)), Bold(none), Empty(), Empty(), Empty()},
        {Bold("下缘位置" + length), Plain(FormatValue("%.2f", r.lesLowerEdge)), Bold(none),
         Bold("DCI(远段收缩积分)" + RecordText(t.dciUnit)), Plain(FormatValue("%.1f", r.dci)), Bold(RecordText(t.dciRef))},
        {Bold("LES长度" + length), Plain(FormatValue("%.2f", r.lesLength)), Bold(RecordText(t.lesLengthRef)), Empty(),
         Empty(), Empty()},
        {Bold("位置(距鼻孔)" + length), Plain(FormatValue("%.2f", r.lesPosition)), Bold(none),
         Bold("IBP(食团内压)" + pressure), Plain(FormatValue("%.1f", r.ibp)), Bold(RecordText(t.ibpRef))},
        {Bold("PIP位置" + length), Plain(FormatValue("%.2f", r.pipPosition)), Bold("--"), Empty(), Empty(), Empty()},
        {Bold("食管裂孔疝"), Plain(RecordText(r.hiatalHernia)), Bold("--"), Bold("蠕动收缩(次)"),
         count(r.peristalticCount), Empty()},
        {Bold("食管上括约肌(UES)", 3), Bold("同步收缩(次)"), count(r.synchronousCount), Empty()},
        {Bold("静息压" + pressure), Plain(FormatValue("%.1f", r.uesRestingPressure)), Bold(RecordText(t.uesRestingRef)),
         Bold("无效收缩(次)"), count(r.ineffectiveCount), Empty()},
        {Bold("残余压" + pressure), Plain(FormatValue("%.1f", r.uesResidualPressure)),
         Bold(RecordText(t.uesResidualRef)), Bold("大缺损收缩(次)"), count(r.largeBreakCount), Empty()},
        {Bold("上缘位置" + length), Plain(FormatValue("%.2f", r.uesUpperEdge)), Bold(none), Bold("小缺损收缩(次)"),
         count(r.smallBreakCount), Empty()},
        {Bold("下缘位置" + length), Plain(FormatValue("%.2f", r.uesLowerEdge)), Bold(none), Bold("蠕动消失(次)"),
         count(r.failedCount), Empty()},
        {Bold("UES长度" + length), Plain(FormatValue("%.2f", r.uesLength)), Bold(none), Empty(), Empty(), Empty()},
        {Bold("位置(距鼻孔)" + length), Plain(FormatValue("%.2f", r.uesPosition)), Bold(none), Empty(), Empty(), Empty()},
    };
    return rows;
}

// Twelve columns per row with ten swallows. Rows come from three helpers: texts for string values,
// values for numbers and title for a heading over the full width. The order of the calls below is
// the order in the table and, for values, also decides which data row is read.
ReportRows ReferenceTableRows(bool blankTypeReferences) {
    const esoreportresult& r = g_esoReportResult;
    const CString typeReference = blankTypeReferences ? "  " : "";
    ReportRows rows;
    rows.push_back({Bold("参数"), Bold("参考值"), Bold("测得值", kReportSwallowCount)});
    // The two empty cells stand below the parameter and reference headings, so "1#" comes under
    // the merged heading of the measured values.
    std::vector<ReportCell> numbers = {Empty(), Empty()};
    for (int c = 1; c <= kReportSwallowCount; ++c) {
        CString n;
        n.Format("%d#", c);
        numbers.push_back(Bold(n));
    }
    rows.push_back(numbers);
    // Each array passed here must hold at least kReportSwallowCount entries, as all of them are
    // read.
    auto texts = [&](const char* label, const char* reference, const char* const* values) {
        std::vector<ReportCell> row = {Bold(label), Bold(reference)};
        for (int c = 0; c < kReportSwallowCount; ++c)
            row.push_back(Bold(RecordText(values[c])));
        rows.push_back(row);
    };
    // Index of the next row of swallowTable. Only values advances it; texts and title lines take
    // no data row. Adding, removing or moving a values call therefore shifts the data of all calls
    // after it.
    int tableRow = 0;
    auto values = [&](const char* label, const char* reference) {
        std::vector<ReportCell> row = {Bold(label), Bold(reference)};
        const bool latency = tableRow == kRowDistalLatency;
        for (int c = 0; c < kReportSwallowCount; ++c) {
            const float v = r.swallowTable[tableRow][c];
            // A distal latency of zero or less is shown as "NA"; in the other rows 0 is printed as
            // "0.0".
            row.push_back(Bold(latency && v <= 0.0f ? CString("NA") : FormatValue("%.1f", v)));
        }
        ++tableRow;
        rows.push_back(row);
    };
    auto title = [&](const char* text) { rows.push_back({Bold(text, 2 + kReportSwallowCount)}); };
    texts("蠕动类型", typeReference, r.swallowPeristalsisTypes);
    // First values call, so it reads data row 0; the resting pressure below the next title reads
    // row 1.
    values("缺损大小cm", typeReference);
    title("食管下括约肌(LES)");
    values("静息压mmHg", "13-43");
    values("残余压mmHg", "<15");
    values("上缘位置cm", "--");
    values("下缘位置cm", "--");
    values("LES长度cm", "2.7-4.84");
    values("位置(距鼻孔)cm", "--");
    values("PIP位置cm", "--");
    // The hernia line holds text and leaves the counter alone: the line before it reads data row 7
    // and the next values call reads row 8.
    texts("食管裂孔疝", "--", r.swallowHerniaTexts);
    title("食管上括约肌(UES)");
    values("静息压mmHg", "34-104");
    values("残余压mmHg", "<12");
    values("上缘位置cm", "--");
    values("下缘位置cm", "--");
    values("UES长度cm", "--");
    values("位置(距鼻孔)cm", "--");
    title("食管体部");
    values("CFV(cm/s)", "<9");
    // This is the sixteenth values call and reads data row 15; kRowDistalLatency has to name that
    // row for the "NA" rule to apply here.
    values("DL(S)", ">4.5");
    values("DCI(mmHg*cm*s)", "500-4300");
    values("IBP(mmHg)", "<30");
    return rows;
}

// The selection is moved along and stays in the last cell, so the caller has to leave the table
// itself, as ExportWordDocument does with NextCell.
void TypeTableRows(Word::Selection& selection, Word::Font& font, const ReportRows& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const ReportCell& cell = rows[r][c];
            // Bold is only ever switched on. A plain cell keeps whatever formatting the selection
            // finds there.
            if (cell.bold)
                font.SetBold(1);
            selection.TypeText(cell.text);
            if (cell.span > 1) {
                // The extension counts characters, and an empty cell counts as one through its end
                // mark. With a span of 3 it runs from the end of the typed text over three end
                // marks, which works only while the cells to be merged are still empty.
                selection.MoveRight(Word::wdCharacter, cell.span, Word::wdExtend);
                selection.GetCells().Merge();
            }
            if (r + 1 < rows.size() || c + 1 < rows[r].size())
                selection.MoveRight(Word::wdCharacter, 1, Word::wdMove);
        }
}

// The bold flag is not read here, so formatting is up to the caller. The caller's own range object
// is moved and ends at the last cell.
void WriteTableRows(Word::Range& range, const ReportRows& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const ReportCell& cell = rows[r][c];
            range.SetText(cell.text);
            if (cell.span > 1) {
                // The range already covers the text just set, so its end moves one step less than
                // the selection does in TypeTableRows: two for a span of 3.
                range.MoveEnd(Word::wdCharacter, cell.span - 1);
                range.GetCells().Merge();
            }
            // Move first collapses the range and then steps on, so the next SetText does not
            // overwrite the cell just written.
            if (r + 1 < rows.size() || c + 1 < rows[r].size())
                range.Move(Word::wdCharacter, 1);
        }
}
