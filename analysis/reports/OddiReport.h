#pragma once
// The reports of sphincter-of-Oddi and duodenal studies: the pictures of the reported
// events, the patient and, for ODDI studies, the whole array of ODDI records.
#include <vector>

#include "analysis/render/CloudImage.h"
#include "common/markitem.h"

class CReportPictures;

class COddiReport {
public:
    static void CreateOddiReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max, int min);
    static void CreateDuodenalReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max,
                                     int min);

private:
    // The analysed check and the pictures of the reported events; false when the report ends.
    static bool DrawReportedEvents(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max, int min,
                                   bool duodenal, CReportPictures& pictures);
};
