/*
 * Goes through the settings files one by one and stores those that are absent, from the globals
 * that the rest of the program reads. Display, analysis and diagnosis values are reset to defaults
 * before their store; the others are written as they stand.
 */
#include "analysis/shell/FirstUseSettings.h"

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/shell/SettingsArchive.h"
#include "analysis/shell/ShellSettings.h"
#include "platform/base/FileSystem.h"

namespace {

bool Missing(const char* name) { return !PathFileExists(ShellSettingsPath(name)); }

} // namespace

void SetDefaultRhmSettings()
{
    g_hrmDisplay = hrmdisplaystruct();
    g_showMarkWindow = true;
}

BOOL StoreFirstUseSettings(CDataDeal& deal)
{
    bool ok = true;
    if (Missing("RHM0001.0")) {
        SetDefaultRhmSettings();
        // The store stands left of the && so that it runs even after an earlier failure; the same
        // holds for the steps below.
        ok = SerializeRhmSettingsFile(FALSE, FALSE) && ok;
    } else {
        // An existing file is loaded, and a failed load does not affect the result.
        SerializeRhmSettingsFile(TRUE, FALSE);
    }
    if (Missing("QorHISSetup.0"))
        ok = deal.SerializeHisSettings(FALSE) && ok;
    if (Missing("AnalysisParaRHM0001.0")) {
        deal.SetDefaultAnalysisParams();
        ok = deal.SerializeAnalysisParams(FALSE) && ok;
    }
    if (Missing("Diasetup0001.1")) {
        deal.SetDefaultDiagnosisParams();
        ok = deal.SerializeDiagnosisParams(FALSE) && ok;
    }
    if (Missing("IsoBarRHM0001.0"))
        ok = deal.SerializeIsoBarParams(FALSE) && ok;
    if (Missing("GeneralRHM0001.0"))
        ok = deal.SerializeGeneralParams(FALSE) && ok;
    return ok;
}
