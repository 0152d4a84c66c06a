// The icon of the acquisition program's windows.
#include "resources/Tarnisquesys/resource.h"
#include "resources/common/ProgramIcons.h"

namespace {

const ResourceRegistration registration([] { toolbaricons::AddProgramIcon(IDR_MAINFRAME, true); });

} // namespace
