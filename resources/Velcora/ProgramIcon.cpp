// The icon of the analysis program's windows, and the same picture large for the About box.
#include <vector>

#include "resources/Velcora/resource.h"
#include "resources/common/ProgramIcons.h"

namespace {

void AddProgramPictures()
{
    toolbaricons::AddProgramIcon(IDR_MAINFRAME, false);
    static const std::vector<unsigned char> about = toolbaricons::ProgramIcon(88, false);
    ResourceTable::AddBitmap(IDB_PANEL_DECORATION, about.data(), about.size());
}

const ResourceRegistration registration(AddProgramPictures);

} // namespace
