// Images of the topography window's tool bar: 35 x 35 cells in the order of its buttons (zoom
// in, zoom out, 100%, Y zoom in and out, save as, diagram, topography, waveform, automatic
// and manual analysis, add mark, results, print, feature report, previous and next page,
// spare, open). The lower-gut strips show the anorectum in the diagram cell.
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/TopographyIds.h"
#include "resources/common/ToolBarPictures.h"

namespace {

using namespace toolbaricons;

std::vector<unsigned char> TopographyStrip(bool disabled, bool lower)
{
    return StripOf(disabled, {kZoomAndSave,
                              {lower ? DiagramLower : DiagramUpper, Topography, Waveform, AutoAnalysis,
                               ManualAnalysis, Flag, Results, Printer, FeatureReport, PreviousPage, NextPage, Spare,
                               Folder}});
}

void AddTopographyToolBarImages()
{
    static const std::vector<unsigned char> strips[4] = {TopographyStrip(false, true), TopographyStrip(false, false),
                                                         TopographyStrip(true, true), TopographyStrip(true, false)};
    const UINT ids[4] = {IDB_SCLOUD_TOOLBAR_LOWER, IDB_SCLOUD_TOOLBAR, IDB_SCLOUD_TOOLBAR_LOWER_DISABLED,
                         IDB_SCLOUD_TOOLBAR_DISABLED};
    for (int k = 0; k < 4; ++k)
        ResourceTable::AddBitmap(ids[k], strips[k].data(), strips[k].size());
}

const ResourceRegistration registration(AddTopographyToolBarImages);

}  // namespace
