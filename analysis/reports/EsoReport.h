#pragma once
// The oesophageal report: the feature pictures of the analysed events, one item per
// analysed 5 ml wet swallow, the reference texts and the summary g_reportSummary with its
// texts, handed to the picture report library.
#include <vector>

#include "analysis/render/CloudImage.h"
#include "common/ESOProperty.h"
#include "common/ReportRecords.h"
#include "common/markitem.h"

class CReportPictures;

class CEsoReport {
public:
    // findingText and diagnosisText as the diagnosis text builder returned them.
    static void CreateEsoReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max, int min,
                                CString findingText, CString diagnosisText);
    // The UES fields of g_reportSummary from the analysed "UES Manometry" events.
    static void ComputeUesResults(const std::vector<markitem>& marks);

    // The counts the texts are made from: the counted swallows of the statistics.
    struct swallowcounts {
        int n = 0;
        int failed = 0;
        int small = 0;
        float meanSmall = 0;
        int large = 0;
        float meanLarge = 0;
        int premature = 0;
        int vigorous = 0;
        float dciAverage = 0;
    };

    // Report texts (EsoReportTexts.cpp).
    static void FillClassTexts(reportsummary& summary, bool uesMode);
    static void FillWetSwallowTexts(reportsummary& summary, const swallowcounts& counts, const CString& findingText,
                                    const CString& diagnosisText);
    static void FillUesTexts(reportsummary& summary);
    static esoparametervalue MakeParameterValue();

    // Helpers shared by the builder and its texts.
    static bool IsWetSwallow(int i);
    static float DciOfVersion(const CESOProperty& r);
    static float IrpOfVersion(const CESOProperty& r);
    // Marks of the first ten analysed 5 ml wet swallows, in event order.
    static std::vector<int> FirstWetSwallows(size_t markCount);
    // One item per analysed 5 ml wet swallow with its picture pictureOf[mark] of the pictures,
    // or none when no picture could be drawn for it.
    static std::vector<esoreportitem> MakeItems(size_t markCount, const esopicture& pictures,
                                                const std::vector<int>& pictureOf);

private:
    static swallowcounts CountSwallows(const std::vector<markitem>& marks, bool uesMode);
    static void FillSummary(const std::vector<markitem>& marks, bool uesMode);
    static void FillSwallowTable(const std::vector<int>& swallows);
    static void CallLibrary(CReportPictures& pictures, std::vector<esoreportitem>& items,
                            const esoparametervalue& parameters);
};
