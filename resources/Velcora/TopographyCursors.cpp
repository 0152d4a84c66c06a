// Cursors of the topography window, drawn here as text rows: the pointing hand (hot spot at
// its finger tip) and the zoom-in and zoom-out magnifiers (hot spot at the glass centre).
#include <cmath>

#include "platform/ui/Cursor.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

// X draws the outline and o the filling. Keep 32 rows of 32 characters; the hot spot at column 6,
// row 0 is the left of the two X cells at the tip, so shifting the drawing means shifting the hot
// spot.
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

// A magnifier, the glass centred at (11, 11), with a minus or a plus in it.
struct Magnifier {
    explicit Magnifier(bool plus)
    {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Distance from the glass centre decides the cell: the ring is X from 6.8 to 9.2,
                // and o fills the inside and a thin rim up to 10.2. On row 11, x = 18 gives 7 and
                // so X, x = 21 gives 10 and so o, x = 22 gives 11 and stays blank.
                const double d = std::hypot(x - 11.0, y - 11.0);
                const bool handle = x - y >= -1 && x - y <= 1 && x >= 18 && x <= 27;
                char c = ' ';
                if (handle || (d >= 6.8 && d <= 9.2))
                    c = 'X';
                else if (d < 10.2)
                    c = 'o';
                // Drawn last so that it overrides the filling. The bars reach 4 cells from the
                // centre, well inside the ring.
                if ((y == 11 && x >= 7 && x <= 15) || (plus && x == 11 && y >= 7 && y <= 15))
                    c = 'X';
                text[y][x] = c;
            }
            text[y][32] = '\0';
            // The rows point into this object's own text, so a plain copy would still point at the
            // source object.
            rows[y] = text[y];
        }
    }
    char text[32][33];
    const char* rows[32];
};

void AddTopographyCursors()
{
    AddCursorResource(IDC_CURSOR_POINT, 6, 0, kPoint);
    // Static, so the row pointers stay valid after this function returns.
    static const Magnifier zoomIn(true), zoomOut(false);
    AddCursorResource(IDC_CURSOR_ZOOM_IN, 11, 11, zoomIn.rows);
    AddCursorResource(IDC_CURSOR_ZOOM_OUT, 11, 11, zoomOut.rows);
}

const ResourceRegistration registration(AddTopographyCursors);

}  // namespace
