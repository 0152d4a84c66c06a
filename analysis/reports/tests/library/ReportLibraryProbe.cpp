// Stands in for an outside report library: its ODDI export writes what it received, one
// value a line, to the file named by REPORT_PROBE_RECORD.
#include <cstdio>
#include <cstdlib>

#include "analysis/reports/OutsideReportLibraries.h"
#include "common/PictureReport.h"
#include "platform/gdi/CBitmap.h"

// The C linkage keeps the name unmangled, which lets a loader find it by plain text. The compiler
// cannot compare this parameter list with the function type the caller binds to, so both must be
// changed together. The blocks for pictures and patient arrive by value.
extern "C" void BiShowODDISReportForm(_ConnectionPtr connection, int pictureCount, esopicture pictures,
                                      personinfo person, CODDIProperty* results, const char* settingsPath,
                                      const char* operationNumber)
{
    const char* recordPath = std::getenv("REPORT_PROBE_RECORD");
    // Opening with "w" empties an earlier record, so the file holds the last call only. With the
    // variable unset or the file not writable, the export returns and writes nothing.
    FILE* out = recordPath ? std::fopen(recordPath, "w") : nullptr;
    if (!out)
        return;
    std::fprintf(out, "connection %d\n", connection ? 1 : 0);
    std::fprintf(out, "pictures %d %d\n", pictureCount, pictures.count);
    // The loop runs to the block's own count, not to pictureCount, so a mismatch between the two
    // shows in the line above without changing the number of picture lines.
    for (int i = 0; i < pictures.count; ++i)
        std::fprintf(out, "%s %d\n", pictures.texts[i], pictures.bitmaps[i] ? 1 : 0);
    // Walks a list of member pointers and ends each field with a bar, empty ones too, so a field's
    // position can be counted in the record. No line break is written here.
    for (const char* personinfo::*field : kPersonInfoFields)
        std::fprintf(out, "%s|", person.*field);
    // The leading line break ends the patient line.
    std::fprintf(out, "\nresults %d\n", results ? 1 : 0);
    std::fprintf(out, "%s\n%s\n", settingsPath, operationNumber);
    std::fclose(out);
}

namespace {

// Opens the record for the exports below, emptying what it held. Null means that nothing is to be
// recorded; otherwise the caller closes the file.
FILE* OpenRecord()
{
    const char* recordPath = std::getenv("REPORT_PROBE_RECORD");
    return recordPath ? std::fopen(recordPath, "w") : nullptr;
}

void WriteTable(FILE* out, const char* name, const anoresulttable& t)
{
    std::fprintf(out, "%s %s %d\n", name, (const char*)t.title, t.count);
    for (int i = 0; i < t.count; ++i)
        std::fprintf(out, "  %s|%g|%s|%s|%s|%s\n", (const char*)t.names[i], t.values[i], (const char*)t.second[i],
                     (const char*)t.third[i], (const char*)t.units[i], (const char*)t.ranges[i]);
}

// Common part of both anorectal exports, so their records start alike and can be compared in the
// same way. The file stays open for the caller to add lines and close.
void WriteAnorectal(FILE* out, int pictureCount, HBITMAP* pictures, const esoreportheader& header,
                    const char* const* describe, const anoresulttable* tables, const anodetailrow* pushes)
{
    int withImage = 0;
    // The comparison adds 1 for a picture that is present and 0 for a null one: three entries with
    // one null give "pictures 3 2".
    for (int i = 0; i < pictureCount; ++i)
        withImage += pictures[i] != nullptr;
    std::fprintf(out, "pictures %d %d\n", pictureCount, withImage);
    // Reads one text for each picture, so describe must hold at least pictureCount entries.
    for (int i = 0; i < pictureCount; ++i)
        std::fprintf(out, "describe %s\n", describe[i]);
    std::fprintf(out, "header %s|%s|%s|%d|%d\n", header.texts[2], header.texts[11], header.texts41[3],
                 header.tableB.count, header.tableC.count);
    // These labels go by position and must keep the order of the tables array that both callers
    // build.
    const char* const names[5] = {"base", "sensation", "defecation", "squeeze", "rair"};
    for (int k = 0; k < 5; ++k)
        WriteTable(out, names[k], tables[k]);
    // A null pointer is written as -1, which keeps it apart from a first row whose count is 0.
    std::fprintf(out, "pushes %d\n", pushes ? pushes[0].count : -1);
}

} // namespace

