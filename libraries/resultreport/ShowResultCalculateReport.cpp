/*
 * Runs the result report form for one call of the export. The record pointers are kept, not
 * copied, in globals that the form reads, so the records must stay valid until the dialog closes.
 */
#include <algorithm>

#include "libraries/resultreport/Form.h"
#include "libraries/resultreport/ReportArguments.h"

int g_resultListCount = 0;
resultlist* g_resultLists = nullptr;
int g_averageTableCount = 0;
resulttable* g_averageTables = nullptr;
int g_swallowTableCount = 0;
resulttable* g_swallowTables = nullptr;

namespace {

// A negative count, or a count without records, stands for none.
int Checked(int count, const void* records) { return records ? std::max(count, 0) : 0; }

} // namespace

extern "C" __attribute__((visibility("default"))) void ShowResultCalculateReport(
    int listCount, resultlist* lists, int averageCount, resulttable* averages, int swallowCount, resulttable* swallows) {
    g_resultListCount = Checked(listCount, lists);
    g_resultLists = lists;
    g_averageTableCount = Checked(averageCount, averages);
    g_averageTables = averages;
    g_swallowTableCount = Checked(swallowCount, swallows);
    g_swallowTables = swallows;
    {
        // The globals must be set by now, since the form reads them as it opens; the block
        // destroys it before they are reset.
        CForm form;
        form.DoModal();
    }
    g_resultListCount = g_averageTableCount = g_swallowTableCount = 0;
    g_resultLists = nullptr;
    g_averageTables = g_swallowTables = nullptr;
}
