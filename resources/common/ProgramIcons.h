#pragma once
// The programs' window icons, drawn in code at 16, 32 and 48 pixels: a pressure topography
// (blue rest, a red swallow front running down) on a dark tile; the acquisition program's
// icon adds a red recording dot. The grey ground is the transparent colour.
#include <vector>

#include "platform/ui/ResourceTable.h"
#include "resources/common/ToolBarIcons.h"

namespace toolbaricons {

inline std::vector<unsigned char> ProgramIcon(int size, bool recording)
{
    const double k = size / 32.0;
    Strip s(false, size, 1, size);
    const Rgb tile{35, 40, 60}, rest{30, 60, 200}, band{55, 205, 219}, green{63, 231, 30}, yellow{251, 184, 18},
        red{234, 15, 19}, white{250, 250, 250};
    s.Box(0, (int)(1 * k), (int)(1 * k), (int)(31 * k), (int)(31 * k), tile);
    s.Box(0, (int)(3 * k), (int)(3 * k), (int)(29 * k), (int)(29 * k), rest);
    // The swallow front: bands round a diagonal crest from the top left to the bottom right.
    const Rgb ramp[4] = {band, green, yellow, red};
    const double widths[4] = {7.5, 5.5, 3.8, 2.2};
    for (int i = 0; i < 4; ++i)
        s.Line(0, 6 * k, 5 * k, 24 * k, 27 * k, widths[i] * k, ramp[i]);
    // The catheter along the left edge, its sensors as dots.
    s.Line(0, 5 * k, 3 * k, 5 * k, 29 * k, 1.6 * k, white);
    if (recording) {
        s.Disc(0, 24 * k, 24 * k, 7 * k, white);
        s.Disc(0, 24 * k, 24 * k, 5.5 * k, red);
    }
    return s.Bmp();
}

// Registers the icon of three sizes under the id.
inline void AddProgramIcon(UINT id, bool recording)
{
    static std::vector<unsigned char> sizes[3];
    const int pixels[3] = {16, 32, 48};
    std::vector<std::pair<const unsigned char*, size_t>> bmps;
    for (int i = 0; i < 3; ++i) {
        sizes[i] = ProgramIcon(pixels[i], recording);
        bmps.push_back({sizes[i].data(), sizes[i].size()});
    }
    ResourceTable::AddIcon(id, bmps);
}

}  // namespace toolbaricons
