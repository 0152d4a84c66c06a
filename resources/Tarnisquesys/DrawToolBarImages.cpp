// Images of the acquisition window's tool bar: 35 x 35 cells in the order of its buttons
// (zoom in, zoom out, 100%, save, start, pause, stop, topography, waveform and, on the water
// bar, the catheter depth). The oesophageal and the lower-gut strips are the same drawing.
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"
#include "resources/common/ToolBarPictures.h"

namespace {

using namespace toolbaricons;

std::vector<unsigned char> DrawStrip(bool disabled, bool water)
{
    Strip s(disabled, 35, water ? 10 : 9, 35);
    ZoomIn(s, 0);
    ZoomOut(s, 1);
    Zoom100(s, 2);
    Disk(s, 3);
    Play(s, 4);
    Pause(s, 5);
    Stop(s, 6);
    Topography(s, 7);
    Waveform(s, 8);
    if (water)
        CatheterDistance(s, 9);
    return s.Bmp();
}

void AddDrawToolBarImages()
{
    static const std::vector<unsigned char> strips[4] = {DrawStrip(false, true), DrawStrip(true, true),
                                                         DrawStrip(false, false), DrawStrip(true, false)};
    const struct {
        UINT id;
        int strip;
    } bitmaps[] = {{IDB_DRAW_WATER_ESO, 0}, {IDB_DRAW_WATER_ANO, 0}, {IDB_DRAW_WATER_ESO_DISABLED, 1},
                   {IDB_DRAW_WATER_ANO_DISABLED, 1}, {IDB_DRAW_SOLID_ESO, 2}, {IDB_DRAW_SOLID_ANO, 2},
                   {IDB_DRAW_SOLID_ESO_DISABLED, 3}, {IDB_DRAW_SOLID_ANO_DISABLED, 3}};
    for (const auto& b : bitmaps)
        ResourceTable::AddBitmap(b.id, strips[b.strip].data(), strips[b.strip].size());
}

const ResourceRegistration registration(AddDrawToolBarImages);

} // namespace
