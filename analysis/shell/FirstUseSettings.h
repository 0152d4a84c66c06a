#pragma once
// The settings a first start of the analysis program takes where its files are missing.
#include "platform/base/Types.h"

class CDataDeal;

// The display defaults of the main window: the record's own values, the analysis-mark
// time window on.
void SetDefaultRhmSettings();

// Stores each missing settings file of the main and topography windows (display, hospital
// information, analysis, diagnosis, isobar and general) with the values a first start stores
// in it; files that exist are read, not changed. The display settings come first, since the
// general file carries their mark-window flag. FALSE when a file could not be written.
BOOL StoreFirstUseSettings(CDataDeal& deal);
