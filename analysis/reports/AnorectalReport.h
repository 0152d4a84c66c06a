#pragma once
// The anorectal reports: with the reference ranges of the laboratory, in the child mode
// with the RAIR measurement and waveform pictures, and the legacy report with fixed ranges.
// Each pictures the analysed anorectal events, fills the result tables and hands them to
// the anorectal report library.
#include <memory>
#include <vector>

#include "analysis/render/CloudImage.h"
#include "common/ReportRecords.h"
#include "common/markitem.h"
#include "platform/gdi/CBitmap.h"

class CAnorectalReport {
public:
    static void CreateAnorectalReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max,
                                      int min);
    // Child mode (AnorectalReportChild.cpp).
    static void CreateAnorectalReport2(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max,
                                       int min);
    // Reference ranges not ready when the window opened (AnorectalReportLegacy.cpp).
    static void CreateLegacyReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max, int min);

    // The five tables and the two detail lists of the report.
    struct anotables {
        anoresulttable base, sensation, rair, defecation, squeeze;
        anodetailrow defecationRows[20];
        anodetailrow squeezeRows[20];
    };
    static void AddLine(anoresulttable& table, const CString& name, float value, const char* unit,
                        const CString& range, const char* second = "", const char* third = "");
    static void FillTables(anotables& t, bool childMode);

    // The descriptions of the pictured events: two lists of the same texts.
    struct descriptions {
        std::vector<CString> texts;
        std::vector<const char*> describe, depiction;
        void Add(const CString& text);
        void Freeze();
    };

private:
    // The analysed check, the ranges, the sensor rows and the study type; false to end.
    static bool BeginReport(const std::vector<markitem>& marks, int tmppy[]);
    static std::vector<HBITMAP> Handles(const std::vector<std::unique_ptr<CBitmap>>& pictures);
    static CString NormSource();
    // Report mode 2 resets the ranges, otherwise they are loaded; false after the message.
    static bool PrepareNorms();
    static bool IsPictured(int i, bool withCough);
    static CString Description(int i);
    static std::unique_ptr<CBitmap> DrawEventPicture(CCloudImage& engine, CDC* dc, const int* tmppy,
                                                     const std::vector<markitem>& marks, int i, int max, int min);
    static void FillDetailRows(anotables& t);
};
