// Stands in for an outside report library: its ODDI export writes what it received, one
// value a line, to the file named by REPORT_PROBE_RECORD.
#include <cstdio>
#include <cstdlib>

#include "analysis/reports/OutsideReportLibraries.h"

extern "C" void BiShowODDISReportForm(_ConnectionPtr connection, int pictureCount, esopicture pictures,
                                      personinfo person, CODDIProperty* results, const char* settingsPath,
                                      const char* operationNumber)
{
    const char* recordPath = std::getenv("REPORT_PROBE_RECORD");
    FILE* out = recordPath ? std::fopen(recordPath, "w") : nullptr;
    if (!out)
        return;
    std::fprintf(out, "connection %d\n", connection ? 1 : 0);
    std::fprintf(out, "pictures %d %d\n", pictureCount, pictures.count);
    for (int i = 0; i < pictures.count; ++i)
        std::fprintf(out, "%s %d\n", pictures.texts[i], pictures.bitmaps[i] ? 1 : 0);
    for (const char* personinfo::*field : kPersonInfoFields)
        std::fprintf(out, "%s|", person.*field);
    std::fprintf(out, "\nresults %d\n", results ? 1 : 0);
    std::fprintf(out, "%s\n%s\n", settingsPath, operationNumber);
    std::fclose(out);
}
