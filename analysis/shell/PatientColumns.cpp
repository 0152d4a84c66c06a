/*
 * Supplies the headings and SQL column names of the patient lists, and turns typed keywords into
 * search values. Headings and SQL names differ in wording and are paired by position alone.
 */
#include "analysis/shell/PatientColumns.h"

#include <cstdlib>

const ListColumn kPatientListColumns[24] = {
    {"患者编号", 120}, {"患者姓名", 100}, {"性别", 50},     {"年龄", 50},     {"联系方式", 120},
    {"住址", 250},     {"主诉", 100},     {"备注", 180},     {"住院号", 100},  {"门诊号", 100},
    {"身高", 50},      {"体重", 50},      {"出生日期", 100}, {"登记日期", 100}, {"婚否", 50},
    {"申请科室", 50},  {"床号", 50},      {"病历号", 100},   {"身份证号", 100}, {"申请单号", 100},
    {"排队号", 100},   {"执行状态", 100}, {"申请日期", 100}, {"就诊次数", 100}};

const char* const kContainsCondition = " LIKE ? ESCAPE '!'";

// The order must follow kPatientListColumns: 17 names, and 7 more in hospital-information mode
// make 24.
CString PatientColumnList(BOOL hisMode)
{
    CString columns = "病人编号,病人名称,性别,年龄,联系方式,住址,主要症状,备注,住院号,就诊卡号,身高,体重,"
                      "出生年月,登记日期,婚否,申请科室,床号";
    if (hisMode)
        columns += ",病历号,身份证号,申请单号,排队号,执行状态,申请日期,就诊次数";
    return columns;
}

CString ContainsPattern(const CString& keyword)
{
    CString pattern = "%";
    const char* text = keyword;
    for (int i = 0; text[i]; ++i) {
        const unsigned char c = (unsigned char)text[i];
        // A GBK trail byte can be 0x5F, the code of '_'; escaping it would split the character, so
        // both bytes are copied together.
        if (c >= 0x81 && text[i + 1]) {  // a double-byte character: its trail byte is no wildcard
            pattern += text[i];
            pattern += text[++i];
            continue;
        }
        // The keyword 50% becomes %50!%%, where only the outer signs are wildcards.
        if (c == '%' || c == '_' || c == '!')
            pattern += '!';
        pattern += text[i];
    }
    return pattern + "%";
}

BOOL ParseWholeNumber(const CString& text, int& number)
{
    CString trimmed = text;
    trimmed.Trim();
    const char* s = trimmed;
    // Blank text or a lone sign fails here, and number is left untouched on every failure.
    int i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (!s[i])
        return FALSE;
    for (int j = i; s[j]; ++j)
        if (s[j] < '0' || s[j] > '9')
            return FALSE;
    number = std::atoi(s);
    return TRUE;
}

// Text after the digits is ignored, so "45岁" gives 45.
int LeadingNumber(const CString& text)
{
    return std::atoi(text);
}
