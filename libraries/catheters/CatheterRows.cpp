/*
 * Derives the contents of catheter rows from a catheter's name, mode and model, and builds the
 * statements that store or look them up. The matrix choices rest on substrings of the model, so
 * the position of a match and the order of the tests matter. Statements are returned unexecuted;
 * only FindFreeCatheterNumber queries the database itself.
 */
#include "libraries/catheters/CatheterRows.h"

namespace {

// One string per row, 16 comma-separated cells each; every number from 1 to 24 occurs once and 0
// fills the rest.
const char* const kTableA[] = {
    "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",   "0,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,6,0,0,0,0,0,3,0,0,0,4,0,5,0",   "0,0,10,0,0,0,7,0,0,0,8,0,0,0,9,0",
    "0,14,0,0,0,0,11,0,0,0,12,0,0,13,0,0", "18,0,0,0,0,15,0,0,0,16,0,0,17,0,0,0",
    "0,0,0,0,19,0,0,0,20,0,0,21,0,0,0,22", "0,0,0,23,0,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,24,0,0,0,0,0,0,0,0",
};

const char* const kTableB[] = {
    "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",    "0,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0",
    "0,3,0,0,0,4,0,0,0,5,0,0,0,6,0,0",    "0,0,7,0,0,0,8,0,0,0,9,0,0,0,10,0",
    "0,0,0,11,0,0,0,12,0,0,0,13,0,0,0,14", "15,0,0,0,16,0,0,0,17,0,0,0,18,0,0,0",
    "0,0,19,0,0,0,20,0,0,0,21,0,0,0,22,0", "0,0,0,0,0,0,0,0,23,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,0,0,0,0,0,24,0,0,0",
};

// These rows have 24 cells, the width MatrixColumnCount gives for solid 3-D models.
const char* const kTableC[] = {
    "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2,0,0,0",
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0,0,0,0",
    "4,0,0,0,5,0,0,0,6,0,0,0,7,0,0,0,8,0,0,0,9,0,0,0",
    "10,0,0,0,11,0,0,0,12,0,0,0,13,0,0,0,14,0,0,0,15,0,0,0",
    "16,0,0,0,17,0,0,0,18,0,0,0,19,0,0,0,20,0,0,0,21,0,0,0",
    "22,0,0,0,23,0,0,0,24,0,0,0,25,0,0,0,26,0,0,0,27,0,0,0",
    "28,0,0,0,29,0,0,0,30,0,0,0,31,0,0,0,32,0,0,0,33,0,0,0",
    "34,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,35,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,0,36,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
};

const char* const kTableD[] = {
    "0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "6,0,0,0,5,0,0,0,4,0,0,0,3,0,0,0,8,0,0,0,7,0,0,0",
    "12,0,0,0,11,0,0,0,10,0,0,0,9,0,0,0,14,0,0,0,13,0,0,0",
    "18,0,0,0,17,0,0,0,16,0,0,0,15,0,0,0,20,0,0,0,19,0,0,0",
    "24,0,0,0,23,0,0,0,22,0,0,0,21,0,0,0,26,0,0,0,25,0,0,0",
    "30,0,0,0,29,0,0,0,28,0,0,0,27,0,0,0,32,0,0,0,31,0,0,0",
    "0,0,0,0,0,0,0,0,34,0,0,0,0,0,0,0,0,0,0,0,33,0,0,0",
    "35,0,0,0,0,0,0,0,0,0,0,0,36,0,0,0,0,0,0,0,0,0,0,0",
};

// Taking the array by reference lets N be deduced, so the reported length follows the table when
// rows are added.
template <size_t N>
const char* const* Rows(const char* const (&table)[N], int* rows) {
    *rows = (int)N;
    return table;
}

const char* const kSolid = "固态";

} // namespace

// Find gives -1 for no match and 0 for a match at the start, so both fail: "LQ5107-3D" passes with
// 6, "-3D" does not.
BOOL CCatheterRows::ContainsAfterStart(const CString& model, const char* text) { return model.Find(text) > 0; }

CString CCatheterRows::RegionLabel(const CString& catheterName) {
    static const struct {
        const char* name;
        const char* region;
    } labels[] = {
        {"食管测压", "食管体部"}, {"ODDIS测压", "胆管括约肌"}, {"肛直肠测压", "内括约肌"},
        {"生物反馈", "内括约肌"}, {"十二指肠测压", "十二指肠"}, {"结肠测压", "升结肠"},
    };
    for (const auto& l : labels)
        if (catheterName == l.name)
            return l.region;
    return "内括约肌";
}

int CCatheterRows::MatrixColumnCount(const CString& mode, const CString& model) {
    const BOOL threeD = ContainsAfterStart(model, "-3D");
    // LQ5107 is named separately because it lacks the "-3D" suffix; in solid mode it gets 0.
    if (mode == "液态" && (model == "LQ5107" || threeD))
        return 16;
    if (mode == kSolid && threeD)
        return 24;
    return 0;
}

const char* const* CCatheterRows::MatrixTable(const CString& mode, const CString& model, int* rows) {
    *rows = 0;
    if (model == "LQ5107" || ContainsAfterStart(model, "5107-3D"))
        return Rows(kTableA, rows);
    if (ContainsAfterStart(model, "5109-3D"))
        return Rows(kTableB, rows);
    // Find >= 0 also accepts the name at the start. "KT7702-02-3D" does not contain "KT7702-3D",
    // so it falls through to the next test.
    if (mode == kSolid && model.Find("KT7702-3D") >= 0)
        return Rows(kTableC, rows);
    if (mode == kSolid && model.Find("KT7702-02-3D") >= 0)
        return Rows(kTableD, rows);
    return nullptr;
}

BOOL CCatheterRows::UsesMatrixTable(const CString& catheterName, const CString& model) {
    // TRUE does not promise a table: a model such as "X-3D" passes here and gets nullptr from
    // MatrixTable.
    return catheterName == "肛直肠测压" && (model == "LQ5107" || ContainsAfterStart(model, "-3D"));
}

CString CCatheterRows::ChannelName(char letter, int count, int i) {
    CString name;
    // With count 3 and letter P, rows 1, 2 and 3 become P3, P2 and P1.
    name.Format("%c%d", letter, count - i + 1);
    return name;
}

CCatheterStatement CCatheterRows::SensorRowInsert(int number, int serial, const char* kind, const CString& channel,
                                                  const CString& region, double spacing, const CString& matrix) {
    // No columns are listed, so the nine values must follow the table's own column order.
    CCatheterStatement insert("INSERT INTO 导管从表 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert << number << serial << kind << channel << region << spacing << "" << 16711680 << matrix;
    return insert;
}

CCatheterStatement CCatheterRows::MasterRowByNumber(int number) {
    CCatheterStatement query("SELECT * FROM 导管主表 WHERE 导管编号 = ?");
    query << number;
    return query;
}

int CCatheterRows::FindFreeCatheterNumber() {
    // A gap is reused: with 1, 2 and 4 stored the result is 3. Each probe reopens the shared
    // recordset.
    for (int number = 1; number <= kLastCatheterNumber; ++number)
        if (!MasterRowByNumber(number).HasRows())
            return number;
    return 0;
}
