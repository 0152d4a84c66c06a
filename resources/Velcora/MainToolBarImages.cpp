// Tool-bar images of the analysis program's main window.
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/resource.h"
#include "resources/common/ToolBarIcons.h"

namespace {

// Registers the two strips that MainToolBarStrip builds, true giving the disabled look.
void AddMainToolBarImages()
{
    // Static storage keeps the bytes in place after the function returns, since AddBitmap receives
    // a bare pointer and a size.
    static const std::vector<unsigned char> normal = toolbaricons::MainToolBarStrip(false);
    static const std::vector<unsigned char> disabled = toolbaricons::MainToolBarStrip(true);
    ResourceTable::AddBitmap(IDB_MAIN_TOOLBAR, normal.data(), normal.size());
    ResourceTable::AddBitmap(IDB_MAIN_TOOLBAR_DISABLED, disabled.data(), disabled.size());
}

const ResourceRegistration registration(AddMainToolBarImages);

} // namespace
