#pragma once
// The impedance scale of the colour legend, shared by both programs' legends: the row of the
// impedance marker turned into the display maximum.

// From the band top down, with r half the band height: 0.1 to 1 over r, 1 to 2 over r / 2,
// 2 to 4 over r / 4, 4 to 8 over r / 8, then up by 2 to the band bottom; 0.1 outside the band.
float ImpedanceScaleAt(int y, int top, int bottom);
