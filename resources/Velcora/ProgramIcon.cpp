// The icon of the analysis program's windows.
#include "resources/Velcora/resource.h"
#include "resources/common/ProgramIcons.h"

namespace {

const ResourceRegistration registration([] { toolbaricons::AddProgramIcon(IDR_MAINFRAME, false); });

} // namespace
