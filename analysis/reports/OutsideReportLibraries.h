#pragma once
// The report libraries from outside the system: their files in the program folder, the
// exports the builders call and each builder's text for a missing file.
#include "common/ReportRecords.h"
#include <vector>

#include "common/COLProperty.h"
#include "analysis/studyfile/ODDIProperty.h"
#include "common/hissetupstruct.h"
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

// Vantrisk's oesophageal report: connection, picture count, pictures, patient, the items of
// the wet swallows, reference texts, summary, report-print settings path, hospital link,
// operation number.
typedef void (*ShowEsoReportFormProc)(_ConnectionPtr connection, int pictureCount, esopicture pictures,
                                      personinfo person, esoreportitem* items, esoparametervalue parameters,
                                      reportsummary summary, const char* settingsPath, hissetupstruct his,
                                      const char* operationNumber);

// Corbelin's anorectal report; the child mode's export takes the RAIR summary and the
// waveform pictures in place of the customer-variant word.
typedef void (*ShowAnorectalReportFormProc)(_ConnectionPtr connection, HBITMAP* pictures, int pictureCount,
                                            const char* patientId, const char* operationNumber,
                                            esoreportheader header, const char* const* describe,
                                            const char* const* depiction, const char* settingsPath,
                                            anoresulttable base, anoresulttable sensation,
                                            anoresulttable defecation, anoresulttable squeeze, anoresulttable rair,
                                            const char* normSource, int reportMode, anodetailrow* defecationRows,
                                            anodetailrow* squeezeRows, personinfo person, hissetupstruct his,
                                            int hospitalVariant);
typedef void (*ShowAnorectalReportForm2Proc)(_ConnectionPtr connection, HBITMAP* pictures, int pictureCount,
                                             const char* patientId, const char* operationNumber,
                                             esoreportheader header, const char* const* describe,
                                             const char* const* depiction, const char* settingsPath,
                                             anoresulttable base, anoresulttable sensation,
                                             anoresulttable defecation, anoresulttable squeeze, anoresulttable rair,
                                             const char* normSource, int reportMode, anodetailrow* defecationRows,
                                             anodetailrow* squeezeRows, personinfo person, hissetupstruct his,
                                             rairsummary rairs, HBITMAP* waveforms);
// The legacy anorectal report's 17 arguments.
typedef void (*ShowLegacyAnorectalReportFormProc)(_ConnectionPtr connection, HBITMAP* pictures, int pictureCount,
                                                  const char* patientId, const char* operationNumber,
                                                  esoreportheader header, const char* const* describe,
                                                  const char* const* depiction, const char* settingsPath,
                                                  anoresulttable base, anoresulttable sensation,
                                                  anoresulttable defecation, anoresulttable squeeze,
                                                  anoresulttable rair, const char* normSource, personinfo person,
                                                  hissetupstruct his);

// Sephrane's colonic report.
typedef void (*ShowColReportFormProc)(_ConnectionPtr connection, int pictureCount, esopicture pictures,
                                      personinfo person, std::vector<CCOLProperty>* hapcs,
                                      std::vector<CCOLProperty>* lapcs, std::vector<CCOLProperty>* morning,
                                      std::vector<CCOLProperty>* gastrocolic, const char* summary,
                                      const char* extra, const char* settingsPath, const char* operationNumber,
                                      hissetupstruct his);

// The picture report library of the system, taking the oesophageal report when Vantrisk is
// not installed.
inline constexpr const char* kImbrelotFile = "\\Imbrelot.dll";

// Dunmoral's anorectal result report.
inline constexpr const char* kDunmoralFile = "\\Dunmoral.dll";
inline constexpr const char* kOstreliaFile = "\\Ostrelia.dll";
typedef void (*ShowAnorectalResultReportProc)(anoresulttable base, anoresulttable sensation, anoresulttable rair,
                                              anorairtable rairs, int squeezeCount, anochanneltable* squeezes,
                                              int defecationCount, anochanneltable* defecations,
                                              anoresulttable squeeze, anoresulttable defecation);
