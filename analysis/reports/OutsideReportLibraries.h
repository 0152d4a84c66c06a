#pragma once
// The report libraries from outside the system: their files in the program folder, the
// exports the builders call and each builder's text for a missing file.
#include "common/ReportRecords.h"
#include "analysis/studyfile/ODDIProperty.h"
#include "platform/db/Ado.h"

inline constexpr const char* kVantriskFile = "\\Vantrisk.dll";
inline constexpr const char* kCorbelinFile = "\\Corbelin.dll";
inline constexpr const char* kSephraneFile = "\\Sephrane.dll";

inline constexpr const char* kEsoReportExport = "BiShowBitmapSelReportFrom";
inline constexpr const char* kEsoReportMissing = "特征图生成文件丢失，请联系管理员！";
inline constexpr const char* kOddiReportExport = "BiShowODDISReportForm";
inline constexpr const char* kOddiReportMissing = "特征图生成DLL文件丢失，请联系管理员！";
inline constexpr const char* kAnoReportExport = "BiShowAnorectalReportFrom";
inline constexpr const char* kAnoReportMissing = "肛直肠报告DLL文件(Corbelin.dll)丢失，请联系管理员！";
inline constexpr const char* kChildAnoReportExport = "BiShowAnorectalReportFrom2";
inline constexpr const char* kChildAnoReportMissing = "肛直肠特征图文件丢失，请联系管理员！";
inline constexpr const char* kColReportExport = "BiShowCOLReportForm";
inline constexpr const char* kColReportMissing = "特征图生成DLL文件(Sephrane.dll)丢失，请联系管理员！";

// Vantrisk's ODDI report: connection, picture count, pictures, patient, the 100 ODDI
// results, report-print settings path, operation number.
typedef void (*ShowODDISReportFormProc)(_ConnectionPtr connection, int pictureCount, esopicture pictures,
                                        personinfo person, CODDIProperty* results, const char* settingsPath,
                                        const char* operationNumber);
