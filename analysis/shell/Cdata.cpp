/*
 * Binds the shared count panel to the patient count, with an empty text to start.
 */
#include "analysis/shell/Cdata.h"

#include "analysis/shell/GlobalObjects.h"
#include "resources/Velcora/resource.h"

Cdata::Cdata(CWnd* parent) : CCountPanel(IDD_DATA, IDC_PATIENT_COUNT, &g_recordCountPanelHeight, "", parent)
{
}
