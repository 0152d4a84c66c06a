// Images of the acquisition window's tool bars: 35 x 35 cells in the order of the buttons of
// tool bar 163 (water-perfused catheters, 32789 … 33056) and 214 (solid-state catheters,
// 32997 … 33111), hidden buttons included. The lower-gut strips show the anorectum in the
// diagram cell; the buttons without a command of their own show an empty frame. The bars' own
// bitmaps, which a biofeedback study keeps, are the oesophageal strips.
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"
#include "resources/common/ToolBarPictures.h"

namespace {

using namespace toolbaricons;

// Recording: start, pause, stop, the live topography and waveform.
const std::vector<Picture> kRecording = {Play, Pause, Stop, Topography, Waveform};
// Printing, the results and the device connection, hidden on both bars.
const std::vector<Picture> kHidden = {Printer, Results, Plug};

std::vector<unsigned char> WaterStrip(bool disabled, bool lower)
{
    return StripOf(disabled, {kZoomAndSave, kRecording, {CatheterDistance}, kHidden,
                              {Valve1Open, Valve1Closed, Valve2Open, Valve2Closed, Zero,
                               lower ? DiagramLower : DiagramUpper, Calibrate, TankVent, Flush, Gauge, Flag, Spare,
                               Spare}});
}

std::vector<unsigned char> SolidStrip(bool disabled, bool lower)
{
    return StripOf(disabled, {kZoomAndSave, kRecording, kHidden,
                              {Baseline, lower ? DiagramLower : DiagramUpper, Calibrate, Flag, Spare, Spare}});
}

void AddDrawToolBarImages()
{
    static const std::vector<unsigned char> strips[8] = {
        WaterStrip(false, false), WaterStrip(true, false), WaterStrip(false, true), WaterStrip(true, true),
        SolidStrip(false, false), SolidStrip(true, false), SolidStrip(false, true), SolidStrip(true, true)};
    const UINT ids[8] = {IDB_DRAW_WATER_ESO, IDB_DRAW_WATER_ESO_DISABLED, IDB_DRAW_WATER_ANO,
                         IDB_DRAW_WATER_ANO_DISABLED, IDB_DRAW_SOLID_ESO, IDB_DRAW_SOLID_ESO_DISABLED,
                         IDB_DRAW_SOLID_ANO, IDB_DRAW_SOLID_ANO_DISABLED};
    for (int k = 0; k < 8; ++k)
        ResourceTable::AddBitmap(ids[k], strips[k].data(), strips[k].size());
    ResourceTable::AddBitmap(IDR_DRAW_TOOLBAR_WATER, strips[0].data(), strips[0].size());
    ResourceTable::AddBitmap(IDR_DRAW_TOOLBAR_SOLID, strips[4].data(), strips[4].size());
}

const ResourceRegistration registration(AddDrawToolBarImages);

} // namespace
