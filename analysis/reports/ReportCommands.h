#pragma once
// The report, print-settings, help and assistant commands of the topography window: the
// readiness checks, the report builder of the study type and the documents it opens.
#include <vector>

#include "analysis/render/CloudImage.h"
#include "common/markitem.h"

class CWnd;

class CReportCommands {
public:
    // The study is analysed and no mark's analysis frame is open; otherwise the message.
    static bool CheckReportReady(CWnd* window);
    // Runs the builder of g_testType; false for a study type without a builder ("异常出错").
    // anoNormsReady: the anorectal reference ranges were ready when the window opened.
    static bool CreateReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max, int min,
                             const CString& report, const CString& conclusion, bool anoNormsReady);

    // Starts the print-settings program with the hospital-information mode.
    static void OpenPrintSettings();
    static void OpenHelpDocument();
    static void OpenAssistantAchalasia();
    static void OpenAssistantIneffectiveMotility();
    static void OpenAssistantNutcracker();
    static void OpenAssistantSpasm();
    static void OpenAssistantEgjObstruction();
    static void OpenAssistantNormalValues();

private:
    static void OpenDocument(const char* relativePath, const char* missingText);
};
