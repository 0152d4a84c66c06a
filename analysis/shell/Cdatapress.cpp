/*
 * Binds the shared count panel to the study count, which starts as "0".
 */
#include "analysis/shell/Cdatapress.h"

#include "analysis/shell/GlobalObjects.h"
#include "resources/Velcora/resource.h"

Cdatapress::Cdatapress(CWnd* parent)
    : CCountPanel(IDD_DATAPRESS, IDC_STUDY_COUNT, &g_studyCountPanelHeight, "0", parent)
{
}
