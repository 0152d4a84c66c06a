#pragma once
// What every report builder does alike: the analysed check, the patient record, the
// anorectal header, the description of a mark and the paths handed to the libraries.
#include "common/ReportRecords.h"
#include "platform/base/CString.h"
#include "platform/db/ComError.h"

class CReportFrame {
public:
    // False after "此数据还未分析!" when the study has not been analysed.
    static bool CheckAnalysed();

    // The patient from the current-patient globals; the texts stay those globals' own.
    // fieldCount 16 leaves fields 16 to 23 empty.
    static personinfo MakePersonInfo(int fieldCount = 24);

    // A header with empty texts and zero counts, values and flag.
    static esoreportheader NewReportHeader();
    // Header texts 0 to 11 and 44; withAge fills text 11. An empty diagnosis text is
    // reported with a message and leaves text 44 empty.
    static void FillReportHeader(esoreportheader& report, bool withAge);

    // The text appended to a picture's name: kind is the mark kind name, value the balloon
    // volume (anorectal), the result code (colonic) or -1.
    static CString GetMarkDescription(CString kind, int value);

    // Runs the call of an anorectal report export: a database error shows its message, any
    // other exception "函数调用出现异常"; the caller then unloads and releases as usual.
    template <class Call>
    static void CallGuarded(Call call)
    {
        try {
            call();
        } catch (const _com_error& e) {
            ShowCallError(e.ErrorMessage());
        } catch (...) {
            ShowCallError("函数调用出现异常");
        }
    }

    // The program folder from the module file name, with its trailing backslash.
    static CString ModulePath();
    // ModulePath() + "iniPara\" + fileName, e.g. "RptPtset0001.1".
    static CString SettingsPath(const char* fileName);

private:
    static void ShowCallError(const char* text);
};