// The picture report library's export: the patient, the references and the measured results.
extern "C" int BiShowBitmapSelReportFrom(_ConnectionPtr connection, int, int pictureCount, HBITMAP* bitmaps,
                                         const char* const* descriptions, reportpatient patient, int,
                                         referencetexts references, esoreportresult r, const char* printParamPath)
{
    // The result is 1 whether or not a record could be opened, so only the file tells a caller
    // that the data arrived.
    FILE* out = OpenRecord();
    if (!out)
        return 1;
    std::fprintf(out, "connection %d\npictures %d\n", connection ? 1 : 0, pictureCount);
    // A picture counts as present only if its handle is not null and it also holds an image; the
    // handle is tested first because GetImage is called through it.
    for (int i = 0; i < pictureCount; ++i)
        std::fprintf(out, "picture %s %d\n", descriptions[i], bitmaps[i] && bitmaps[i]->GetImage() ? 1 : 0);
    std::fprintf(out, "patient %s|%s\n", patient.patientNumber, patient.patientName);
    std::fprintf(out, "references %s|%s|%s\n", references.uesRestingRef, references.dlRef, references.pressureUnit);
    // One call writes seven lines, from ues to hernia. The %g format drops trailing zeros, so 45.0
    // appears as 45 and 12.5 as 12.5; expected texts must be written that way.
    std::fprintf(out, "ues %g %g %g\nles %g %g\ncfv %g\ndl %g\ndci %g\nibp %g\nhernia %s\n", r.uesRestingPressure,
                 r.uesResidualPressure, r.uesUpperEdge, r.lesRestingPressure, r.lesResidualPressure, r.cfv,
                 r.distalLatency, r.dci, r.ibp, r.hiatalHernia);
    std::fprintf(out, "counts %d %d %d %d %d %d\n", r.peristalticCount, r.synchronousCount, r.ineffectiveCount,
                 r.largeBreakCount, r.smallBreakCount, r.failedCount);
    // One line for each table row, beginning with row0 and followed by kReportSwallowCount values
    // separated by spaces.
    for (int row = 0; row < kSwallowRowCount; ++row) {
        std::fprintf(out, "row%d", row);
        for (int k = 0; k < kReportSwallowCount; ++k)
            std::fprintf(out, " %g", r.swallowTable[row][k]);
        std::fprintf(out, "\n");
    }
    // Entries 0 and 9 are taken as samples of the swallow types, so the array needs at least ten
    // elements.
    std::fprintf(out, "types %s %s\nfindings %s\ndiagnosis %s\nsettings %s\n", r.swallowPeristalsisTypes[0],
                 r.swallowPeristalsisTypes[9], r.findingsText, r.diagnosisText, printParamPath);
    std::fclose(out);
    return 1;
}

// Parameters without a name are not recorded, yet they must stay in the list: the caller passes
// its arguments by position, and dropping one would shift those after it.
extern "C" void BiShowAnorectalReportFrom(_ConnectionPtr, HBITMAP* pictures, int pictureCount, const char*,
                                          const char*, esoreportheader header, const char* const* describe,
                                          const char* const*, const char*, anoresulttable base,
                                          anoresulttable sensation, anoresulttable defecation,
                                          anoresulttable squeeze, anoresulttable rair, const char*, int,
                                          anodetailrow* pushes, anodetailrow*, personinfo, hissetupstruct, int)
{
    if (FILE* out = OpenRecord()) {
        // The five tables come as separate arguments and are copied into one array, in the order
        // of the labels in WriteAnorectal.
        const anoresulttable tables[5] = {base, sensation, defecation, squeeze, rair};
        WriteAnorectal(out, pictureCount, pictures, header, describe, tables, pushes);
        std::fclose(out);
    }
}

// Takes the same arguments as the export above up to the setup block, then a summary and waveform
// pictures instead of the last number. Its record has the same beginning plus one line.
extern "C" void BiShowAnorectalReportFrom2(_ConnectionPtr, HBITMAP* pictures, int pictureCount, const char*,
                                           const char*, esoreportheader header, const char* const* describe,
                                           const char* const*, const char*, anoresulttable base,
                                           anoresulttable sensation, anoresulttable defecation,
                                           anoresulttable squeeze, anoresulttable rair, const char*, int,
                                           anodetailrow* pushes, anodetailrow*, personinfo, hissetupstruct,
                                           rairsummary rairs, HBITMAP* waveforms)
{
    if (FILE* out = OpenRecord()) {
        const anoresulttable tables[5] = {base, sensation, defecation, squeeze, rair};
        WriteAnorectal(out, pictureCount, pictures, header, describe, tables, pushes);
        // The first waveform is looked at only when there is at least one picture, so with a count
        // of 0 the array is not touched and 0 is written.
        std::fprintf(out, "rairs %d rests %d waveforms %d\n", rairs.rairCount, rairs.restCount,
                     pictureCount > 0 && waveforms[0] ? 1 : 0);
        std::fclose(out);
    }
}

// Of the four result lists only the first is recorded, and only by its size. It is read without a
// null test, so the caller must pass a list even if it is empty.
extern "C" void BiShowCOLReportForm(_ConnectionPtr, int pictureCount, esopicture pictures, personinfo,
                                    std::vector<CCOLProperty>* hapcs, std::vector<CCOLProperty>*,
                                    std::vector<CCOLProperty>*, std::vector<CCOLProperty>*, const char* summary,
                                    const char*, const char* settingsPath, const char*, hissetupstruct)
{
    if (FILE* out = OpenRecord()) {
        std::fprintf(out, "pictures %d\n", pictureCount);
        // Runs to the block's count while the line above shows the argument, so differing counts
        // can be seen in the record.
        for (int i = 0; i < pictures.count; ++i)
            std::fprintf(out, "picture %d %s\n", pictures.bitmaps[i] ? 1 : 0, pictures.texts[i]);
        // The cast is needed because %d reads an int and size() returns a wider unsigned type on
        // 64-bit builds.
        std::fprintf(out, "hapcs %d\nsummary %s\nsettings %s\n", (int)hapcs->size(), summary, settingsPath);
        std::fclose(out);
    }
}
