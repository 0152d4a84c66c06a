// Cursors of the topography window, drawn here as text rows: the pointing hand (hot spot at
// its finger tip) and the zoom-in and zoom-out magnifiers (hot spot at the glass centre).
#include "platform/ui/Cursor.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

const char* const kPoint[32] = {
    "      XX                        ",
    "     XooX                       ",
    "     XooX                       ",
    "     XooX                       ",
    "     XooX                       ",
    "     XooXXX                     ",
    "     XooXooXXX                  ",
    "     XooXooXooXX                ",
    "  XX XooXooXooXoX               ",
    " XooXXooooooooXooX              ",
    " XoooXooooooooooX               ",
    "  XooXoooooooooooX              ",
    "   XoXoooooooooooX              ",
    "   XooooooooooooX               ",
    "    XoooooooooooX               ",
    "    XooooooooooX                ",
    "     XoooooooooX                ",
    "     XoooooooooX                ",
    "      XXXXXXXXX                 ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

const char* const kZoomIn[32] = {
    "                                ",
    "         ooooo                  ",
    "       oooXXXooo                ",
    "     ooXXXXXXXXXoo              ",
    "    ooXXXXXXXXXXXoo             ",
    "   ooXXXoooooooXXXoo            ",
    "   oXXXoooooooooXXXo            ",
    "  oXXXoooooXoooooXXXo           ",
    "  oXXooooooXooooooXXo           ",
    " ooXXooooooXooooooXXoo          ",
    " oXXXooooooXooooooXXXo          ",
    " oXXXooXXXXXXXXXooXXXo          ",
    " oXXXooooooXooooooXXXo          ",
    " ooXXooooooXooooooXXoo          ",
    "  oXXooooooXooooooXXo           ",
    "  oXXXoooooXoooooXXXo           ",
    "   oXXXoooooooooXXXo            ",
    "   ooXXXoooooooXXXXo            ",
    "    ooXXXXXXXXXXXXXX            ",
    "     ooXXXXXXXXXooXXX           ",
    "       oooXXXooo   XXX          ",
    "         ooooo      XXX         ",
    "                     XXX        ",
    "                      XXX       ",
    "                       XXX      ",
    "                        XXX     ",
    "                         XXX    ",
    "                          XXX   ",
    "                           X    ",
    "                                ",
    "                                ",
    "                                ",
};

const char* const kZoomOut[32] = {
    "                                ",
    "         ooooo                  ",
    "       oooXXXooo                ",
    "     ooXXXXXXXXXoo              ",
    "    ooXXXXXXXXXXXoo             ",
    "   ooXXXoooooooXXXoo            ",
    "   oXXXoooooooooXXXo            ",
    "  oXXXoooooooooooXXXo           ",
    "  oXXoooooooooooooXXo           ",
    " ooXXoooooooooooooXXoo          ",
    " oXXXoooooooooooooXXXo          ",
    " oXXXooXXXXXXXXXooXXXo          ",
    " oXXXoooooooooooooXXXo          ",
    " ooXXoooooooooooooXXoo          ",
    "  oXXoooooooooooooXXo           ",
    "  oXXXoooooooooooXXXo           ",
    "   oXXXoooooooooXXXo            ",
    "   ooXXXoooooooXXXXo            ",
    "    ooXXXXXXXXXXXXXX            ",
    "     ooXXXXXXXXXooXXX           ",
    "       oooXXXooo   XXX          ",
    "         ooooo      XXX         ",
    "                     XXX        ",
    "                      XXX       ",
    "                       XXX      ",
    "                        XXX     ",
    "                         XXX    ",
    "                          XXX   ",
    "                           X    ",
    "                                ",
    "                                ",
    "                                ",
};

void AddTopographyCursors()
{
    AddCursorResource(IDC_CURSOR_POINT, 6, 0, kPoint);
    AddCursorResource(IDC_CURSOR_ZOOM_IN, 11, 11, kZoomIn);
    AddCursorResource(IDC_CURSOR_ZOOM_OUT, 11, 11, kZoomOut);
}

const ResourceRegistration registration(AddTopographyCursors);

}  // namespace
