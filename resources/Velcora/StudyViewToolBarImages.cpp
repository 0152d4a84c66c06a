// Images of the study view's tool bars: 35 x 35 cells in the order of the buttons of tool bar
// 163 (water-perfused catheters, 32789 … 33056) and 214 (solid-state catheters, 32997 … 33089).
// The anorectal strips show the anorectum in the diagram cell.
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/StudyViewIds.h"
#include "resources/common/ToolBarPictures.h"

namespace {

using namespace toolbaricons;

// Recording: start, pause, stop, the live topography and waveform, catheter distance.
const std::vector<Picture> kRecording = {Play, Pause, Stop, Topography, Waveform, CatheterDistance};

std::vector<unsigned char> WaterStrip(bool disabled, bool lower)
{
    return StripOf(disabled, {kZoomAndSave, kRecording,
                              {Flag, Printer, Results, Plug, Valve2Open, Valve1Closed, Spare, Valve2Closed, Zero,
                               lower ? DiagramLower : DiagramUpper, Gauge, Zero, Flush, Gauge, Spare}});
}

std::vector<unsigned char> SolidStrip(bool disabled, bool lower)
{
    return StripOf(disabled, {kZoomAndSave, kRecording,
                              {Printer, Results, Plug, Baseline, lower ? DiagramLower : DiagramUpper, Gauge, Spare,
                               Spare}});
}

void AddStudyViewToolBarImages()
{
    static const std::vector<unsigned char> strips[8] = {
        SolidStrip(false, true), SolidStrip(false, false), SolidStrip(true, true),  SolidStrip(true, false),
        WaterStrip(false, false), WaterStrip(false, true), WaterStrip(true, true), WaterStrip(true, false)};
    const UINT ids[8] = {IDB_DRAW_SOLID_ANO,      IDB_DRAW_SOLID,          IDB_DRAW_SOLID_ANO_DISABLED,
                         IDB_DRAW_SOLID_DISABLED, IDB_DRAW_WATER,          IDB_DRAW_WATER_ANO,
                         IDB_DRAW_WATER_ANO_DISABLED, IDB_DRAW_WATER_DISABLED};
    for (int k = 0; k < 8; ++k)
        ResourceTable::AddBitmap(ids[k], strips[k].data(), strips[k].size());
}

const ResourceRegistration registration(AddStudyViewToolBarImages);

}  // namespace
