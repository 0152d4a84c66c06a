/*
 * Keeps the anorectal reference ranges that the reports print beside their results, in one global
 * array indexed by row position. The array is either reset to blank built-in rows or filled from
 * the database table, and the load also picks up the diagnosis standard from a small text file.
 * Both ways overwrite shared state that the report code reads later, so the ranges have to be
 * prepared before a row is formatted as text.
 */
#include "analysis/reports/AnorectalNorms.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"

namespace {

CString TextColumn(const _variant_t& value)
{
    // A NULL text does not convert, as with the provider.
    if (value.IsNull())
        throw _com_error(DISP_E_TYPEMISMATCH, "类型不匹配。");
    return VariantToText(value);
}

// The leading decimal integer of a text, 0 when it holds none; held to the int range.
int LeadingInteger(const char* text)
{
    // Text such as "5 abc" gives 5. A number too large for long long saturates in strtoll and is
    // then clamped to INT_MAX or INT_MIN.
    const long long value = std::strtoll(text, nullptr, 10);
    return (int)std::clamp<long long>(value, INT_MIN, INT_MAX);
}

// The rows as the table returns them; false when the statement did not open.
bool ReadReferenceRows(int& rowsRead)
{
    if (FAILED(g_recordset.CreateInstance("ADODB.Recordset")))
        return false;
    // The loop below fetches the columns by position 0 to 5, so the order of this SELECT list must
    // match it.
    const HRESULT opened = g_recordset->Open(_variant_t("SELECT 序号,参数名称,上限值,下限值,状态,参数类型 FROM TAnoPara"),
                                             g_connection, adOpenUnspecified, adLockUnspecified, adCmdUnknown);
    if (opened != S_OK)
        return false;
    int n = 0;
    for (; !g_recordset->GetadoEOF() && n < kAnoReferenceRows; g_recordset->MoveNext(), ++n) {
        anoparaitem row;
        row.m_number = (int)g_recordset->GetCollect(_variant_t(0L));
        row.m_name = TextColumn(g_recordset->GetCollect(_variant_t(1L)));
        row.m_upperBound = TextColumn(g_recordset->GetCollect(_variant_t(2L)));
        row.m_lowerBound = TextColumn(g_recordset->GetCollect(_variant_t(3L)));
        row.m_enabled = (bool)g_recordset->GetCollect(_variant_t(4L));
        row.m_type = (int)g_recordset->GetCollect(_variant_t(5L));
        // The cough switch comes from the last row and is taken before the override below, which
        // would otherwise turn it on whatever the table holds. A shorter table leaves the switch
        // as it was.
        if (n == kAnoReferenceRows - 1)
            g_coughEnabled = row.m_enabled;
        if (g_hospitalVariant)
            row.m_enabled = true;
        g_anoReferenceRanges[n] = row;
    }
    g_recordset->Close();
    rowsRead = n;
    return true;
}

} // namespace

// The row types and g_coughEnabled are not touched and keep their earlier values.
bool ResetAnorectalNorms()
{
    for (int p = 0; p < kAnoReferenceRows; ++p) {
        anoparaitem& row = g_anoReferenceRanges[p];
        row.m_number = p + 1;
        row.m_name.Empty();
        row.m_upperBound.Empty();
        row.m_lowerBound.Empty();
        row.m_enabled = true;
    }
    // Zero-based positions: 8 is the row numbered 9.
    for (int p : {8, 9, 11, 13, 19})
        g_anoReferenceRanges[p].m_enabled = false;
    return true;
}

bool LoadAnorectalNorms()
{
    int rowsRead = 0;
    try {
        if (!ReadReferenceRows(rowsRead)) {
            if (g_connection)
                g_connection->Close();
            return false;
        }
    } catch (const _com_error& e) {
        AfxMessageBox(e.ErrorMessage());
        return false;
    }

    const CString path = g_exeDir + "\\iniPara\\AnoBZType.ini";
    // The ranges have already been replaced here, so a false result does not mean that the earlier
    // ones are still in place.
    if (!PathFileExists(path)) {
        AfxMessageBox("肛直肠测压诊断配置文件丢失，请联系开发商");
        return false;
    }
    // "-1" stands for no standard given; g_diagnosisStandard then keeps its earlier value.
    CString line = "-1";
    CStdioFile file;
    if (file.Open(path, CFile::modeRead)) {
        file.ReadString(line);
        file.Close();
    }
    if (line != "-1")
        g_diagnosisStandard = LeadingInteger(line);
    return rowsRead > 0;
}

// "40" and "70" give "40~70", "40" and "-" give "＞40", and a single limit that already carries "≥"
// or "≤" gets no second sign. Two empty texts are not "-", so they give "~"; two "-" give an empty
// text.
CString FormatAnorectalRange(const CString& lower, const CString& upper)
{
    const bool hasLower = lower != "-";
    const bool hasUpper = upper != "-";
    if (hasLower && hasUpper)
        return lower + "~" + upper;
    if (hasLower)
        return lower.Find("≥") >= 0 ? lower : "＞" + lower;
    if (hasUpper)
        return upper.Find("≤") >= 0 ? upper : "＜" + upper;
    return CString();
}
